// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/countries/schedule.hpp"

namespace tovalin {

// The locale that says the user's region for dates: LC_ALL, else LC_TIME,
// else LANG, as the C library takes them; empty and unset ones are skipped.
std::string RegionLocale(const char* lcAll, const char* lcTime, const char* lang);

// The length of the pack of the locale's territory: 41 weeks in France (as
// in "fr_FR.UTF-8"), 40 everywhere else, other French-speaking regions
// included.
PregnancyLength LengthForLocale(std::string_view locale);

// The settings file's key for the user's own choice: 40 or 41.
inline constexpr char kDueDateWeeksKey[] = "due_date_weeks";

// The choice saved in the settings file (see IniFile); empty when none is
// saved or the file cannot be read. Read without blocking, like the
// program's other files.
std::optional<PregnancyLength> SavedPregnancyLength(const std::filesystem::path& settingsFile);

// The choice a value of that key makes: "40" or "41", else none.
std::optional<PregnancyLength> PregnancyLengthOfSetting(const std::optional<std::string>& weeks);

// The settings file under the configuration folder.
std::filesystem::path SettingsFile(const std::filesystem::path& configHome);

// The length in use: the user's saved choice, else that of the pack in use
// (see CountryInUse).
PregnancyLength PregnancyLengthInUse(const std::filesystem::path& configHome);

}  // namespace tovalin
