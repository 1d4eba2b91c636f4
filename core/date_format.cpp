// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/date_format.hpp"

#include <cstdio>

namespace tovalin {

namespace {

struct Parts {
  int year;
  unsigned month, day;
};

Parts PartsOf(LocalDate date) {
  const std::chrono::year_month_day ymd{date};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

}  // namespace

std::string UsDateText(LocalDate date) {
  const Parts p = PartsOf(date);
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", p.month, p.day, p.year);
  return text;
}

std::string CompactDate(LocalDate date) {
  const Parts p = PartsOf(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", p.year, p.month, p.day);
  return text;
}

std::string IsoDate(LocalDate date) {
  const Parts p = PartsOf(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", p.year, p.month, p.day);
  return text;
}

std::string IsoDateTime(LocalDateTime moment) {
  const auto day = DateOf(moment);
  const Parts p = PartsOf(day);
  const std::chrono::hh_mm_ss time{moment - LocalDateTime{day}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", p.year, p.month, p.day,
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace tovalin
