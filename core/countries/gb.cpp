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

constexpr char kNhsAppointments[] =
    "https://www.nhs.uk/pregnancy/your-pregnancy-care/your-antenatal-appointments/";
constexpr char kNhsDatingScan[] = "https://www.nhs.uk/pregnancy/your-pregnancy-care/12-week-scan/";
constexpr char kNhsAnomalyScan[] = "https://www.nhs.uk/pregnancy/your-pregnancy-care/20-week-scan/";
constexpr char kNhsWhoopingCough[] =
    "https://www.nhs.uk/pregnancy/keeping-well/whooping-cough-vaccination/";
constexpr char kNhsRsv[] = "https://www.nhs.uk/vaccinations/rsv-vaccine/";
constexpr char kGovClaim[] = "https://www.gov.uk/maternity-pay-leave/how-to-claim";
constexpr char kGovEligibility[] = "https://www.gov.uk/maternity-pay-leave/eligibility";
constexpr char kGovLeave[] = "https://www.gov.uk/maternity-pay-leave/leave";
constexpr char kNhsPhysical[] = "https://www.nhs.uk/baby/newborn-screening/physical-examination/";
constexpr char kNhsBloodSpot[] = "https://www.nhs.uk/baby/newborn-screening/blood-spot-test/";

// The care path: NICE NG201 and the NHS's appointments and scans; GOV.UK's
// maternity leave and pay, counted from the expected week of childbirth
// (EWC), the week from Sunday to Saturday that holds the due date.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  using std::chrono::days;
  const LocalDate s = f.start;
  const bool expected = !f.birth;
  const LocalDate born = f.birth.value_or(f.due);
  const LocalDate ewc = SundayOnOrBefore(f.due);
  std::vector<CareItem> pregnancy = {
      Item("booking", CareKind::Appointment, s, AtWeek(s, 10), N_("Booking appointment"),
           N_("The first full appointment with a midwife, ideally by 10 weeks."), kNhsAppointments),
      Item("dating-scan", CareKind::Screening, AtWeek(s, 11, 2), AtWeek(s, 14, 1),
           N_("Dating scan"),
           N_("The first scan dates the pregnancy; screening for Down's syndrome can be done "
              "with it."),
           kNhsDatingScan),
      Item("anomaly-scan", CareKind::Screening, AtWeek(s, 18), AtWeek(s, 20, 6), N_("Anomaly scan"),
           N_("The mid-pregnancy scan looks at how the baby is developing."), kNhsAnomalyScan),
      Item("whooping-cough", CareKind::Vaccination, AtWeek(s, 16), born,
           N_("Whooping cough vaccine"),
           N_("Offered from 16 weeks; best by 32 weeks so that the baby is protected from "
              "birth."),
           kNhsWhoopingCough, expected),
      Item("rsv-vaccine", CareKind::Vaccination, AtWeek(s, 28), born, N_("RSV vaccine"),
           N_("Offered from 28 weeks, to protect the baby from RSV."), kNhsRsv, expected),
  };
  // The appointments; those marked are for a first baby only.
  struct Visit {
    int week;
    const char* id;
    bool firstBabyOnly;
  };
  static constexpr Visit kVisits[] = {
      {16, "appointment-16", false}, {25, "appointment-25", true},  {28, "appointment-28", false},
      {31, "appointment-31", true},  {34, "appointment-34", false}, {36, "appointment-36", false},
      {38, "appointment-38", false}, {40, "appointment-40", true},  {41, "appointment-41", false}};
  for (const Visit& visit : kVisits) {
    if (visit.firstBabyOnly && f.childrenBefore > 0) continue;
    pregnancy.push_back(Item(visit.id, CareKind::Appointment, AtWeek(s, visit.week),
                             AtWeek(s, visit.week, 6), N_("Antenatal appointment"),
                             visit.firstBabyOnly
                                 ? N_("An appointment for a first baby: checks of blood "
                                      "pressure, urine and the baby's growth.")
                                 : N_("Checks of blood pressure, urine and the baby's growth."),
                             kNhsAppointments));
  }
  EndAtBirth(pregnancy, f.birth);
  std::vector<CareItem> items = std::move(pregnancy);
  items.push_back(Item("matb1", CareKind::Deadline, ewc - days{140}, born, N_("MATB1 certificate"),
                       N_("Your midwife or GP can give the MATB1 from 20 weeks before the "
                          "expected week of childbirth; your employer needs it for maternity "
                          "pay."),
                       kGovClaim, expected));
  items.push_back(Item("smp-qualifying-week", CareKind::Deadline, ewc - days{105}, ewc - days{99},
                       N_("Qualifying week for maternity pay"),
                       N_("To get Statutory Maternity Pay you must have worked for your "
                          "employer for 26 weeks by this week and earn enough; your employer "
                          "has the last word."),
                       kGovEligibility));
  items.push_back(Item("notify-employer", CareKind::Deadline, s, ewc - days{99},
                       N_("Tell your employer"),
                       N_("By the 15th week before the expected week of childbirth: that you are "
                          "pregnant, the due week and when you want your leave to start."),
                       kGovClaim));
  items.push_back(Item("leave-earliest", CareKind::Leave, ewc - days{77}, ewc - days{77},
                       N_("Earliest start of maternity leave"),
                       N_("Leave can start 11 weeks before the expected week of childbirth; if "
                          "the baby comes first, it starts the day after the birth."),
                       kGovLeave));
  items.push_back(Item("leave-automatic", CareKind::Leave, ewc - days{28}, born,
                       N_("Leave starts if you are off sick"),
                       N_("From 4 weeks before the expected week of childbirth, leave starts "
                          "automatically if you are off work for a pregnancy-related reason."),
                       kGovLeave, expected));
  items.push_back(Item("leave-compulsory", CareKind::Leave, born, born + days{13},
                       N_("Compulsory maternity leave"),
                       N_("You must take 2 weeks' leave after the birth (4 weeks if you work in "
                          "a factory)."),
                       kGovLeave, expected));
  items.push_back(Item("newborn-exam", CareKind::Checkup, born, born + days{3},
                       N_("Newborn physical examination"),
                       N_("A check of the baby's eyes, heart, hips and, for boys, testicles "
                          "within 72 hours of the birth."),
                       kNhsPhysical, expected));
  items.push_back(Item("blood-spot", CareKind::Checkup, born + days{5}, born + days{8},
                       N_("Blood spot (heel prick) test"),
                       N_("Ideally on day 5, counting the day of birth as day 0, for 9 rare "
                          "conditions."),
                       kNhsBloodSpot, expected));
  items.push_back(Item("six-week-check", CareKind::Checkup, born + days{42}, born + days{56},
                       N_("6 to 8 week check"),
                       N_("A physical examination of the baby at 6 to 8 weeks, and a check for "
                          "you."),
                       kNhsPhysical, expected));
  return items;
}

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
