// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/gestation.hpp"

#include "app/concat.hpp"
#include "countdown/due_date.hpp"
#include "weeks/pregnancy_week.hpp"

namespace tovalin {

namespace {

std::string Count(int n, const char* one, const char* many) {
  return Concat(std::to_string(n), " ", n == 1 ? one : many);
}

}  // namespace

std::optional<GestationalAge> GestationalAgeOn(LocalDateTime dueDate, LocalDateTime now) {
  const auto days = (DateOf(now) - DateOf(PregnancyStartDate(dueDate))).count();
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
      return "first";
    case 2:
      return "second";
    default:
      return "third";
  }
}

std::string GestationSummary(std::string_view dueDateText, LocalDateTime now) {
  const auto due = ParseDueDate(dueDateText);
  if (!due) return {};
  const auto age = GestationalAgeOn(*due, now);
  if (!age) return {};
  return Concat(Count(age->weeks, "week", "weeks"), " and ", Count(age->days, "day", "days"),
                " pregnant \xC2\xB7 ", TrimesterWord(TrimesterOf(*age)), " trimester");
}

}  // namespace tovalin
