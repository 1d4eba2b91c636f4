// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"

namespace tovalin {

namespace {

// The care path.
std::vector<CareItem> Care(const CareFacts&) { return {}; }

}  // namespace

// Health pages: the U.S. National Library of Medicine's consumer pages, as
// for every English reader.
extern const Country kCountry_gb{
    .code = "gb",
    .territory = "GB",
    .length = PregnancyLength::Weeks40,
    .english = "en_GB",
    .care = &Care,
    .language = "en",
    .pregnancyPage = "https://medlineplus.gov/pregnancy.html",
    .toddlerPage = "https://medlineplus.gov/toddlerdevelopment.html",
};

}  // namespace tovalin
