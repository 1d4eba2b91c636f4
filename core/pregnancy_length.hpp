// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// How long a pregnancy runs to its due date, counted from the first day of
// the last period. Most countries set the due date at 40+0 weeks (280 days);
// France sets the date prévue d'accouchement at 41+0 weeks of amenorrhoea
// (SA), 287 days. Everything counted from the start of the pregnancy follows
// the length: the start itself, the weeks, the gestational age, the
// trimester, the progress and the calendar; the time left still counts to
// the due date as typed.
enum class PregnancyLength { Weeks40, Weeks41 };

constexpr int PregnancyDays(PregnancyLength length) {
  return length == PregnancyLength::Weeks41 ? 287 : 280;
}
constexpr int DueWeek(PregnancyLength length) { return PregnancyDays(length) / 7; }

// The locale that says the user's region for dates: LC_ALL, else LC_TIME,
// else LANG, as the C library takes them; empty and unset ones are skipped.
std::string RegionLocale(const char* lcAll, const char* lcTime, const char* lang);

// The length where the locale's territory is: 41 weeks in France (FR, as in
// "fr_FR.UTF-8"), 40 everywhere else, other French-speaking regions
// included.
PregnancyLength LengthForLocale(std::string_view locale);

// The settings file's key for the user's own choice: 40 or 41.
inline constexpr char kDueDateWeeksKey[] = "due_date_weeks";

// The choice saved in the settings file (an INI file whose keys without a
// group lie in [General]); empty when none is saved or the file cannot be
// read. Read without blocking, like the program's other files.
std::optional<PregnancyLength> SavedPregnancyLength(const std::filesystem::path& settingsFile);

// The settings file under the configuration folder.
std::filesystem::path SettingsFile(const std::filesystem::path& configHome);

// The length in use: the user's saved choice, else that of the region in
// this process's environment.
PregnancyLength PregnancyLengthInUse(const std::filesystem::path& configHome);

}  // namespace tovalin
