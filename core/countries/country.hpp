// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/schedule.hpp"

// What differs from one country to the next lives in one pack per country,
// one file each in this folder: the length of a pregnancy, how gestational
// age is written, the health links, the emergency numbers, the care path
// (screenings, appointments, vaccinations, leave, the baby's check-ups).
// Everything else in the program asks the pack in use and knows no country.
namespace tovalin {

// What an item of the care path is.
enum class CareKind { Screening, Appointment, Vaccination, Deadline, Leave, Checkup };

// One dated item of a country's care path: its window runs from `from` to
// `to`, both days included.
struct CareItem {
  std::string id;  // stable: "anatomy-scan"; the calendar's UIDs and the ticks use it
  CareKind kind = CareKind::Appointment;
  LocalDate from;
  LocalDate to;
  std::string title;  // in the user's language
  std::string why;    // one short line, in the user's language
  std::string url;    // the official page the rule comes from
  // Worked out from the due date as the expected birth: the window moves
  // when the baby comes.
  bool expected = false;
};

// What the care path is worked out from.
struct CareFacts {
  LocalDate start;                 // the pack's start of the pregnancy
  LocalDate due;                   // the due date's calendar date
  std::optional<LocalDate> birth;  // once the baby is born
  int childrenBefore = 0;          // children already born (France's leave)
};

// One country's pack. Each pack file defines one of these; the registry
// lists every pack file of this folder.
struct Country {
  std::string_view code;       // "us", "gb", "de", "fr", "es", "generic"
  std::string_view territory;  // the locale's territory it answers for ("US"); empty: none
  PregnancyLength length = PregnancyLength::Weeks40;
  std::string_view english;  // the English the pack's users read: "en_US" or "en_GB"
  std::vector<CareItem> (*care)(const CareFacts&) = nullptr;
  // The language most of its people read ("de"); empty: none.
  std::string_view language = {};
  // Public health pages for the pregnancy and the small child: the
  // "Pregnancy Information" and "Toddler Information" links. Empty in the
  // generic pack, which takes those of the pack of the reader's language.
  std::string_view pregnancyPage = {};
  std::string_view toddlerPage = {};
  // How the window's menu names the pack's length, for the pack whose
  // convention it is (the generic pack's 40 weeks, France's 41), marked for
  // translation: the menu entry, its tooltip and the due-date prompt's
  // tooltip. Empty in the others.
  const char* lengthMenu = nullptr;
  const char* lengthTip = nullptr;
  const char* lengthPrompt = nullptr;
};

// Every pack, in the order of their codes.
std::span<const Country* const> Countries();

// The pack of that code ("de"); empty for an unknown code.
const Country* FindCountry(std::string_view code);

// The pack for every region that has none of its own.
const Country& GenericCountry();

// The territory of a locale name, "language[_TERRITORY][.codeset][@modifier]":
// "DE" for "de_DE.UTF-8"; empty when it names none.
std::string_view TerritoryOfLocale(std::string_view locale);

// The pack that answers for a territory ("FR"), else the generic one.
const Country& CountryForTerritory(std::string_view territory);

// The settings file's key for the country the user chose: a pack's code.
inline constexpr char kCountryKey[] = "country";

// The pack in use and the length the due date is counted at.
struct CountryChoice {
  const Country* country = nullptr;
  PregnancyLength length = PregnancyLength::Weeks40;
};

// Picks the pack once at start. The country saved in the settings (a pack's
// code; anything else is no choice), else the one of the locale's territory
// ("de_DE.UTF-8" -> de; "de_AT" -> generic). The due date's week, when the
// user chose it in the window's menu (`due_date_weeks`, 40 or 41), overrides
// the pack's length: files saved before there were packs keep working.
CountryChoice ChooseCountry(const std::optional<std::string>& savedCountry,
                            const std::optional<std::string>& savedWeeks, std::string_view locale);

// The same for this process: reads the settings file under `configHome` and
// the region the environment names (LC_ALL, LC_TIME, LANG).
CountryChoice CountryInUse(const std::filesystem::path& configHome);

// The health pages for a reader of `language` in that pack: the pack's own,
// else (the generic pack) those of the first pack of that language, else
// those of the first English one.
std::string_view PregnancyPage(const Country& country, std::string_view language);
std::string_view ToddlerPage(const Country& country, std::string_view language);

// The pack that names a length's convention (see Country::lengthMenu).
const Country& LengthConvention(PregnancyLength length);

// Where an item of the care path stands on a day: over, running, the next
// to begin (every item that begins on the first day after `today` that any
// item begins on), or later than that.
enum class CareStatus { Past, Now, Next, Later };
std::vector<CareStatus> CareStatuses(const std::vector<CareItem>& items, LocalDate today);

}  // namespace tovalin
