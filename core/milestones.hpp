// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/pregnancy_length.hpp"

namespace tovalin {

// A day worth marking in a calendar.
struct Milestone {
  LocalDate date;
  std::string summary;  // "Week 7", "Second trimester begins", ...
  std::string key;      // stable name: "week-07", "second-trimester", ...
  int week = 0;         // 1 to 40 for the first day of a week, else 0
};

// How the calendar names the weeks at term. The American College of
// Obstetricians and Gynecologists divides them into early term (from 37+0)
// and full term (from 39+0); Germany, France and Spain, like the WHO, call a
// pregnancy at term from 37+0 and know no later category.
enum class TermNames { EarlyAndFullTerm, AtTerm };

// English keeps the American categories; the other languages count term
// from 37+0 weeks.
TermNames TermNamesFor(std::string_view language);

// The first day of each of the weeks 1 to 40 as the window counts them (the
// Sunday that begins it), the trimesters, the term, the due date and 42
// weeks; in the order of their dates. All but the due date are counted from
// the start of the pregnancy, which `length` sets.
std::vector<Milestone> Milestones(LocalDate dueDate,
                                  PregnancyLength length = PregnancyLength::Weeks40,
                                  TermNames term = TermNames::EarlyAndFullTerm);

}  // namespace tovalin
