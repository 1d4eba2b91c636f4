// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/number_format.hpp"

// Dates and numbers as the user's region writes them for a person to read or
// type. What a program reads (the due-date file, the JSON, --due) keeps one
// fixed form whatever the region.
namespace tovalin {

// How a region writes a date in figures: the order of its parts and the
// character between them.
struct DateStyle {
  DateOrder order = DateOrder::MonthFirst;
  char separator = '/';
  friend bool operator==(const DateStyle&, const DateStyle&) = default;
};

// The region's ways with what a person reads.
struct Region {
  DateStyle dates;
  Separators numbers;
};

// The style of a C library date format, such as nl_langinfo(D_FMT) gives it:
// "%d.%m.%Y" is day first with dots. A format without all three parts gives
// month/day/year.
DateStyle DateStyleOfStrftime(std::string_view format);

// The same for a Unicode (CLDR) date pattern, as Qt's QLocale gives it:
// "dd.MM.yy", "M/d/yy", "y-MM-dd"; quoted text is skipped.
DateStyle DateStyleOfPattern(std::string_view pattern);

// What readers of a language expect where the session names no region (the
// C locale): day first in German ("15.06.2025"), Spanish and French
// ("15/06/2025"), month first in English.
DateStyle LanguageDateStyle(std::string_view language);
Separators LanguageSeparators(std::string_view language);

// The session's region, from the C library's LC_TIME and LC_NUMERIC, or the
// language of the texts (CatalogueLanguage) where a category is the C
// locale. Changes nothing of the process's own locale.
Region SessionRegion();

// "15.06.2025", "06/15/2025", "2025-06-15": two-digit day and month, the
// year in four.
std::string ShortDate(LocalDate date, const DateStyle& style);

// A due date as text in the style: the date, and its time of day unless it
// is midnight ("15.06.2025 14:30", seconds only when there are some). Read
// back in the style's order, it gives the same moment.
std::string DueDateText(LocalDateTime due, const DateStyle& style);

// The form to type a date in, in the user's language: "MM/DD/YYYY",
// "TT.MM.JJJJ", "JJ/MM/AAAA".
std::string DateFormText(const DateStyle& style);

}  // namespace tovalin
