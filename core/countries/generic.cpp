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

constexpr char kWhoAnc[] = "https://www.who.int/publications/i/item/9789241549912";

// The care path: the eight contacts of the WHO's 2016 antenatal care model.
// Leave depends on the country: the generic pack has none.
std::vector<CareItem> Care(const CareFacts& f) {
  using namespace care;
  const LocalDate s = f.start;
  std::vector<CareItem> items;
  items.push_back(Item("contact-1", CareKind::Appointment, s, AtWeek(s, 12),
                       N_("First antenatal contact"),
                       N_("The first of eight contacts, by 12 weeks. Leave and pay depend on "
                          "your country: ask your employer."),
                       kWhoAnc));
  static constexpr std::pair<int, const char*> kContacts[] = {
      {20, "contact-2"}, {26, "contact-3"}, {30, "contact-4"}, {34, "contact-5"},
      {36, "contact-6"}, {38, "contact-7"}, {40, "contact-8"}};
  for (const auto& [week, id] : kContacts) {
    items.push_back(Item(id, CareKind::Appointment, AtWeek(s, week), AtWeek(s, week, 6),
                         N_("Antenatal contact"),
                         N_("WHO recommends eight contacts: by 12 weeks, then at 20, 26, 30, "
                            "34, 36, 38 and 40 weeks."),
                         kWhoAnc));
  }
  EndAtBirth(items, f.birth);
  return items;
}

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
