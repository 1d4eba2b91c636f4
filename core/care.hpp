// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"

// The care path: the dated screenings, appointments, vaccinations, deadlines,
// leave and the baby's check-ups of one country, worked out from the due
// date and, once the baby is born, from the date of birth. Each pack writes
// its own schedule (Country::care) with the helpers below; everything else
// asks CarePath.
//
// Before the birth the items that follow the birth are worked out from the
// due date as the expected birth and marked `expected`: the dates move when
// the baby comes. Rules that need what the program cannot know (twins, a
// certificate, the blood group, an employer's own scheme) say so in the
// item's `why` instead of guessing.
namespace tovalin {

// The pack's start of the pregnancy: the due date less the pack's length
// (280 days, or 287 where the due date falls at 41 weeks). Every
// gestational window "a+b" counts from it.
LocalDate CareStart(const Country& country, LocalDate due);

// The country's care path, sorted by `from`, then by id. `childrenBefore`
// is the number of children already born (France's leave counts it; 0 to
// 20, values outside are taken as the nearest end). A birth before the
// start of the pregnancy, or more than 44 weeks after it, is no birth of
// this pregnancy and is left out.
std::vector<CareItem> CarePath(const Country& country, LocalDate due,
                               std::optional<LocalDate> birth, int childrenBefore = 0);

// The word a program reads for a kind: "screening", "appointment",
// "vaccination", "deadline", "leave", "checkup"; and back (empty for any
// other word).
std::string_view CareKindWord(CareKind kind);
std::optional<CareKind> CareKindOfWord(std::string_view word);

// "past", "now", "next", "later".
std::string_view CareStatusWord(CareStatus status);

// The item to show as "next" on a day: of the items running that day the
// one that ends first (the most pressing), else the first of those that
// begin next; empty when every item is over. `items` sorted as CarePath
// gives them.
std::optional<std::size_t> NextCareItem(const std::vector<CareItem>& items, LocalDate today);

// What the packs build their windows with.
namespace care {

// The day "weeks+days" of the pregnancy: start + (7 weeks + days).
LocalDate AtWeek(LocalDate start, int weeks, int days = 0);

// The day `months` calendar months after `date`. Where that month lacks the
// day, the first of the month after it (31 January + 1 month = 1 March;
// 29 February + 12 months = 1 March), so that "the day before date + N
// months", where a period of months ends, is the last day of a shorter
// month, as the German BGB §188(3) counts periods of months.
LocalDate AddMonths(LocalDate date, int months);

// Day N of life: the day of birth is day 1.
LocalDate DayOfLife(LocalDate birth, int n);

// Month N of life runs from birth + (N - 1) months to the day before
// birth + N months.
LocalDate MonthOfLifeFirst(LocalDate birth, int n);
LocalDate MonthOfLifeLast(LocalDate birth, int n);

// The Sunday on or before `date`.
LocalDate SundayOnOrBefore(LocalDate date);

// Easter Sunday of a Gregorian year (the anonymous Gregorian algorithm).
LocalDate EasterSunday(int year);

// France's public holidays (jours fériés, Code du travail L3133-1): the
// eleven of the whole country, Easter Monday, Ascension and Whit Monday
// included.
bool IsFrenchPublicHoliday(LocalDate date);

// The last of `count` working days from `first` on, `first` counted when it
// is one: Sundays and French public holidays are skipped.
LocalDate FrenchWorkingDaysEnd(LocalDate first, int count);

// Once the baby is born, the items of the pregnancy that would begin after
// the birth are dropped and those running at the birth end on its day.
void EndAtBirth(std::vector<CareItem>& pregnancyItems, std::optional<LocalDate> birth);

// An item with its texts translated (Tr) from the English originals.
CareItem Item(const char* id, CareKind kind, LocalDate from, LocalDate to, const char* title,
              const char* why, const char* url, bool expected = false);

}  // namespace care

}  // namespace tovalin
