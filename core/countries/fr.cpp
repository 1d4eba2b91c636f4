// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

// The care path.
std::vector<CareItem> Care(const CareFacts&) { return {}; }

}  // namespace

// Health pages: the health insurance's ameli.fr for the pregnancy, and
// Santé publique France's site for the first 1000 days (pregnancy to two
// years) for the small child.
extern const Country kCountry_fr{
    .code = "fr",
    .territory = "FR",
    .length = PregnancyLength::Weeks41,
    .english = "en_GB",
    .care = &Care,
    .language = "fr",
    .pregnancyPage =
        "https://www.ameli.fr/assure/sante/themes/grossesse/"
        "grossesse-programme-de-suivi-et-premiere-consultation",
    .toddlerPage = "https://www.1000-premiers-jours.fr/fr",
    .lengthMenu = N_("Due Date at 41 Weeks (France)"),
    .lengthTip =
        N_("The due date falls 41 weeks (287 days) after the first day of the last period, as "
           "French maternity units count it (41 SA)."),
    .lengthPrompt = N_("Due date at 41 weeks, as in France: 287 days after the first day of the "
                       "last period. The right-click menu changes it."),
};

}  // namespace tovalin
