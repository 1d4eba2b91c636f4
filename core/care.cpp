// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/care.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <tuple>

#include "core/countries/schedule.hpp"
#include "core/translate.hpp"

namespace tovalin {

using std::chrono::days;

LocalDate CareStart(const Country& country, LocalDate due) {
  return PregnancyStart(due, country.length);
}

std::vector<CareItem> CarePath(const Country& country, LocalDate due,
                               std::optional<LocalDate> birth, int childrenBefore) {
  if (country.care == nullptr) return {};
  CareFacts facts;
  facts.start = CareStart(country, due);
  facts.due = due;
  // The longest pregnancy the program takes (the due-date calculator's 44
  // weeks) bounds the birth, as a birth before the start does.
  if (birth && *birth >= facts.start && *birth <= facts.start + days{44 * 7}) facts.birth = birth;
  facts.childrenBefore = std::clamp(childrenBefore, 0, 20);
  std::vector<CareItem> items = country.care(facts);
  std::sort(items.begin(), items.end(), [](const CareItem& a, const CareItem& b) {
    return std::tie(a.from, a.id) < std::tie(b.from, b.id);
  });
  return items;
}

std::string_view CareKindWord(CareKind kind) {
  switch (kind) {
    case CareKind::Screening:
      return "screening";
    case CareKind::Appointment:
      return "appointment";
    case CareKind::Vaccination:
      return "vaccination";
    case CareKind::Deadline:
      return "deadline";
    case CareKind::Leave:
      return "leave";
    case CareKind::Checkup:
      return "checkup";
  }
  return "appointment";
}

std::optional<CareKind> CareKindOfWord(std::string_view word) {
  for (const CareKind kind : {CareKind::Screening, CareKind::Appointment, CareKind::Vaccination,
                              CareKind::Deadline, CareKind::Leave, CareKind::Checkup}) {
    if (CareKindWord(kind) == word) return kind;
  }
  return std::nullopt;
}

std::string_view CareStatusWord(CareStatus status) {
  switch (status) {
    case CareStatus::Past:
      return "past";
    case CareStatus::Now:
      return "now";
    case CareStatus::Next:
      return "next";
    case CareStatus::Later:
      return "later";
  }
  return "later";
}

std::optional<std::size_t> NextCareItem(const std::vector<CareItem>& items, LocalDate today) {
  std::optional<std::size_t> running, coming;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CareItem& item = items[i];
    if (item.from <= today && today <= item.to) {
      if (!running || item.to < items[*running].to) running = i;
    } else if (item.from > today && (!coming || item.from < items[*coming].from)) {
      coming = i;
    }
  }
  return running ? running : coming;
}

namespace care {

using namespace std::chrono;

LocalDate AtWeek(LocalDate start, int weeks, int days_) { return start + days{7 * weeks + days_}; }

LocalDate AddMonths(LocalDate date, int count) {
  const year_month_day ymd{date};
  const year_month target = year_month{ymd.year(), ymd.month()} + months{count};
  const year_month_day moved{target / ymd.day()};
  if (moved.ok()) return local_days{moved};
  return local_days{(target + months{1}) / day{1}};  // the month lacks the day
}

LocalDate DayOfLife(LocalDate birth, int n) { return birth + days{n - 1}; }

LocalDate MonthOfLifeFirst(LocalDate birth, int n) { return AddMonths(birth, n - 1); }

LocalDate MonthOfLifeLast(LocalDate birth, int n) { return AddMonths(birth, n) - days{1}; }

LocalDate SundayOnOrBefore(LocalDate date) {
  const weekday wd{date};
  return date - days{wd.c_encoding()};  // Sunday is 0
}

LocalDate EasterSunday(int y) {
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int monthOf = (h + l - 7 * m + 114) / 31;
  const int dayOf = (h + l - 7 * m + 114) % 31 + 1;
  return local_days{year{y} / month{static_cast<unsigned>(monthOf)} /
                    day{static_cast<unsigned>(dayOf)}};
}

bool IsFrenchPublicHoliday(LocalDate date) {
  const year_month_day ymd{date};
  const unsigned m = static_cast<unsigned>(ymd.month()), d = static_cast<unsigned>(ymd.day());
  static constexpr std::pair<unsigned, unsigned> kFixed[] = {{1, 1},  {5, 1},  {5, 8},   {7, 14},
                                                             {8, 15}, {11, 1}, {11, 11}, {12, 25}};
  for (const auto& [fm, fd] : kFixed) {
    if (m == fm && d == fd) return true;
  }
  const LocalDate easter = EasterSunday(static_cast<int>(ymd.year()));
  return date == easter + days{1} || date == easter + days{39} || date == easter + days{50};
}

LocalDate FrenchWorkingDaysEnd(LocalDate first, int count) {
  LocalDate day = first;
  int counted = 0;
  for (;;) {
    if (weekday{day} != Sunday && !IsFrenchPublicHoliday(day) && ++counted == count) return day;
    day += days{1};
  }
}

void EndAtBirth(std::vector<CareItem>& pregnancyItems, std::optional<LocalDate> birth) {
  if (!birth) return;
  std::erase_if(pregnancyItems, [&](const CareItem& item) { return item.from > *birth; });
  for (CareItem& item : pregnancyItems) item.to = std::min(item.to, *birth);
}

CareItem Item(const char* id, CareKind kind, LocalDate from, LocalDate to, const char* title,
              const char* why, const char* url, bool expected) {
  CareItem item;
  item.id = id;
  item.kind = kind;
  item.from = from;
  item.to = to;
  item.title = Tr(title);
  item.why = Tr(why);
  item.url = url;
  item.expected = expected;
  return item;
}

}  // namespace care

}  // namespace tovalin
