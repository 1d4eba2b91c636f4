// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/pregnancy_week.hpp"

#include "core/due_date.hpp"
#include "core/translate.hpp"

namespace tovalin {

LocalDateTime PregnancyStartDate(LocalDateTime dueDate, PregnancyLength length) {
  return LocalDateTime{PregnancyStart(DateOf(dueDate), length)};
}

std::optional<int> CurrentPregnancyWeek(const DueDate& due, LocalDateTime now,
                                        PregnancyLength length) {
  if (!due) return std::nullopt;
  return static_cast<int>(SundayWeekCount(DateOf(PregnancyStartDate(*due, length)), DateOf(now)));
}

std::string WeekKey(int week, const Separators& separators) {
  // TRANSLATORS: an entry of the week list, the notification's title and a
  // calendar event's title.
  return Fill(Tr("Week %1"), {FormatGrouped(week, separators)});
}

}  // namespace tovalin
