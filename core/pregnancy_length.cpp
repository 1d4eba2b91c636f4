// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/pregnancy_length.hpp"

#include <cstdlib>

#include "core/countries/country.hpp"
#include "core/ini_file.hpp"

namespace tovalin {

std::string RegionLocale(const char* lcAll, const char* lcTime, const char* lang) {
  for (const char* name : {lcAll, lcTime, lang}) {
    if (name && *name) return name;
  }
  return {};
}

PregnancyLength LengthForLocale(std::string_view locale) {
  return CountryForTerritory(TerritoryOfLocale(locale)).length;
}

std::filesystem::path SettingsFile(const std::filesystem::path& configHome) {
  return configHome / "tovalin" / "tovalin.conf";
}

std::optional<PregnancyLength> SavedPregnancyLength(const std::filesystem::path& settingsFile) {
  const FileRead read = ReadSettingsFile(settingsFile);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  return PregnancyLengthOfSetting(IniFile(read.bytes).value(kDueDateWeeksKey));
}

std::optional<PregnancyLength> PregnancyLengthOfSetting(const std::optional<std::string>& weeks) {
  // Anything but 40 or 41 is no choice.
  if (weeks == "40") return PregnancyLength::Weeks40;
  if (weeks == "41") return PregnancyLength::Weeks41;
  return std::nullopt;
}

PregnancyLength PregnancyLengthInUse(const std::filesystem::path& configHome) {
  return CountryInUse(configHome).length;
}

}  // namespace tovalin
