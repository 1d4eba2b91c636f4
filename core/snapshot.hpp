// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/birth.hpp"
#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/gestation.hpp"
#include "core/pregnancy_length.hpp"
#include "core/tick.hpp"

namespace tovalin {

// Where a pregnancy stands at a moment: before its nominal start, under way,
// at or past the due date, or over: the baby is born.
enum class Phase { Upcoming, Pregnant, Due, Born };

// Everything a display shows for one moment, worked out once from the due
// date and the clock: the window, the tray, the notice and `--status` all
// read the same values.
struct Snapshot {
  LocalDateTime now;
  DueDate due;                        // empty: the text is no date
  TickValues tick;                    // the twelve countdown figures
  Progress progress;                  // what the bar holds and its state
  std::optional<int> week;            // the pregnancy week, never clamped
  std::optional<GestationalAge> age;  // empty before the start date
  std::optional<int> trimester;       // likewise
  std::optional<Phase> phase;         // empty without a due date
  // What the figures counted from the start of the pregnancy count by.
  PregnancyLength length = PregnancyLength::Weeks40;
  // Days left as the window counts them (midnights), or counted plainly
  // when that count does not fit the window's figures; empty without a date.
  std::optional<std::int64_t> daysLeft;

  // After the birth (phase Born), else empty.
  BirthMoment born;                      // the birth moment
  std::optional<GestationalAge> bornAt;  // the gestational age at birth
  UnitValues babyAge;                    // from the birth moment to now
  UnitValues sinceDue;                   // from the due date's midnight to now
  UnitValues sinceFortyWeeks;            // from 40+0 weeks (FortyWeeksDay) to now

  // Born before 37+0 weeks.
  bool preterm() const;
  // The age corrected for a birth before term, which a baby born early is
  // followed by: counted from the day the pregnancy reached 40+0 weeks, also
  // where the due date is set at 41 weeks; empty for a baby born at term or
  // when not born.
  std::optional<UnitValues> correctedAge() const;
  // Before the due date's day, the corrected age of a baby born early as
  // the pregnancy would be: 36+0 weeks; else empty.
  std::optional<GestationalAge> correctedGestation() const;

  // The progress caption's percentage; empty when out of range.
  std::optional<double> percentage() const;
  // The week the week list can show: 1 to 40, else empty.
  std::optional<int> listedWeek() const;
};

// The figures counted from the start of the pregnancy follow `length`; the
// time left counts to the due date as typed.
Snapshot TakeSnapshot(const DueDate& due, LocalDateTime now,
                      PregnancyLength length = PregnancyLength::Weeks40);

// The same after the birth: a birth moment that CheckBirth takes makes the
// phase Born; any other is left out, as if no birth were recorded.
Snapshot TakeSnapshot(const DueDate& due, LocalDateTime now, const BirthMoment& birth,
                      PregnancyLength length = PregnancyLength::Weeks40);

// "24 weeks and 6 days pregnant · second trimester"; empty before the start
// date or without a due date.
std::string GestationSummary(const Snapshot& snapshot);

}  // namespace tovalin
