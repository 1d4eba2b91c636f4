// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/date_format.hpp"
#include "core/pregnancy_length.hpp"

namespace tovalin {

// Ways to work out a due date from what people know. All results are
// calendar dates.
enum class DatingMethod {
  LastPeriod,  // first day of the last menstrual period, with the cycle length
  Conception,  // conception date
  Transfer3,   // embryo transfer of a day-3 embryo
  Transfer5,   // embryo transfer of a day-5 embryo (blastocyst)
  Scan,        // a dating scan on a date, showing weeks and days
  CrownRump,   // a dating scan on a date, measuring the crown-rump length
};

struct DatingInput {
  DatingMethod method = DatingMethod::LastPeriod;
  LocalDate date;          // the period's first day, conception, transfer or scan
  int cycleDays = 28;      // LastPeriod: 21 to 45
  int scanWeeks = 0;       // Scan: 6+0 to 24+0 (to 44+0 beside the period)
  int scanDays = 0;        // 0 to 6
  double crownRumpMm = 0;  // CrownRump: 10 to 84 mm
};

inline constexpr int kShortestCycle = 21;
inline constexpr int kLongestCycle = 45;

// The crown-rump lengths that Robinson and Fleming's formula dates.
inline constexpr double kShortestCrownRumpMm = 10;
inline constexpr double kLongestCrownRumpMm = 84;

// The gestational age in days at a crown-rump length in mm, by Robinson and
// Fleming's formula: 8.052 x sqrt(CRL) + 23.73, rounded (49 days at 10 mm,
// 98 at 84 mm).
int CrownRumpAgeDays(double crownRumpMm);

struct DueDateResult {
  std::optional<LocalDate> due;
  std::string refusal;  // when `due` is empty: why, one sentence
};

// Each rule finds the start of the pregnancy, and the due date is the
// schedule's DueFromStart of it (40 weeks after, Naegele's rule; 41 where the
// due date is set at 41 weeks, as the same pregnancy is counted to a later
// day). The start: the period's first day + (cycle - 28) days; conception
// - 14 days; a day-3 transfer - 17; a day-5 transfer - 19; a scan's date -
// (7 W + D); a crown-rump length: the scan's date - CrownRumpAgeDays.
DueDateResult CalculateDueDate(const DatingInput& input,
                               PregnancyLength length = PregnancyLength::Weeks40);

// Conception, and the transfers of day-3 and day-5 embryos, as days after the
// start of the pregnancy.
inline constexpr int kConceptionDay = 14;
inline constexpr int kTransfer3Day = 17;
inline constexpr int kTransfer5Day = 19;

// The dates that give `due` again by each rule at `length` (a 28-day cycle):
// where the calculator's fields start from a saved due date.
struct DatingDates {
  LocalDate period;
  LocalDate conception;
  LocalDate transfer3;
  LocalDate transfer5;
};
DatingDates DatingDatesFor(LocalDate due, PregnancyLength length);

// The period and a dating scan together: which due date counts.
//
// The rule of obstetric practice (ACOG Committee Opinion 700, 2017, with AIUM
// and SMFM, table 1): the scan's due date replaces the period's when the two
// differ by more than a limit that grows with the gestational age by the
// period on the scan's day: up to 8w6d more than 5 days; 9w0d to 15w6d more
// than 7; 16w0d to 21w6d more than 10; 22w0d to 27w6d more than 14; from 28w0d
// more than 21. The age by the period counts from the PregnancyStart of the
// period's due date, so a cycle other than 28 days moves it as it moves the
// due date; both due dates move alike with the length, so the choice does
// not depend on it.
enum class DueDateSource { Period, Scan };

// The most days the scan's due date may differ from the period's while the
// period's still stands, at `ageDays` (0 and up) by the period.
int RedatingAllowedDays(int ageDays);

struct DueDateChoice {
  LocalDate periodDue;
  LocalDate scanDue;
  int ageDays = 0;         // gestational age by the period on the scan's day
  int differenceDays = 0;  // scanDue - periodDue: negative when the scan's is earlier
  int allowedDays = 0;     // RedatingAllowedDays(ageDays)
  DueDateSource chosen = DueDateSource::Period;

  LocalDate due() const { return chosen == DueDateSource::Scan ? scanDue : periodDue; }
};

struct DueDateChoiceResult {
  std::optional<DueDateChoice> choice;
  std::string refusal;  // when `choice` is empty: why, one sentence
};

// A scan compared with the period may lie later than a scan that dates a
// pregnancy alone: the rule above covers scans up to term.
inline constexpr int kLatestComparedScanDays = 44 * 7;
// The scan's day lies at most this far after the start by the period.
inline constexpr int kLongestPregnancyDays = 44 * 7;

// Both due dates and the rule's choice. `period` is a LastPeriod input and
// `scan` a Scan or CrownRump input; anything else is refused.
DueDateChoiceResult ChooseDueDate(const DatingInput& period, const DatingInput& scan,
                                  PregnancyLength length = PregnancyLength::Weeks40);

// Which date was chosen and why, in plain words, e.g. "by the scan: 8 days
// from the period's 06/15/2025, more than the 7 days allowed at 12 weeks".
std::string ChoiceReason(const DueDateChoice& choice);

// Reads "lmp=YYYY-MM-DD[,cycle=N]", "conception=DATE", "ivf3=DATE",
// "ivf5=DATE", "scan=DATE,WwDd" or "crl=DATE,MM" (mm, decimals after a point).
// A number too large to hold, or a date outside the years 100 to 9999, is
// refused for being out of its range.
std::optional<DatingInput> ParseDatingSpec(std::string_view spec, std::string* error);

// "YYYY-MM-DD", a date that exists in the years 100 to 9999.
std::optional<LocalDate> ParseIsoDate(std::string_view text);

}  // namespace tovalin
