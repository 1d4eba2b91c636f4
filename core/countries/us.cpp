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

constexpr char kAcogScreening[] =
    "https://www.acog.org/womens-health/faqs/prenatal-genetic-screening-tests";
constexpr char kAcogUltrasound[] = "https://www.acog.org/womens-health/faqs/ultrasound-exams";
constexpr char kAcogDiabetes[] = "https://www.acog.org/womens-health/faqs/gestational-diabetes";
constexpr char kAcogGbs[] = "https://www.acog.org/womens-health/faqs/group-b-strep-and-pregnancy";
constexpr char kCdcPregnancy[] = "https://www.cdc.gov/vaccines-pregnancy/";
constexpr char kCdcRsv[] = "https://www.cdc.gov/rsv/vaccines/protect-infants.html";
constexpr char kPrenatalVisits[] =
    "https://www.womenshealth.gov/pregnancy/youre-pregnant-now-what/prenatal-care-and-tests";
constexpr char kFmlaNotice[] =
    "https://www.ecfr.gov/current/title-29/subtitle-B/chapter-V/subchapter-C/part-825/"
    "subpart-C/section-825.302";
constexpr char kBrightFutures[] = "https://www.aap.org/periodicityschedule";

// The care path: ACOG's screenings, CDC's vaccines in pregnancy, the
// prenatal visits (every 4 weeks to 28, every 2 to 36, then weekly), the
// FMLA's 30 days' notice (29 CFR 825.302) and the AAP's well-baby visits.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  const LocalDate s = f.start;
  const bool expected = !f.birth;
  const LocalDate born = f.birth.value_or(f.due);
  std::vector<CareItem> pregnancy = {
      Item("first-trimester-screening", CareKind::Screening, AtWeek(s, 10), AtWeek(s, 13, 6),
           N_("First-trimester screening"),
           N_("Optional screening tests for chromosome conditions (blood test, nuchal scan); "
              "cell-free DNA can be done from 10 weeks."),
           kAcogScreening),
      Item("anatomy-scan", CareKind::Screening, AtWeek(s, 18), AtWeek(s, 22, 6), N_("Anatomy scan"),
           N_("The mid-pregnancy ultrasound looks at the baby's body and the "
              "placenta."),
           kAcogUltrasound),
      Item("glucose-screening", CareKind::Screening, AtWeek(s, 24), AtWeek(s, 28),
           N_("Glucose screening"), N_("A glucose challenge test for gestational diabetes."),
           kAcogDiabetes),
      Item("tdap", CareKind::Vaccination, AtWeek(s, 27), AtWeek(s, 36, 6), N_("Tdap vaccine"),
           N_("Whooping cough vaccine in every pregnancy, weeks 27 through 36, so that the baby "
              "is born with antibodies."),
           kCdcPregnancy),
      Item("rsv-vaccine", CareKind::Vaccination, AtWeek(s, 32), AtWeek(s, 36, 6), N_("RSV vaccine"),
           N_("Given in weeks 32 through 36 from September to January only (in most of the "
              "country); otherwise the baby can get an RSV antibody after birth."),
           kCdcRsv),
      Item("gbs-test", CareKind::Screening, AtWeek(s, 36), AtWeek(s, 37, 6),
           N_("Group B strep test"), N_("A swab for group B streptococcus before the birth."),
           kAcogGbs),
      Item("fmla-notice", CareKind::Deadline, s, f.due - std::chrono::days{30},
           N_("Tell your employer about leave"),
           N_("The FMLA asks for 30 days' notice when the need for leave is foreseeable; only "
              "some employees are covered, and an employer's own scheme may differ."),
           kFmlaNotice),
  };
  // Every 4 weeks to 28, every 2 to 36, then weekly to the due date.
  static constexpr std::pair<int, const char*> kVisits[] = {
      {12, "visit-12"}, {16, "visit-16"}, {20, "visit-20"}, {24, "visit-24"}, {28, "visit-28"},
      {30, "visit-30"}, {32, "visit-32"}, {34, "visit-34"}, {36, "visit-36"}, {37, "visit-37"},
      {38, "visit-38"}, {39, "visit-39"}, {40, "visit-40"}};
  for (const auto& [week, id] : kVisits) {
    pregnancy.push_back(Item(id, CareKind::Appointment, AtWeek(s, week), AtWeek(s, week, 6),
                             N_("Prenatal visit"),
                             N_("Prenatal visits come every 4 weeks until week 28, every 2 "
                                "weeks until week 36, then every week."),
                             kPrenatalVisits));
  }
  EndAtBirth(pregnancy, f.birth);
  std::vector<CareItem> items = std::move(pregnancy);
  items.push_back(Item("visit-3-5-days", CareKind::Checkup, born + std::chrono::days{3},
                       born + std::chrono::days{5}, N_("Newborn visit"),
                       N_("The baby's first check 3 to 5 days after birth."), kBrightFutures,
                       expected));
  // The visits at 1, 2, 4, 6, 9 and 12 months: while the baby is that age.
  static constexpr std::pair<int, const char*> kMonths[] = {
      {1, "visit-1-month"},  {2, "visit-2-months"}, {4, "visit-4-months"},
      {6, "visit-6-months"}, {9, "visit-9-months"}, {12, "visit-12-months"}};
  for (const auto& [months, id] : kMonths) {
    items.push_back(Item(id, CareKind::Checkup, MonthOfLifeFirst(born, months + 1),
                         MonthOfLifeLast(born, months + 1), N_("Well-baby visit"),
                         N_("Checkups at 1, 2, 4, 6, 9 and 12 months, with the baby's vaccines."),
                         kBrightFutures, expected));
  }
  return items;
}

}  // namespace

// Health pages: the consumer pages of the U.S. National Library of Medicine.
extern const Country kCountry_us{
    .code = "us",
    .territory = "US",
    .length = PregnancyLength::Weeks40,
    .english = "en_US",
    .care = &Care,
    .language = "en",
    .pregnancyPage = "https://medlineplus.gov/pregnancy.html",
    .toddlerPage = "https://medlineplus.gov/toddlerdevelopment.html",
};

}  // namespace tovalin
