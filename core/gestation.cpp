// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/gestation.hpp"

#include "core/due_date.hpp"
#include "core/number_format.hpp"
#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"

namespace tovalin {

std::optional<GestationalAge> GestationalAgeOn(LocalDateTime dueDate, LocalDateTime now,
                                               PregnancyLength length) {
  const auto days = (DateOf(now) - DateOf(PregnancyStartDate(dueDate, length))).count();
  if (days < 0) return std::nullopt;
  return GestationalAge{static_cast<int>(days / 7), static_cast<int>(days % 7)};
}

int TrimesterOf(const GestationalAge& age) {
  if (age.weeks < 14) return 1;
  if (age.weeks < 28) return 2;
  return 3;
}

std::string TrimesterWord(int trimester) {
  switch (trimester) {
    case 1:
      return Tr("first trimester");
    case 2:
      return Tr("second trimester");
    default:
      return Tr("third trimester");
  }
}

std::string WeeksAndDays(const GestationalAge& age) {
  // TRANSLATORS: how far the pregnancy is, e.g. "24 weeks and 6 days pregnant".
  return Fill(Tr("%1 and %2 pregnant"),
              {Fill(TrN("%1 week", "%1 weeks", age.weeks), {std::to_string(age.weeks)}),
               Fill(TrN("%1 day", "%1 days", age.days), {std::to_string(age.days)})});
}

}  // namespace tovalin
