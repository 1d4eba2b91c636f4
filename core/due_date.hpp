// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string_view>

#include "core/calendar.hpp"

namespace tovalin {

// The order in which a region writes the day, the month and the year of a
// date in figures: 06/15/2025 in the United States, 15.06.2025 in Germany,
// 2025-06-15 in Sweden.
enum class DateOrder { MonthFirst, DayFirst, YearFirst };

// Reads the text of the due-date box as a local date-time, its figures in
// the given order. The due-date file and the command line always read
// month/day/year.
//
// Grammar (ASCII only; a blank is a space or a tab):
//   text   := blank* date [ blank+ time ] blank*
//   date   := M sep D sep year        month first; sep is '/', '-' or '.',
//                                     the same character both times
//           | D sep M sep year        day first, in that order only
//           | YYYY sep M sep D        year first, in that order only
//           | YYYY '-' M '-' D        ISO order, in every order
//   M, D   := one or two digits       month 1-12, day valid in that month
//   year   := YYYY                    0100 to 9999
//           | YY                      two digits mean 20YY
//   time   := H ':' MM [ ':' SS ] [ [' '] ampm ]
//   H      := one or two digits       0-23, or 1-12 when followed by AM/PM
//   ampm   := "AM" | "PM"             in any letter case
//
// The date must exist in the calendar. Anything else, including a missing or
// one- or three-digit year, reads as no date. Without a time the moment is
// midnight at the start of the date.
std::optional<LocalDateTime> ParseDueDate(std::string_view text,
                                          DateOrder order = DateOrder::MonthFirst);

// What a text typed in the region's order means, wherever it is read: the
// date in that order; else, when only the file's month/day/year form makes
// it a date ("05/13/2027" in a day-first region), that date, which the file
// and `tovalin` read too. So a box's text is one date in the window, in the
// file and on the panel.
std::optional<LocalDateTime> ReadBoxText(std::string_view text, DateOrder order);

// True when ReadBoxText reads the text only as the file's month/day/year
// form, not in the region's order: the box then says the date in words.
bool ReadOnlyMonthFirst(std::string_view text, DateOrder order);

// The other way to read a text whose day and month could swap places
// (10.05.2027: 10 May day first, 5 October month first), when that reading
// is a different date; nothing for a text only one order reads, for ISO
// dates and in a year-first order.
std::optional<LocalDateTime> OtherReading(std::string_view text, DateOrder order);

// A due date as read from the box: empty when the text is no date.
using DueDate = std::optional<LocalDateTime>;

// What one moment of the program works from: the clock, read once, and the
// due-date box's text, read once as a date. Every display of that moment is
// computed from this one value.
struct Reading {
  LocalDateTime now;
  DueDate due;
};

}  // namespace tovalin
