// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/care.hpp"
#include "core/countries/country.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

constexpr char kSnsEmbarazo[] =
    "https://www.sanidad.gob.es/areas/promocionPrevencion/embarazo/home.htm";
constexpr char kSego[] = "https://sego.es/Guias_de_Asistencia_Practica";
constexpr char kTosferina[] =
    "https://www.sanidad.gob.es/areas/promocionPrevencion/vacunaciones/vacunas/ciudadanos/"
    "tosferina.htm";
constexpr char kEstatuto48[] = "https://www.boe.es/buscar/act.php?id=BOE-A-2015-11430#a48";
constexpr char kCribadoNeonatal[] =
    "https://www.sanidad.gob.es/areas/promocionPrevencion/cribado/cribadoNeonatal/home.htm";

// The care path: the SNS's and SEGO's scans and tests, the whooping cough
// vaccine, the birth leave of the Estatuto de los Trabajadores art. 48 as
// changed by RDL 9/2025, and the newborn heel prick.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  using std::chrono::days;
  const LocalDate s = f.start;
  const bool expected = !f.birth;
  const LocalDate born = f.birth.value_or(f.due);
  std::vector<CareItem> pregnancy = {
      Item("ecografia-1", CareKind::Screening, AtWeek(s, 11), AtWeek(s, 13, 6),
           N_("First-trimester ultrasound"),
           N_("Dating and, with a blood test, the combined screening for chromosome "
              "conditions."),
           kSnsEmbarazo),
      Item("ecografia-2", CareKind::Screening, AtWeek(s, 18), AtWeek(s, 22, 6),
           N_("Second-trimester ultrasound"), N_("The morphology scan."), kSego),
      Item("ecografia-3", CareKind::Screening, AtWeek(s, 32), AtWeek(s, 36, 6),
           N_("Third-trimester ultrasound"), N_("The baby's growth and position."), kSego),
      Item("osullivan", CareKind::Screening, AtWeek(s, 24), AtWeek(s, 28), N_("O'Sullivan test"),
           N_("Screening for gestational diabetes."), kSego),
      Item("tosferina", CareKind::Vaccination, AtWeek(s, 27), born, N_("Whooping cough vaccine"),
           N_("From 27 weeks, best in weeks 27 to 28, so that the baby is born protected."),
           kTosferina, expected),
      Item("estreptococo-b", CareKind::Screening, AtWeek(s, 35), AtWeek(s, 37, 6),
           N_("Group B strep test"), N_("A swab for group B streptococcus before the birth."),
           kSego),
  };
  EndAtBirth(pregnancy, f.birth);
  std::vector<CareItem> items = std::move(pregnancy);
  items.push_back(Item("permiso-earliest", CareKind::Leave, f.due - days{28}, f.due - days{28},
                       N_("Earliest start of birth leave"),
                       N_("The mother may start her leave up to 4 weeks before the due date."),
                       kEstatuto48));
  items.push_back(Item("permiso-obligatorio", CareKind::Leave, born, born + days{41},
                       N_("Compulsory birth leave"),
                       N_("The 6 weeks right after the birth, full time, for both parents."),
                       kEstatuto48, expected));
  items.push_back(Item("permiso-resto", CareKind::Leave, born + days{42},
                       AddMonths(born, 12) - days{1}, N_("Rest of the birth leave"),
                       N_("The other 11 weeks in whole weeks until the baby is 12 months old; "
                          "2 more weeks until the child turns 8; single parents and twins have "
                          "more."),
                       kEstatuto48, expected));
  items.push_back(Item("prueba-talon", CareKind::Checkup, born + days{2}, born + days{4},
                       N_("Heel prick test"),
                       N_("Newborn screening from 48 hours of life; your region sets the day."),
                       kCribadoNeonatal, expected));
  return items;
}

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
