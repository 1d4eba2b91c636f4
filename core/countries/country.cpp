// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/ini_file.hpp"
#include "core/pregnancy_length.hpp"

namespace tovalin {

const Country* FindCountry(std::string_view code) {
  const auto all = Countries();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const Country* c) { return c->code == code; });
  return found == all.end() ? nullptr : *found;
}

const Country& GenericCountry() { return *FindCountry("generic"); }

std::string_view TerritoryOfLocale(std::string_view locale) {
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  const std::string_view territory = locale.substr(underscore + 1);
  return territory.substr(0, territory.find_first_of(".@"));
}

const Country& CountryForTerritory(std::string_view territory) {
  for (const Country* country : Countries()) {
    if (!country->territory.empty() && country->territory == territory) return *country;
  }
  return GenericCountry();
}

CountryChoice ChooseCountry(const std::optional<std::string>& savedCountry,
                            const std::optional<std::string>& savedWeeks, std::string_view locale) {
  const Country* chosen = savedCountry ? FindCountry(*savedCountry) : nullptr;
  if (!chosen) chosen = &CountryForTerritory(TerritoryOfLocale(locale));
  return {chosen, PregnancyLengthOfSetting(savedWeeks).value_or(chosen->length)};
}

CountryChoice CountryInUse(const std::filesystem::path& configHome) {
  std::optional<std::string> country, weeks;
  const FileRead read = ReadSettingsFile(SettingsFile(configHome));
  if (read.status == FileRead::Status::Read) {
    const IniFile settings(read.bytes);
    country = settings.value(kCountryKey);
    weeks = settings.value(kDueDateWeeksKey);
  }
  return ChooseCountry(
      country, weeks,
      RegionLocale(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")));
}

namespace {

const Country& LinksPack(const Country& country, std::string_view language) {
  if (!country.pregnancyPage.empty()) return country;
  for (const std::string_view wanted : {language, std::string_view("en")}) {
    for (const Country* other : Countries()) {
      if (other->language == wanted && !other->pregnancyPage.empty()) return *other;
    }
  }
  return country;
}

}  // namespace

std::string_view PregnancyPage(const Country& country, std::string_view language) {
  return LinksPack(country, language).pregnancyPage;
}

std::string_view ToddlerPage(const Country& country, std::string_view language) {
  return LinksPack(country, language).toddlerPage;
}

const Country& LengthConvention(PregnancyLength length) {
  for (const Country* country : Countries()) {
    if (country->length == length && country->lengthMenu) return *country;
  }
  return GenericCountry();
}

std::vector<CareStatus> CareStatuses(const std::vector<CareItem>& items, LocalDate today) {
  std::optional<LocalDate> nextStart;
  for (const CareItem& item : items) {
    if (item.from > today && (!nextStart || item.from < *nextStart)) nextStart = item.from;
  }
  std::vector<CareStatus> statuses;
  statuses.reserve(items.size());
  for (const CareItem& item : items) {
    if (item.to < today) {
      statuses.push_back(CareStatus::Past);
    } else if (item.from <= today) {
      statuses.push_back(CareStatus::Now);
    } else {
      statuses.push_back(item.from == nextStart ? CareStatus::Next : CareStatus::Later);
    }
  }
  return statuses;
}

}  // namespace tovalin
