// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/region.hpp"
#include "core/translate.hpp"

// The care path as `tovalin --care` prints it.
namespace tovalin {

// The window in the region's date order: "15.06.2025 – 21.06.2025", or one
// date for a one-day item.
std::string CareWindowText(const CareItem& item, const DateStyle& dates);

// One line per item: its window, its title, and what stands out of done,
// now, next and expected; then one line saying the items are general
// information.
std::string CareListText(const std::vector<CareItem>& items, LocalDate today,
                         const std::set<std::string>& done, const Region& region = {});

// {"country": "de", "items": [{"id", "kind", "title", "from", "to",
// "status", "done", "expected", "url"}]} on one line, "from" and "to" as
// YYYY-MM-DD, "status" one of "past", "now", "next", "later" on `today`.
std::string CareListJson(std::string_view country, const std::vector<CareItem>& items,
                         LocalDate today, const std::set<std::string>& done);

// Said under every list of the care path.
inline constexpr char kCareDisclaimer[] =
    N_("General information: your midwife, doctor, employer or insurer has the last word.");

}  // namespace tovalin
