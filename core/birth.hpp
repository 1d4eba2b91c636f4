// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>

#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/gestation.hpp"
#include "core/region.hpp"
#include "core/tick.hpp"

namespace tovalin {

// The moment the baby was born, as recorded: a date, and midnight when no
// time of day was given. Empty: not born yet.
using BirthMoment = std::optional<LocalDateTime>;

// The earliest and latest gestational age at birth the program takes, counted
// from the start of the pregnancy at the length in use (22+0 and 44+0 SA in
// France as well): a date outside these is a typing mistake or belongs to
// another pregnancy.
inline constexpr int kEarliestBirthDays = 22 * 7;  // 22+0
inline constexpr int kLatestBirthDays = 44 * 7;    // 44+0

// Below this a baby is born early, and growth and development are followed
// by the age corrected for it.
inline constexpr int kTermDays = 37 * 7;  // 37+0

// The six values of an age, as people count it, from `from` to `to`:
// days are calendar days between the two dates, weeks are days / 7, months
// are completed calendar months (a month after January 31 is the last day of
// February), and hours, minutes and seconds are whole ones between the two
// moments. Counted backwards, each is negative (or 0), never more than a
// completed unit. A value that does not fit 32 bits is empty.
UnitValues AgeBetween(LocalDateTime from, LocalDateTime to);

// Why a birth date is not taken; empty when it is.
enum class BirthRefusal { NoDueDate, InFuture, TooEarly, TooLate };
std::optional<BirthRefusal> CheckBirth(const DueDate& due, LocalDateTime birth, LocalDateTime now,
                                       PregnancyLength length);

// The refusal said to the user, in their language.
std::string BirthRefusalText(BirthRefusal refusal);

// "Born 03/01/2025 at 38 weeks 0 days".
std::string BornLine(LocalDateTime birth, const GestationalAge& bornAt,
                     const DateStyle& style = {});

// "5w 2d old" for an age in days (the baby's, or a corrected one).
std::string ShortAge(std::int32_t days);

// A corrected age before the due date, as the country writes a gestational
// age: "corrected 36+0", "korrigiert 36+0", "âge corrigé 36 SA".
std::string CorrectedGestation(const GestationalAge& age);

// "5 weeks and 2 days old".
std::string AgeWords(std::int32_t days);

// The minimised title: "37 Days Old".
std::string DaysOldTitle(std::int32_t days);

// "Your baby is 2 months old today".
std::string MonthlyBirthdayText(std::int32_t months);

}  // namespace tovalin
