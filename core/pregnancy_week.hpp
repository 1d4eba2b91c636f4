// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/number_format.hpp"
#include "core/pregnancy_length.hpp"

namespace tovalin {

inline constexpr int kFirstListedWeek = 1;
inline constexpr int kLastListedWeek = 40;

// The nominal start of the pregnancy (PregnancyStart of the due date's
// calendar date), at midnight. A time of day on the due date does not carry
// over.
LocalDateTime PregnancyStartDate(LocalDateTime dueDate,
                                 PregnancyLength length = PregnancyLength::Weeks40);

// The pregnancy week that `now` falls in: Sunday-to-Saturday calendar weeks
// counted from the week holding the start date (week 0); 40 on the due date
// (41 at 41 weeks). Never clamped. Empty without a due date.
std::optional<int> CurrentPregnancyWeek(const DueDate& due, LocalDateTime now,
                                        PregnancyLength length = PregnancyLength::Weeks40);

// "Week " and the number, grouped: only 1 to 40 name an item of the week list.
std::string WeekKey(int week, const Separators& separators);

}  // namespace tovalin
