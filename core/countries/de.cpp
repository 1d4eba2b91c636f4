// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"

namespace tovalin {

namespace {

// The care path.
std::vector<CareItem> Care(const CareFacts&) { return {}; }

}  // namespace

// Health pages: the Federal Ministry of Health's portal gesund.bund.de.
extern const Country kCountry_de{
    .code = "de",
    .territory = "DE",
    .length = PregnancyLength::Weeks40,
    .english = "en_GB",
    .care = &Care,
    .language = "de",
    .pregnancyPage = "https://gesund.bund.de/schwangerschaftsvorsorge",
    .toddlerPage =
        "https://gesund.bund.de/"
        "gesundheitsuntersuchungen-kinder-jugendliche",
};

}  // namespace tovalin
