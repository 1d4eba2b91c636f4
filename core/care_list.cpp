// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/care_list.hpp"

#include <algorithm>

#include "core/care.hpp"
#include "core/concat.hpp"
#include "core/date_format.hpp"
#include "core/status.hpp"

namespace tovalin {

namespace {

// The characters of a UTF-8 text: its bytes but the continuation ones.
std::size_t Utf8Width(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

}  // namespace

std::string CareWindowText(const CareItem& item, const DateStyle& dates) {
  if (item.from == item.to) return ShortDate(item.from, dates);
  return Concat(ShortDate(item.from, dates), " \xE2\x80\x93 ", ShortDate(item.to, dates));
}

std::string CareListText(const std::vector<CareItem>& items, LocalDate today,
                         const std::set<std::string>& done, const Region& region) {
  const std::vector<CareStatus> statuses = CareStatuses(items, today);
  // The windows line up: a one-day item is padded to a window's width.
  std::size_t width = 0;
  std::vector<std::string> windows;
  for (const CareItem& item : items) {
    windows.push_back(CareWindowText(item, region.dates));
    width = std::max(width, Utf8Width(windows.back()));
  }
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CareItem& item = items[i];
    out += windows[i];
    out.append(width - Utf8Width(windows[i]) + 2, ' ');
    out += item.title;
    std::vector<std::string_view> marks;
    if (done.contains(item.id)) marks.push_back(Tr("done"));
    if (statuses[i] == CareStatus::Now) marks.push_back(Tr("now"));
    if (statuses[i] == CareStatus::Next) marks.push_back(Tr("next"));
    if (item.expected) marks.push_back(Tr("if born on the due date"));
    for (std::size_t m = 0; m < marks.size(); ++m) {
      out += m == 0 ? " (" : ", ";
      out += marks[m];
    }
    if (!marks.empty()) out += ')';
    out += '\n';
  }
  out += Tr(kCareDisclaimer);
  out += '\n';
  return out;
}

std::string CareListJson(std::string_view country, const std::vector<CareItem>& items,
                         LocalDate today, const std::set<std::string>& done) {
  const std::vector<CareStatus> statuses = CareStatuses(items, today);
  std::string json = Concat("{\"country\": ", JsonString(country), ", \"items\": [");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CareItem& item = items[i];
    if (i > 0) json += ", ";
    json += Concat(
        "{\"id\": ", JsonString(item.id), ", \"kind\": ", JsonString(CareKindWord(item.kind)),
        ", \"title\": ", JsonString(item.title), ", \"from\": ", JsonString(IsoDate(item.from)),
        ", \"to\": ", JsonString(IsoDate(item.to)),
        ", \"status\": ", JsonString(CareStatusWord(statuses[i])),
        ", \"done\": ", done.contains(item.id) ? "true" : "false",
        ", \"expected\": ", item.expected ? "true" : "false", ", \"url\": ", JsonString(item.url),
        "}");
  }
  json += "]}";
  return json;
}

}  // namespace tovalin
