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

constexpr char kMutterschaftsRichtlinien[] = "https://www.g-ba.de/richtlinien/19/";
constexpr char kKinderRichtlinie[] = "https://www.g-ba.de/richtlinien/15/";
constexpr char kMuSchG3[] = "https://www.gesetze-im-internet.de/muschg_2018/__3.html";
constexpr char kBeeg7[] = "https://www.gesetze-im-internet.de/beeg/__7.html";
constexpr char kStiko[] =
    "https://www.rki.de/DE/Themen/Infektionskrankheiten/Impfen/Impfkalender/impfkalender-node.html";

// The care path: the Mutterschafts-Richtlinien of the G-BA (scans, the
// glucose test, the check-ups), STIKO's whooping cough vaccine, the
// Mutterschutz of MuSchG §3, the Elterngeld of BEEG §7 and the U-checks
// of the Kinder-Richtlinie.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  using std::chrono::days;
  const LocalDate s = f.start;
  const bool expected = !f.birth;
  const LocalDate born = f.birth.value_or(f.due);
  std::vector<CareItem> pregnancy = {
      Item("ultraschall-1", CareKind::Screening, AtWeek(s, 8), AtWeek(s, 11, 6),
           N_("First ultrasound screening"),
           N_("The first of the three ultrasound screenings of the maternity guidelines."),
           kMutterschaftsRichtlinien),
      Item("ultraschall-2", CareKind::Screening, AtWeek(s, 18), AtWeek(s, 21, 6),
           N_("Second ultrasound screening"),
           N_("The second ultrasound screening; a closer look at the baby's body can be "
              "chosen."),
           kMutterschaftsRichtlinien),
      Item("ultraschall-3", CareKind::Screening, AtWeek(s, 28), AtWeek(s, 31, 6),
           N_("Third ultrasound screening"),
           N_("The third ultrasound screening: the baby's growth and position."),
           kMutterschaftsRichtlinien),
      Item("ogtt", CareKind::Screening, AtWeek(s, 24), AtWeek(s, 27, 6), N_("Glucose test"),
           N_("Screening for gestational diabetes."), kMutterschaftsRichtlinien),
      Item("pertussis", CareKind::Vaccination, AtWeek(s, 28), born, N_("Whooping cough vaccine"),
           N_("Recommended in every pregnancy from the third trimester (earlier if a birth "
              "before term is likely)."),
           kStiko, expected),
  };
  // Check-ups every 4 weeks, from 32+0 every 2 weeks.
  static constexpr std::pair<int, const char*> kVisits[] = {
      {8, "vorsorge-8"},   {12, "vorsorge-12"}, {16, "vorsorge-16"}, {20, "vorsorge-20"},
      {24, "vorsorge-24"}, {28, "vorsorge-28"}, {32, "vorsorge-32"}, {34, "vorsorge-34"},
      {36, "vorsorge-36"}, {38, "vorsorge-38"}, {40, "vorsorge-40"}};
  for (const auto& [week, id] : kVisits) {
    pregnancy.push_back(Item(
        id, CareKind::Appointment, AtWeek(s, week), AtWeek(s, week, 6), N_("Antenatal check-up"),
        N_("Check-ups every 4 weeks, from 32 weeks every 2 weeks."), kMutterschaftsRichtlinien));
  }
  EndAtBirth(pregnancy, f.birth);
  std::vector<CareItem> items = std::move(pregnancy);
  items.push_back(Item("mutterschutz-start", CareKind::Leave, f.due - days{42}, f.due - days{42},
                       N_("Maternity protection begins"),
                       N_("6 weeks before the due date; until then you may go on working if "
                          "you say so."),
                       kMuSchG3));
  // 8 weeks after the birth, plus the days of the 6 weeks before the due
  // date that an early birth cut short.
  const LocalDate end = f.birth
                            ? std::min(std::max(f.due, *f.birth), *f.birth + days{42}) + days{56}
                            : f.due + days{56};
  items.push_back(Item("mutterschutz-end", CareKind::Leave, end, end,
                       N_("Maternity protection ends"),
                       N_("8 weeks after the birth, plus the days lost before it; 12 weeks for a "
                          "premature baby as the law means it (under 2500 g or certified), for "
                          "twins, or for a baby with a disability certified within 8 weeks."),
                       kMuSchG3, expected));
  items.push_back(Item("elterngeld-apply", CareKind::Deadline, born, AddMonths(born, 3) - days{1},
                       N_("Apply for parental allowance"),
                       N_("Elterngeld is paid back at most for the three months of life before "
                          "the month the application arrives."),
                       kBeeg7, expected));
  items.push_back(Item("u2", CareKind::Checkup, DayOfLife(born, 3), DayOfLife(born, 10),
                       N_("U2 check-up"), N_("Day 3 to 10 of life."), kKinderRichtlinie, expected));
  items.push_back(Item("u3", CareKind::Checkup, born + days{21}, born + days{34}, N_("U3 check-up"),
                       N_("Week 4 to 5 of life."), kKinderRichtlinie, expected));
  items.push_back(Item("u4", CareKind::Checkup, MonthOfLifeFirst(born, 3), MonthOfLifeLast(born, 4),
                       N_("U4 check-up"), N_("Month 3 to 4 of life."), kKinderRichtlinie,
                       expected));
  items.push_back(Item("u5", CareKind::Checkup, MonthOfLifeFirst(born, 6), MonthOfLifeLast(born, 7),
                       N_("U5 check-up"), N_("Month 6 to 7 of life."), kKinderRichtlinie,
                       expected));
  items.push_back(Item("u6", CareKind::Checkup, MonthOfLifeFirst(born, 10),
                       MonthOfLifeLast(born, 12), N_("U6 check-up"), N_("Month 10 to 12 of life."),
                       kKinderRichtlinie, expected));
  return items;
}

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
