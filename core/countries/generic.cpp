// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

// The care path.
std::vector<CareItem> Care(const CareFacts&) { return {}; }

}  // namespace

// Health pages: those of the pack of the reader's language.
extern const Country kCountry_generic{
    .code = "generic",
    .territory = "",
    .length = PregnancyLength::Weeks40,
    .english = "en_US",
    .care = &Care,
    .language = "",
    .pregnancyPage = "",
    .toddlerPage = "",
    .lengthMenu = N_("Due Date at 40 Weeks"),
    .lengthTip =
        N_("The due date falls 40 weeks (280 days) after the first day of the last period, as "
           "in most countries."),
    .lengthPrompt = N_("Due date at 40 weeks: 280 days after the first day of the last period. "
                       "The right-click menu changes it."),
};

}  // namespace tovalin
