// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/countries/country.hpp"

#include <algorithm>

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
