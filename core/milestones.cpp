// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/milestones.hpp"

#include <algorithm>
#include <cstdio>

#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"

namespace tovalin {

TermNames TermNamesFor(std::string_view language) {
  return language == "en" ? TermNames::EarlyAndFullTerm : TermNames::AtTerm;
}

std::vector<Milestone> Milestones(LocalDate dueDate, PregnancyLength length, TermNames term) {
  using std::chrono::days;
  const LocalDate start = dueDate - days{PregnancyDays(length)};
  // Week 1 begins on the first Sunday after the start date.
  const std::chrono::weekday weekday{start};
  const LocalDate firstSunday = start + days{7 - static_cast<int>(weekday.c_encoding())};
  std::vector<Milestone> out;
  // Every week up to the due date's: 41 where the due date is at 41 weeks.
  for (int week = kFirstListedWeek; week <= DueWeek(length); ++week) {
    char key[16];
    std::snprintf(key, sizeof key, "week-%02d", week);
    out.push_back({firstSunday + days{7 * (week - 1)}, Fill(Tr("Week %1"), {std::to_string(week)}),
                   key, week});
  }
  out.push_back({start + days{98}, Tr("Second trimester begins"), "second-trimester", 0});
  out.push_back({start + days{196}, Tr("Third trimester begins"), "third-trimester", 0});
  if (term == TermNames::EarlyAndFullTerm) {
    out.push_back({start + days{259}, Tr("Early term (37 weeks)"), "term", 0});
    out.push_back({start + days{273}, Tr("Full term (39 weeks)"), "full-term", 0});
  } else {
    // TRANSLATORS: the calendar event on the day a pregnancy is at term,
    // 37+0 weeks, in your country's way ("SSW 37+0", "37 SA", ...).
    out.push_back({start + days{259}, Tr("At term (37+0 weeks)"), "term", 0});
  }
  out.push_back({dueDate, Tr("Due date"), "due-date", 0});
  out.push_back({start + days{294}, Tr("42 weeks"), "42-weeks", 0});
  std::stable_sort(out.begin(), out.end(),
                   [](const Milestone& a, const Milestone& b) { return a.date < b.date; });
  return out;
}

}  // namespace tovalin
