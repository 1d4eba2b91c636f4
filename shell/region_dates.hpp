// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "core/calendar.hpp"
#include "core/region.hpp"

// Dates a person types or reads in the windows, in the order of the user's
// region; the due-date file keeps month/day/year whatever the region.
namespace tovalin {

// The date style of a locale's time category: its short date format's order
// and separator. For the C locale, which names no region, the style that
// readers of the texts' language expect.
DateStyle DateStyleOf(const QLocale& time);

// The session's: the locale that LC_ALL, LC_TIME or LANG names, as the C
// library reads the time category, the very reading `tovalin` makes
// (SessionRegion), so that the window and the command line write dates in
// one order.
DateStyle SystemDateStyle();

// A typed date, read as ReadBoxText reads it: in the region's order (ISO
// dates too), or as the file's month/day/year form when only that reading
// makes a date; nothing when the text is no date.
std::optional<LocalDateTime> ReadTypedDate(const QString& text, const DateStyle& style);

// The date as the region writes it in figures: "10.05.2027".
QString ShownDate(LocalDate date, const DateStyle& style);

// A due date as the region writes it, with its time of day unless midnight.
QString ShownDueDate(LocalDateTime due, const DateStyle& style);

// The form to type a date in, in the user's language: "TT.MM.JJJJ".
QString DateForm(const DateStyle& style);

// A QDateEdit display format in the region's order: "dd.MM.yyyy".
QString DateEditFormat(const DateStyle& style);

// A date in words in the user's language ("Monday, May 10, 2027", "Montag,
// 10. Mai 2027"), which no one reads in the wrong order.
QString DateInWords(LocalDate date, const QLocale& locale = QLocale());

// The due-date file's form of what the box holds: the date it reads in the
// region's order, written month/day/year (with its time of day unless
// midnight); a text that is no date as it is. A month-first region keeps the
// text exactly as typed.
QString SavedForm(const QString& typed, const DateStyle& style);

// What the box shows for the file's text: its month/day/year date in the
// region's order; a text that is no date as it is, and in a month-first
// region the text exactly as saved.
QString TypedForm(const QString& saved, const DateStyle& style);

}  // namespace tovalin
