// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"

namespace tovalin {

namespace {

// The care path.
std::vector<CareItem> Care(const CareFacts&) { return {}; }

}  // namespace

// Health pages: the national health system's guideline portal GuíaSalud
// for the pregnancy, and the Comunidad de Madrid's health service for the
// child's first years (no national page of that kind was found).
extern const Country kCountry_es{
    .code = "es",
    .territory = "ES",
    .length = PregnancyLength::Weeks40,
    .english = "en_GB",
    .care = &Care,
    .language = "es",
    .pregnancyPage = "https://portal.guiasalud.es/egpc/embarazo-introduccion",
    .toddlerPage =
        "https://www.comunidad.madrid/servicios/salud/"
        "creciendo-juntos-saludables",
};

}  // namespace tovalin
