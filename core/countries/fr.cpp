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

constexpr char kAmeliGrossesse[] =
    "https://www.ameli.fr/assure/sante/devenir-parent/grossesse/grossesse-suivi-medical";
constexpr char kDeclaration[] = "https://www.service-public.fr/particuliers/vosdroits/F966";
constexpr char kHasSuivi[] =
    "https://www.has-sante.fr/jcms/c_547976/fr/"
    "suivi-et-orientation-des-femmes-enceintes-en-fonction-des-situations-a-risque-identifiees";
constexpr char kCoqueluche[] =
    "https://vaccination-info-service.fr/Les-maladies-et-leurs-vaccins/Coqueluche";
constexpr char kMaternite[] = "https://www.service-public.fr/particuliers/vosdroits/F2265";
constexpr char kPaternite[] = "https://www.service-public.fr/particuliers/vosdroits/F3156";
constexpr char kExamensEnfant[] = "https://www.service-public.fr/particuliers/vosdroits/F967";

// The care path: the exams and scans of HAS and ameli (counted in SA, from
// the same start as the weeks), the congé de maternité of Code du travail
// L1225-17 to -19, the congé de naissance and de paternité (L3142-4,
// L1225-35) and the three exams of the child with a health certificate.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  using std::chrono::days;
  const LocalDate s = f.start;
  const bool expected = !f.birth;
  const LocalDate born = f.birth.value_or(f.due);
  const bool third = f.childrenBefore >= 2;
  std::vector<CareItem> pregnancy = {
      Item("declaration-grossesse", CareKind::Deadline, s, AtWeek(s, 13, 6),
           N_("Declare the pregnancy"),
           N_("The first prenatal exam and the declaration to the health insurance and the "
              "family allowance fund, before the end of the 14th week (SA)."),
           kDeclaration),
      Item("echographie-1", CareKind::Screening, AtWeek(s, 11), AtWeek(s, 13, 6),
           N_("First ultrasound"), N_("Dating and the combined screening for trisomy 21."),
           kAmeliGrossesse),
      Item("echographie-2", CareKind::Screening, AtWeek(s, 20), AtWeek(s, 24, 6),
           N_("Second ultrasound"), N_("The morphology scan."), kAmeliGrossesse),
      Item("echographie-3", CareKind::Screening, AtWeek(s, 30), AtWeek(s, 34, 6),
           N_("Third ultrasound"), N_("The baby's growth and position, and the placenta."),
           kAmeliGrossesse),
      Item("coqueluche", CareKind::Vaccination, AtWeek(s, 20), AtWeek(s, 36),
           N_("Whooping cough vaccine"),
           N_("Recommended in every pregnancy from 20 weeks (SA), ideally before 36."),
           kCoqueluche),
  };
  // One exam a month from the 4th month to the 9th, the months counted
  // from the start of the pregnancy proper, two weeks after that of the
  // weeks (SA).
  const LocalDate conception = s + days{14};
  static constexpr std::pair<int, const char*> kExams[] = {
      {4, "examen-prenatal-4"}, {5, "examen-prenatal-5"}, {6, "examen-prenatal-6"},
      {7, "examen-prenatal-7"}, {8, "examen-prenatal-8"}, {9, "examen-prenatal-9"}};
  for (const auto& [month, id] : kExams) {
    pregnancy.push_back(Item(id, CareKind::Appointment, MonthOfLifeFirst(conception, month),
                             MonthOfLifeLast(conception, month), N_("Monthly prenatal exam"),
                             N_("One exam a month from the 4th month of pregnancy to the "
                                "birth."),
                             kHasSuivi));
  }
  EndAtBirth(pregnancy, f.birth);
  std::vector<CareItem> items = std::move(pregnancy);
  const LocalDate leaveStart = f.due - days{third ? 56 : 42};
  items.push_back(Item("conge-prenatal-start", CareKind::Leave, leaveStart, leaveStart,
                       N_("Maternity leave begins"),
                       third ? N_("8 weeks before the due date from the third child (10 at "
                                  "most, if you choose); twins or more: longer.")
                             : N_("6 weeks before the due date (twins or more: longer); part "
                                  "of it can be moved after the birth on medical advice."),
                       kMaternite));
  // The postnatal leave: 10 weeks (18 from the third child) from the due
  // date or the later birth, the days an early birth took from the
  // prenatal leave added; the whole leave from the birth when the baby came
  // before the leave began.
  LocalDate leaveEnd = std::max(f.due, born) + days{third ? 125 : 69};
  if (f.birth && *f.birth < leaveStart) leaveEnd = *f.birth + days{third ? 181 : 111};
  items.push_back(Item("conge-postnatal-end", CareKind::Leave, leaveEnd, leaveEnd,
                       N_("Maternity leave ends"),
                       N_("The total leave is kept when the baby comes early; a baby kept in "
                          "hospital, twins or a pathological leave lengthen it."),
                       kMaternite, expected));
  const LocalDate naissanceEnd = FrenchWorkingDaysEnd(born, 3);
  items.push_back(Item("conge-naissance", CareKind::Leave, born, naissanceEnd,
                       N_("Birth leave (other parent)"),
                       N_("3 working days from the birth, Sundays and public holidays not "
                          "counted."),
                       kPaternite, expected));
  items.push_back(Item("conge-paternite-obligatoire", CareKind::Leave, naissanceEnd + days{1},
                       naissanceEnd + days{4}, N_("Compulsory paternity leave"),
                       N_("4 days right after the birth leave."), kPaternite, expected));
  items.push_back(Item("conge-paternite-reste", CareKind::Leave, naissanceEnd + days{5},
                       AddMonths(born, 6) - days{1}, N_("Rest of the paternity leave"),
                       N_("The other 21 days of the 25 (28 of 32 for twins or more), in up to "
                          "two parts, within 6 months of the birth; tell the employer a month "
                          "ahead."),
                       kPaternite, expected));
  items.push_back(Item("examen-8-jours", CareKind::Checkup, born, born + days{8},
                       N_("Exam within 8 days"),
                       N_("The first exam of the child, with the first health certificate."),
                       kExamensEnfant, expected));
  items.push_back(Item("examen-9-mois", CareKind::Checkup, MonthOfLifeFirst(born, 9),
                       MonthOfLifeLast(born, 9), N_("9-month exam"),
                       N_("In the 9th month, with the second health certificate."), kExamensEnfant,
                       expected));
  items.push_back(Item("examen-24-mois", CareKind::Checkup, MonthOfLifeFirst(born, 24),
                       MonthOfLifeLast(born, 25), N_("24-month exam"),
                       N_("In the 24th or 25th month, with the third health certificate."),
                       kExamensEnfant, expected));
  return items;
}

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
