// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>

#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/pregnancy_length.hpp"

namespace tovalin {

// How far a pregnancy is, the way midwives say it: whole days from the start
// date to today's date, as weeks and days ("24 weeks and 6 days").
struct GestationalAge {
  int weeks = 0;
  int days = 0;  // 0 to 6
  int totalDays() const { return weeks * 7 + days; }
};

// Empty before the start date (PregnancyStart at `length`).
std::optional<GestationalAge> GestationalAgeOn(LocalDateTime dueDate, LocalDateTime now,
                                               PregnancyLength length = PregnancyLength::Weeks40);

// 1 below 14 weeks, 2 from 14 weeks, 3 from 28 weeks.
int TrimesterOf(const GestationalAge& age);

// "first trimester", "second trimester", "third trimester", in the user's
// language.
std::string TrimesterWord(int trimester);

// "24 weeks and 6 days pregnant", in the user's language.
std::string WeeksAndDays(const GestationalAge& age);

}  // namespace tovalin
