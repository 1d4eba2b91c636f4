// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/region.hpp"

// How the care calendar writes an item's window for a person: in weeks of
// the pregnancy where the item is a stretch of it ("18+0 to 20+6 weeks"),
// and in dates in the region's order.
namespace tovalin {

// What an item's window is told from: the pack's start of the pregnancy, the
// due date and the birth once it is recorded.
struct CareTime {
  LocalDate start;
  LocalDate due;
  std::optional<LocalDate> birth;
};

// "18+0": whole weeks and days since the start.
QString WeeksPlusDays(int days);

// The window in weeks of the pregnancy: "18+0 to 20+6 weeks", "by 10+0
// weeks" (from the start on), "25+0 weeks" (one day). Empty for leave,
// deadlines and whatever follows the birth: those are told in dates only.
QString WeeksText(const CareItem& item, const CareTime& time);

// The window in dates: "11/09/2026 to 11/30/2026", "11/09/2026" for one day.
QString DatesText(const CareItem& item, const DateStyle& style);

// Day and month only, in the region's order: "11/09", "09.11.", "09/11".
QString DayAndMonth(LocalDate date, const DateStyle& style);

// The line the main window shows for the item that comes next (or runs
// now) on `today`: "Next: Anomaly scan, 18+0 to 20+6 weeks (11/09 to
// 11/30)". The dates leave out the year while it is this year's.
QString CareLineText(const CareItem& item, LocalDate today, const CareTime& time,
                     const DateStyle& style);

}  // namespace tovalin
