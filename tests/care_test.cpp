// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/care.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/care_done.hpp"
#include "core/date_format.hpp"
#include "core/text_file.hpp"
#include "temp_folder.hpp"

namespace tovalin {
namespace {

using namespace std::chrono;
using test::TempFolder;

LocalDate Day(const char* iso) {
  int y = 0;
  unsigned m = 0, d = 0;
  EXPECT_EQ(std::sscanf(iso, "%d-%u-%u", &y, &m, &d), 3) << iso;
  return local_days{year{y} / month{m} / day{d}};
}

std::string Iso(LocalDate date) {
  const year_month_day ymd{date};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::vector<CareItem> PathOf(const char* code, const char* due, const char* birth = "",
                             int children = 0) {
  const Country* country = FindCountry(code);
  EXPECT_NE(country, nullptr) << code;
  if (country == nullptr) return {};
  std::optional<LocalDate> born;
  if (*birth != '\0') born = Day(birth);
  return CarePath(*country, Day(due), born, children);
}

const CareItem* Find(const std::vector<CareItem>& items, const std::string& id) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const CareItem& i) { return i.id == id; });
  return found == items.end() ? nullptr : &*found;
}

TEST(CareDates, MonthsCarryAMissingDayIntoTheNextMonth) {
  const struct {
    const char* date;
    int months;
    const char* expected;
  } cases[] = {
      {"2025-01-15", 1, "2025-02-15"},  {"2025-01-31", 1, "2025-03-01"},
      {"2024-01-31", 1, "2024-03-01"},  {"2024-01-29", 1, "2024-02-29"},
      {"2025-01-29", 1, "2025-03-01"},  {"2024-02-29", 12, "2025-03-01"},
      {"2024-02-29", 48, "2028-02-29"}, {"2025-08-31", 1, "2025-10-01"},
      {"2025-12-31", 2, "2026-03-01"},  {"2025-11-30", 3, "2026-03-01"},
      {"2025-03-31", -1, "2025-03-01"}, {"2025-05-10", 0, "2025-05-10"},
      {"2025-12-15", 1, "2026-01-15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Iso(care::AddMonths(Day(c.date), c.months)), c.expected)
        << c.date << " + " << c.months;
  }
}

TEST(CareDates, DaysAndMonthsOfLife) {
  const struct {
    const char* birth;
    int month;
    const char* first;
    const char* last;
  } months[] = {
      {"2025-03-10", 1, "2025-03-10", "2025-04-09"},
      {"2025-03-10", 3, "2025-05-10", "2025-06-09"},
      {"2025-01-31", 1, "2025-01-31", "2025-02-28"},  // a shorter month ends on its last day
      {"2024-01-31", 1, "2024-01-31", "2024-02-29"},
      {"2025-01-31", 2, "2025-03-01", "2025-03-30"},
      {"2024-02-29", 12, "2025-01-29", "2025-02-28"},
      {"2025-12-31", 2, "2026-01-31", "2026-02-28"},
  };
  for (const auto& c : months) {
    EXPECT_EQ(Iso(care::MonthOfLifeFirst(Day(c.birth), c.month)), c.first)
        << c.birth << " month " << c.month;
    EXPECT_EQ(Iso(care::MonthOfLifeLast(Day(c.birth), c.month)), c.last)
        << c.birth << " month " << c.month;
  }
  // The months of life follow each other without a gap or an overlap.
  for (const char* birth : {"2024-01-31", "2024-02-29", "2025-01-30", "2025-08-31"}) {
    for (int n = 1; n < 30; ++n) {
      EXPECT_EQ(care::MonthOfLifeLast(Day(birth), n) + days{1},
                care::MonthOfLifeFirst(Day(birth), n + 1))
          << birth << " month " << n;
    }
  }
  EXPECT_EQ(Iso(care::DayOfLife(Day("2025-02-27"), 1)), "2025-02-27");
  EXPECT_EQ(Iso(care::DayOfLife(Day("2025-02-27"), 3)), "2025-03-01");
  EXPECT_EQ(Iso(care::DayOfLife(Day("2024-02-27"), 3)), "2024-02-29");
}

TEST(CareDates, SundayOnOrBefore) {
  const std::pair<const char*, const char*> cases[] = {
      {"2025-06-15", "2025-06-15"},  // a Sunday is its own
      {"2025-06-14", "2025-06-08"},  // Saturday
      {"2025-06-16", "2025-06-15"},  // Monday
      {"2024-02-29", "2024-02-25"},  // Thursday, a leap day
      {"2026-01-01", "2025-12-28"},  // across the year
  };
  for (const auto& [date, sunday] : cases) {
    EXPECT_EQ(Iso(care::SundayOnOrBefore(Day(date))), sunday) << date;
  }
}

TEST(CareDates, EasterSunday) {
  // Published Gregorian Easter dates.
  const std::pair<int, const char*> cases[] = {
      {1961, "1961-04-02"}, {2000, "2000-04-23"}, {2008, "2008-03-23"}, {2011, "2011-04-24"},
      {2019, "2019-04-21"}, {2024, "2024-03-31"}, {2025, "2025-04-20"}, {2026, "2026-04-05"},
      {2027, "2027-03-28"}, {2038, "2038-04-25"}, {2285, "2285-03-22"},
  };
  for (const auto& [y, easter] : cases) EXPECT_EQ(Iso(care::EasterSunday(y)), easter) << y;
}

TEST(CareDates, FrenchPublicHolidaysAndWorkingDays) {
  const std::pair<const char*, bool> holidays[] = {
      {"2025-01-01", true},  {"2025-04-21", true},  {"2025-05-01", true},
      {"2025-05-08", true},  {"2025-05-29", true},  {"2025-06-09", true},
      {"2025-07-14", true},  {"2025-08-15", true},  {"2025-11-01", true},
      {"2025-11-11", true},  {"2025-12-25", true},  {"2026-04-06", true},
      {"2026-05-14", true},  {"2026-05-25", true},  {"2025-04-20", false},
      {"2025-12-26", false}, {"2025-05-30", false}, {"2026-05-24", false},
  };
  for (const auto& [date, holiday] : holidays) {
    EXPECT_EQ(care::IsFrenchPublicHoliday(Day(date)), holiday) << date;
  }
  const struct {
    const char* first;
    int count;
    const char* last;
  } spans[] = {
      {"2025-05-05", 3, "2025-05-07"},  // Monday to Wednesday
      {"2025-05-03", 3, "2025-05-06"},  // a Saturday counts, the Sunday not
      {"2025-05-07", 3, "2025-05-10"},  // 8 May skipped
      {"2025-04-20", 3, "2025-04-24"},  // Easter Sunday and Monday skipped
      {"2025-12-24", 3, "2025-12-27"},  // Christmas skipped
      {"2025-06-08", 3, "2025-06-12"},  // Whit Sunday and Monday skipped
      {"2025-05-28", 1, "2025-05-28"},
  };
  for (const auto& s : spans) {
    EXPECT_EQ(Iso(care::FrenchWorkingDaysEnd(Day(s.first), s.count)), s.last) << s.first;
  }
}

// Every pack gives each id of its schedule, sorted, each with a window, texts
// and an official page.
TEST(CarePath, EveryPackGivesItsSchedule) {
  const std::map<std::string, std::set<std::string>> ids = {
      {"us",
       {"first-trimester-screening", "anatomy-scan", "glucose-screening", "tdap", "rsv-vaccine",
        "gbs-test", "fmla-notice", "visit-12", "visit-16", "visit-20", "visit-24", "visit-28",
        "visit-30", "visit-32", "visit-34", "visit-36", "visit-37", "visit-38", "visit-39",
        "visit-40", "visit-3-5-days", "visit-1-month", "visit-2-months", "visit-4-months",
        "visit-6-months", "visit-9-months", "visit-12-months"}},
      {"gb",
       {"booking", "dating-scan", "anomaly-scan", "whooping-cough", "rsv-vaccine",
        "appointment-16", "appointment-25", "appointment-28", "appointment-31", "appointment-34",
        "appointment-36", "appointment-38", "appointment-40", "appointment-41", "matb1",
        "smp-qualifying-week", "notify-employer", "leave-earliest", "leave-automatic",
        "leave-compulsory", "newborn-exam", "blood-spot", "six-week-check"}},
      {"de",
       {"ultraschall-1", "ultraschall-2", "ultraschall-3", "ogtt", "pertussis", "vorsorge-8",
        "vorsorge-12", "vorsorge-16", "vorsorge-20", "vorsorge-24", "vorsorge-28", "vorsorge-32",
        "vorsorge-34", "vorsorge-36", "vorsorge-38", "vorsorge-40", "mutterschutz-start",
        "mutterschutz-end", "elterngeld-apply", "u2", "u3", "u4", "u5", "u6"}},
      {"fr",
       {"declaration-grossesse", "echographie-1", "echographie-2", "echographie-3", "coqueluche",
        "examen-prenatal-4", "examen-prenatal-5", "examen-prenatal-6", "examen-prenatal-7",
        "examen-prenatal-8", "examen-prenatal-9", "conge-prenatal-start", "conge-postnatal-end",
        "conge-naissance", "conge-paternite-obligatoire", "conge-paternite-reste",
        "examen-8-jours", "examen-9-mois", "examen-24-mois"}},
      {"es",
       {"ecografia-1", "ecografia-2", "ecografia-3", "osullivan", "tosferina", "estreptococo-b",
        "permiso-earliest", "permiso-obligatorio", "permiso-resto", "prueba-talon"}},
      {"generic",
       {"contact-1", "contact-2", "contact-3", "contact-4", "contact-5", "contact-6",
        "contact-7", "contact-8"}},
  };
  ASSERT_EQ(ids.size(), Countries().size());
  for (const char* due : {"2024-02-29", "2025-01-31", "2025-06-15", "2025-12-31"}) {
    for (const auto& [code, expected] : ids) {
      const std::vector<CareItem> items = PathOf(code.c_str(), due);
      std::set<std::string> got;
      for (const CareItem& item : items) {
        EXPECT_TRUE(got.insert(item.id).second) << code << " twice: " << item.id;
        EXPECT_TRUE(IsCareId(item.id)) << item.id;
        EXPECT_LE(item.from, item.to) << code << " " << item.id << " due " << due;
        EXPECT_FALSE(item.title.empty()) << item.id;
        EXPECT_FALSE(item.why.empty()) << item.id;
        EXPECT_TRUE(item.url.starts_with("https://")) << item.id;
      }
      EXPECT_EQ(got, expected) << code << " due " << due;
      EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                                 [](const CareItem& a, const CareItem& b) {
                                   return std::tie(a.from, a.id) < std::tie(b.from, b.id);
                                 }))
          << code;
      // Leave rules belong to a country: the generic pack has none.
      if (code == "generic") {
        EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const CareItem& i) {
          return i.kind == CareKind::Leave;
        }));
      }
    }
  }
}

// The windows, from the due date and, once born, the date of birth: due
// dates across the year (a leap day, month ends, a Sunday in the UK) and
// births long before, shortly before, on and after the due date.
TEST(CarePath, WindowsFollowTheRules) {
  const struct {
    const char* code;
    const char* due;
    const char* birth;
    int children;
    const char* id;
    const char* from;
    const char* to;
  } cases[] = {
      {"gb", "2024-02-29", "", 0, "matb1", "2023-10-08", "2024-02-29"},
      {"gb", "2024-02-29", "", 0, "smp-qualifying-week", "2023-11-12", "2023-11-18"},
      {"gb", "2024-02-29", "", 0, "notify-employer", "2023-05-25", "2023-11-18"},
      {"gb", "2024-02-29", "", 0, "leave-earliest", "2023-12-10", "2023-12-10"},
      {"gb", "2024-02-29", "", 0, "leave-automatic", "2024-01-28", "2024-02-29"},
      {"gb", "2024-02-29", "", 0, "leave-compulsory", "2024-02-29", "2024-03-13"},
      {"gb", "2024-02-29", "", 0, "newborn-exam", "2024-02-29", "2024-03-03"},
      {"gb", "2024-02-29", "", 0, "blood-spot", "2024-03-05", "2024-03-08"},
      {"gb", "2024-02-29", "", 0, "six-week-check", "2024-04-11", "2024-04-25"},
      {"gb", "2024-02-29", "", 0, "dating-scan", "2023-08-12", "2023-09-01"},
      {"gb", "2024-02-29", "", 0, "anomaly-scan", "2023-09-28", "2023-10-18"},
      {"gb", "2024-02-29", "", 0, "whooping-cough", "2023-09-14", "2024-02-29"},
      {"gb", "2024-02-29", "", 0, "booking", "2023-05-25", "2023-08-03"},
      {"gb", "2025-06-15", "", 0, "matb1", "2025-01-26", "2025-06-15"},
      {"gb", "2025-06-15", "", 0, "smp-qualifying-week", "2025-03-02", "2025-03-08"},
      {"gb", "2025-06-15", "", 0, "notify-employer", "2024-09-08", "2025-03-08"},
      {"gb", "2025-06-15", "", 0, "leave-earliest", "2025-03-30", "2025-03-30"},
      {"gb", "2025-06-15", "", 0, "leave-automatic", "2025-05-18", "2025-06-15"},
      {"gb", "2025-06-15", "", 0, "leave-compulsory", "2025-06-15", "2025-06-28"},
      {"gb", "2025-06-15", "", 0, "newborn-exam", "2025-06-15", "2025-06-18"},
      {"gb", "2025-06-15", "", 0, "blood-spot", "2025-06-20", "2025-06-23"},
      {"gb", "2025-06-15", "", 0, "six-week-check", "2025-07-27", "2025-08-10"},
      {"gb", "2025-06-15", "", 0, "dating-scan", "2024-11-26", "2024-12-16"},
      {"gb", "2025-06-15", "", 0, "anomaly-scan", "2025-01-12", "2025-02-01"},
      {"gb", "2025-06-15", "", 0, "whooping-cough", "2024-12-29", "2025-06-15"},
      {"gb", "2025-06-15", "", 0, "booking", "2024-09-08", "2024-11-17"},
      {"gb", "2025-06-15", "2025-04-20", 0, "matb1", "2025-01-26", "2025-04-20"},
      {"gb", "2025-06-15", "2025-04-20", 0, "smp-qualifying-week", "2025-03-02", "2025-03-08"},
      {"gb", "2025-06-15", "2025-04-20", 0, "notify-employer", "2024-09-08", "2025-03-08"},
      {"gb", "2025-06-15", "2025-04-20", 0, "leave-earliest", "2025-03-30", "2025-03-30"},
      {"gb", "2025-06-15", "2025-04-20", 0, "leave-automatic", "2025-05-18", "2025-04-20"},
      {"gb", "2025-06-15", "2025-04-20", 0, "leave-compulsory", "2025-04-20", "2025-05-03"},
      {"gb", "2025-06-15", "2025-04-20", 0, "newborn-exam", "2025-04-20", "2025-04-23"},
      {"gb", "2025-06-15", "2025-04-20", 0, "blood-spot", "2025-04-25", "2025-04-28"},
      {"gb", "2025-06-15", "2025-04-20", 0, "six-week-check", "2025-06-01", "2025-06-15"},
      {"gb", "2025-06-15", "2025-06-15", 0, "matb1", "2025-01-26", "2025-06-15"},
      {"gb", "2025-06-15", "2025-06-15", 0, "smp-qualifying-week", "2025-03-02", "2025-03-08"},
      {"gb", "2025-06-15", "2025-06-15", 0, "notify-employer", "2024-09-08", "2025-03-08"},
      {"gb", "2025-06-15", "2025-06-15", 0, "leave-earliest", "2025-03-30", "2025-03-30"},
      {"gb", "2025-06-15", "2025-06-15", 0, "leave-automatic", "2025-05-18", "2025-06-15"},
      {"gb", "2025-06-15", "2025-06-15", 0, "leave-compulsory", "2025-06-15", "2025-06-28"},
      {"gb", "2025-06-15", "2025-06-15", 0, "newborn-exam", "2025-06-15", "2025-06-18"},
      {"gb", "2025-06-15", "2025-06-15", 0, "blood-spot", "2025-06-20", "2025-06-23"},
      {"gb", "2025-06-15", "2025-06-15", 0, "six-week-check", "2025-07-27", "2025-08-10"},
      {"gb", "2025-06-15", "2025-06-25", 0, "matb1", "2025-01-26", "2025-06-25"},
      {"gb", "2025-06-15", "2025-06-25", 0, "smp-qualifying-week", "2025-03-02", "2025-03-08"},
      {"gb", "2025-06-15", "2025-06-25", 0, "notify-employer", "2024-09-08", "2025-03-08"},
      {"gb", "2025-06-15", "2025-06-25", 0, "leave-earliest", "2025-03-30", "2025-03-30"},
      {"gb", "2025-06-15", "2025-06-25", 0, "leave-automatic", "2025-05-18", "2025-06-25"},
      {"gb", "2025-06-15", "2025-06-25", 0, "leave-compulsory", "2025-06-25", "2025-07-08"},
      {"gb", "2025-06-15", "2025-06-25", 0, "newborn-exam", "2025-06-25", "2025-06-28"},
      {"gb", "2025-06-15", "2025-06-25", 0, "blood-spot", "2025-06-30", "2025-07-03"},
      {"gb", "2025-06-15", "2025-06-25", 0, "six-week-check", "2025-08-06", "2025-08-20"},
      {"gb", "2025-12-31", "2025-12-20", 0, "matb1", "2025-08-10", "2025-12-20"},
      {"gb", "2025-12-31", "2025-12-20", 0, "smp-qualifying-week", "2025-09-14", "2025-09-20"},
      {"gb", "2025-12-31", "2025-12-20", 0, "notify-employer", "2025-03-26", "2025-09-20"},
      {"gb", "2025-12-31", "2025-12-20", 0, "leave-earliest", "2025-10-12", "2025-10-12"},
      {"gb", "2025-12-31", "2025-12-20", 0, "leave-automatic", "2025-11-30", "2025-12-20"},
      {"gb", "2025-12-31", "2025-12-20", 0, "leave-compulsory", "2025-12-20", "2026-01-02"},
      {"gb", "2025-12-31", "2025-12-20", 0, "newborn-exam", "2025-12-20", "2025-12-23"},
      {"gb", "2025-12-31", "2025-12-20", 0, "blood-spot", "2025-12-25", "2025-12-28"},
      {"gb", "2025-12-31", "2025-12-20", 0, "six-week-check", "2026-01-31", "2026-02-14"},
      {"de", "2025-06-15", "", 0, "mutterschutz-start", "2025-05-04", "2025-05-04"},
      {"de", "2025-06-15", "", 0, "mutterschutz-end", "2025-08-10", "2025-08-10"},
      {"de", "2025-06-15", "", 0, "elterngeld-apply", "2025-06-15", "2025-09-14"},
      {"de", "2025-06-15", "", 0, "u2", "2025-06-17", "2025-06-24"},
      {"de", "2025-06-15", "", 0, "u3", "2025-07-06", "2025-07-19"},
      {"de", "2025-06-15", "", 0, "u4", "2025-08-15", "2025-10-14"},
      {"de", "2025-06-15", "", 0, "u5", "2025-11-15", "2026-01-14"},
      {"de", "2025-06-15", "", 0, "u6", "2026-03-15", "2026-06-14"},
      {"de", "2025-06-15", "", 0, "ultraschall-1", "2024-11-03", "2024-11-30"},
      {"de", "2025-06-15", "", 0, "ultraschall-2", "2025-01-12", "2025-02-08"},
      {"de", "2025-06-15", "", 0, "ultraschall-3", "2025-03-23", "2025-04-19"},
      {"de", "2025-06-15", "", 0, "ogtt", "2025-02-23", "2025-03-22"},
      {"de", "2025-06-15", "", 0, "pertussis", "2025-03-23", "2025-06-15"},
      {"de", "2025-06-15", "2025-04-20", 0, "mutterschutz-start", "2025-05-04", "2025-05-04"},
      {"de", "2025-06-15", "2025-04-20", 0, "mutterschutz-end", "2025-07-27", "2025-07-27"},
      {"de", "2025-06-15", "2025-04-20", 0, "elterngeld-apply", "2025-04-20", "2025-07-19"},
      {"de", "2025-06-15", "2025-04-20", 0, "u2", "2025-04-22", "2025-04-29"},
      {"de", "2025-06-15", "2025-04-20", 0, "u3", "2025-05-11", "2025-05-24"},
      {"de", "2025-06-15", "2025-04-20", 0, "u4", "2025-06-20", "2025-08-19"},
      {"de", "2025-06-15", "2025-04-20", 0, "u5", "2025-09-20", "2025-11-19"},
      {"de", "2025-06-15", "2025-04-20", 0, "u6", "2026-01-20", "2026-04-19"},
      {"de", "2025-06-15", "2025-06-05", 0, "mutterschutz-start", "2025-05-04", "2025-05-04"},
      {"de", "2025-06-15", "2025-06-05", 0, "mutterschutz-end", "2025-08-10", "2025-08-10"},
      {"de", "2025-06-15", "2025-06-05", 0, "elterngeld-apply", "2025-06-05", "2025-09-04"},
      {"de", "2025-06-15", "2025-06-05", 0, "u2", "2025-06-07", "2025-06-14"},
      {"de", "2025-06-15", "2025-06-05", 0, "u3", "2025-06-26", "2025-07-09"},
      {"de", "2025-06-15", "2025-06-05", 0, "u4", "2025-08-05", "2025-10-04"},
      {"de", "2025-06-15", "2025-06-05", 0, "u5", "2025-11-05", "2026-01-04"},
      {"de", "2025-06-15", "2025-06-05", 0, "u6", "2026-03-05", "2026-06-04"},
      {"de", "2025-06-15", "2025-06-15", 0, "mutterschutz-start", "2025-05-04", "2025-05-04"},
      {"de", "2025-06-15", "2025-06-15", 0, "mutterschutz-end", "2025-08-10", "2025-08-10"},
      {"de", "2025-06-15", "2025-06-15", 0, "elterngeld-apply", "2025-06-15", "2025-09-14"},
      {"de", "2025-06-15", "2025-06-15", 0, "u2", "2025-06-17", "2025-06-24"},
      {"de", "2025-06-15", "2025-06-15", 0, "u3", "2025-07-06", "2025-07-19"},
      {"de", "2025-06-15", "2025-06-15", 0, "u4", "2025-08-15", "2025-10-14"},
      {"de", "2025-06-15", "2025-06-15", 0, "u5", "2025-11-15", "2026-01-14"},
      {"de", "2025-06-15", "2025-06-15", 0, "u6", "2026-03-15", "2026-06-14"},
      {"de", "2025-06-15", "2025-06-25", 0, "mutterschutz-start", "2025-05-04", "2025-05-04"},
      {"de", "2025-06-15", "2025-06-25", 0, "mutterschutz-end", "2025-08-20", "2025-08-20"},
      {"de", "2025-06-15", "2025-06-25", 0, "elterngeld-apply", "2025-06-25", "2025-09-24"},
      {"de", "2025-06-15", "2025-06-25", 0, "u2", "2025-06-27", "2025-07-04"},
      {"de", "2025-06-15", "2025-06-25", 0, "u3", "2025-07-16", "2025-07-29"},
      {"de", "2025-06-15", "2025-06-25", 0, "u4", "2025-08-25", "2025-10-24"},
      {"de", "2025-06-15", "2025-06-25", 0, "u5", "2025-11-25", "2026-01-24"},
      {"de", "2025-06-15", "2025-06-25", 0, "u6", "2026-03-25", "2026-06-24"},
      {"de", "2025-02-28", "2025-01-31", 0, "mutterschutz-start", "2025-01-17", "2025-01-17"},
      {"de", "2025-02-28", "2025-01-31", 0, "mutterschutz-end", "2025-04-25", "2025-04-25"},
      {"de", "2025-02-28", "2025-01-31", 0, "elterngeld-apply", "2025-01-31", "2025-04-30"},
      {"de", "2025-02-28", "2025-01-31", 0, "u2", "2025-02-02", "2025-02-09"},
      {"de", "2025-02-28", "2025-01-31", 0, "u3", "2025-02-21", "2025-03-06"},
      {"de", "2025-02-28", "2025-01-31", 0, "u4", "2025-03-31", "2025-05-30"},
      {"de", "2025-02-28", "2025-01-31", 0, "u5", "2025-07-01", "2025-08-30"},
      {"de", "2025-02-28", "2025-01-31", 0, "u6", "2025-10-31", "2026-01-30"},
      {"de", "2024-03-31", "2024-02-29", 0, "mutterschutz-start", "2024-02-18", "2024-02-18"},
      {"de", "2024-03-31", "2024-02-29", 0, "mutterschutz-end", "2024-05-26", "2024-05-26"},
      {"de", "2024-03-31", "2024-02-29", 0, "elterngeld-apply", "2024-02-29", "2024-05-28"},
      {"de", "2024-03-31", "2024-02-29", 0, "u2", "2024-03-02", "2024-03-09"},
      {"de", "2024-03-31", "2024-02-29", 0, "u3", "2024-03-21", "2024-04-03"},
      {"de", "2024-03-31", "2024-02-29", 0, "u4", "2024-04-29", "2024-06-28"},
      {"de", "2024-03-31", "2024-02-29", 0, "u5", "2024-07-29", "2024-09-28"},
      {"de", "2024-03-31", "2024-02-29", 0, "u6", "2024-11-29", "2025-02-28"},
      {"fr", "2025-06-15", "", 0, "conge-prenatal-start", "2025-05-04", "2025-05-04"},
      {"fr", "2025-06-15", "", 0, "conge-postnatal-end", "2025-08-23", "2025-08-23"},
      {"fr", "2025-06-15", "", 0, "conge-naissance", "2025-06-15", "2025-06-18"},
      {"fr", "2025-06-15", "", 0, "conge-paternite-obligatoire", "2025-06-19", "2025-06-22"},
      {"fr", "2025-06-15", "", 0, "examen-8-jours", "2025-06-15", "2025-06-23"},
      {"fr", "2025-06-15", "", 0, "examen-9-mois", "2026-02-15", "2026-03-14"},
      {"fr", "2025-06-15", "", 0, "examen-24-mois", "2027-05-15", "2027-07-14"},
      {"fr", "2025-06-15", "", 0, "declaration-grossesse", "2024-09-01", "2024-12-07"},
      {"fr", "2025-06-15", "", 0, "echographie-1", "2024-11-17", "2024-12-07"},
      {"fr", "2025-06-15", "", 0, "echographie-2", "2025-01-19", "2025-02-22"},
      {"fr", "2025-06-15", "", 0, "echographie-3", "2025-03-30", "2025-05-03"},
      {"fr", "2025-06-15", "", 0, "coqueluche", "2025-01-19", "2025-05-11"},
      {"fr", "2025-06-15", "", 2, "conge-prenatal-start", "2025-04-20", "2025-04-20"},
      {"fr", "2025-06-15", "", 2, "conge-postnatal-end", "2025-10-18", "2025-10-18"},
      {"fr", "2025-06-15", "", 2, "conge-naissance", "2025-06-15", "2025-06-18"},
      {"fr", "2025-06-15", "", 2, "conge-paternite-obligatoire", "2025-06-19", "2025-06-22"},
      {"fr", "2025-06-15", "", 2, "examen-8-jours", "2025-06-15", "2025-06-23"},
      {"fr", "2025-06-15", "", 2, "examen-9-mois", "2026-02-15", "2026-03-14"},
      {"fr", "2025-06-15", "", 2, "examen-24-mois", "2027-05-15", "2027-07-14"},
      {"fr", "2025-06-15", "2025-04-20", 0, "conge-prenatal-start", "2025-05-04", "2025-05-04"},
      {"fr", "2025-06-15", "2025-04-20", 0, "conge-postnatal-end", "2025-08-09", "2025-08-09"},
      {"fr", "2025-06-15", "2025-04-20", 0, "conge-naissance", "2025-04-20", "2025-04-24"},
      {"fr", "2025-06-15", "2025-04-20", 0, "conge-paternite-obligatoire", "2025-04-25", "2025-04-28"},
      {"fr", "2025-06-15", "2025-04-20", 0, "examen-8-jours", "2025-04-20", "2025-04-28"},
      {"fr", "2025-06-15", "2025-04-20", 0, "examen-9-mois", "2025-12-20", "2026-01-19"},
      {"fr", "2025-06-15", "2025-04-20", 0, "examen-24-mois", "2027-03-20", "2027-05-19"},
      {"fr", "2025-06-15", "2025-04-20", 2, "conge-prenatal-start", "2025-04-20", "2025-04-20"},
      {"fr", "2025-06-15", "2025-04-20", 2, "conge-postnatal-end", "2025-10-18", "2025-10-18"},
      {"fr", "2025-06-15", "2025-04-20", 2, "conge-naissance", "2025-04-20", "2025-04-24"},
      {"fr", "2025-06-15", "2025-04-20", 2, "conge-paternite-obligatoire", "2025-04-25", "2025-04-28"},
      {"fr", "2025-06-15", "2025-04-20", 2, "examen-8-jours", "2025-04-20", "2025-04-28"},
      {"fr", "2025-06-15", "2025-04-20", 2, "examen-9-mois", "2025-12-20", "2026-01-19"},
      {"fr", "2025-06-15", "2025-04-20", 2, "examen-24-mois", "2027-03-20", "2027-05-19"},
      {"fr", "2025-06-15", "2025-05-20", 0, "conge-prenatal-start", "2025-05-04", "2025-05-04"},
      {"fr", "2025-06-15", "2025-05-20", 0, "conge-postnatal-end", "2025-08-23", "2025-08-23"},
      {"fr", "2025-06-15", "2025-05-20", 0, "conge-naissance", "2025-05-20", "2025-05-22"},
      {"fr", "2025-06-15", "2025-05-20", 0, "conge-paternite-obligatoire", "2025-05-23", "2025-05-26"},
      {"fr", "2025-06-15", "2025-05-20", 0, "examen-8-jours", "2025-05-20", "2025-05-28"},
      {"fr", "2025-06-15", "2025-05-20", 0, "examen-9-mois", "2026-01-20", "2026-02-19"},
      {"fr", "2025-06-15", "2025-05-20", 0, "examen-24-mois", "2027-04-20", "2027-06-19"},
      {"fr", "2025-06-15", "2025-06-15", 1, "conge-prenatal-start", "2025-05-04", "2025-05-04"},
      {"fr", "2025-06-15", "2025-06-15", 1, "conge-postnatal-end", "2025-08-23", "2025-08-23"},
      {"fr", "2025-06-15", "2025-06-15", 1, "conge-naissance", "2025-06-15", "2025-06-18"},
      {"fr", "2025-06-15", "2025-06-15", 1, "conge-paternite-obligatoire", "2025-06-19", "2025-06-22"},
      {"fr", "2025-06-15", "2025-06-15", 1, "examen-8-jours", "2025-06-15", "2025-06-23"},
      {"fr", "2025-06-15", "2025-06-15", 1, "examen-9-mois", "2026-02-15", "2026-03-14"},
      {"fr", "2025-06-15", "2025-06-15", 1, "examen-24-mois", "2027-05-15", "2027-07-14"},
      {"fr", "2025-06-15", "2025-06-25", 3, "conge-prenatal-start", "2025-04-20", "2025-04-20"},
      {"fr", "2025-06-15", "2025-06-25", 3, "conge-postnatal-end", "2025-10-28", "2025-10-28"},
      {"fr", "2025-06-15", "2025-06-25", 3, "conge-naissance", "2025-06-25", "2025-06-27"},
      {"fr", "2025-06-15", "2025-06-25", 3, "conge-paternite-obligatoire", "2025-06-28", "2025-07-01"},
      {"fr", "2025-06-15", "2025-06-25", 3, "examen-8-jours", "2025-06-25", "2025-07-03"},
      {"fr", "2025-06-15", "2025-06-25", 3, "examen-9-mois", "2026-02-25", "2026-03-24"},
      {"fr", "2025-06-15", "2025-06-25", 3, "examen-24-mois", "2027-05-25", "2027-07-24"},
      {"fr", "2025-05-06", "2025-05-07", 0, "conge-prenatal-start", "2025-03-25", "2025-03-25"},
      {"fr", "2025-05-06", "2025-05-07", 0, "conge-postnatal-end", "2025-07-15", "2025-07-15"},
      {"fr", "2025-05-06", "2025-05-07", 0, "conge-naissance", "2025-05-07", "2025-05-10"},
      {"fr", "2025-05-06", "2025-05-07", 0, "conge-paternite-obligatoire", "2025-05-11", "2025-05-14"},
      {"fr", "2025-05-06", "2025-05-07", 0, "examen-8-jours", "2025-05-07", "2025-05-15"},
      {"fr", "2025-05-06", "2025-05-07", 0, "examen-9-mois", "2026-01-07", "2026-02-06"},
      {"fr", "2025-05-06", "2025-05-07", 0, "examen-24-mois", "2027-04-07", "2027-06-06"},
      {"fr", "2025-12-22", "2025-12-24", 0, "conge-prenatal-start", "2025-11-10", "2025-11-10"},
      {"fr", "2025-12-22", "2025-12-24", 0, "conge-postnatal-end", "2026-03-03", "2026-03-03"},
      {"fr", "2025-12-22", "2025-12-24", 0, "conge-naissance", "2025-12-24", "2025-12-27"},
      {"fr", "2025-12-22", "2025-12-24", 0, "conge-paternite-obligatoire", "2025-12-28", "2025-12-31"},
      {"fr", "2025-12-22", "2025-12-24", 0, "examen-8-jours", "2025-12-24", "2026-01-01"},
      {"fr", "2025-12-22", "2025-12-24", 0, "examen-9-mois", "2026-08-24", "2026-09-23"},
      {"fr", "2025-12-22", "2025-12-24", 0, "examen-24-mois", "2027-11-24", "2028-01-23"},
      {"es", "2024-02-29", "", 0, "permiso-earliest", "2024-02-01", "2024-02-01"},
      {"es", "2024-02-29", "", 0, "permiso-obligatorio", "2024-02-29", "2024-04-10"},
      {"es", "2024-02-29", "", 0, "permiso-resto", "2024-04-11", "2025-02-28"},
      {"es", "2024-02-29", "", 0, "ecografia-1", "2023-08-10", "2023-08-30"},
      {"es", "2024-02-29", "", 0, "ecografia-2", "2023-09-28", "2023-11-01"},
      {"es", "2024-02-29", "", 0, "ecografia-3", "2024-01-04", "2024-02-07"},
      {"es", "2024-02-29", "", 0, "osullivan", "2023-11-09", "2023-12-07"},
      {"es", "2024-02-29", "", 0, "estreptococo-b", "2024-01-25", "2024-02-14"},
      {"es", "2024-02-29", "", 0, "tosferina", "2023-11-30", "2024-02-29"},
      {"es", "2025-06-15", "2025-04-20", 0, "permiso-earliest", "2025-05-18", "2025-05-18"},
      {"es", "2025-06-15", "2025-04-20", 0, "permiso-obligatorio", "2025-04-20", "2025-05-31"},
      {"es", "2025-06-15", "2025-04-20", 0, "permiso-resto", "2025-06-01", "2026-04-19"},
      {"es", "2025-06-15", "2025-06-25", 0, "permiso-earliest", "2025-05-18", "2025-05-18"},
      {"es", "2025-06-15", "2025-06-25", 0, "permiso-obligatorio", "2025-06-25", "2025-08-05"},
      {"es", "2025-06-15", "2025-06-25", 0, "permiso-resto", "2025-08-06", "2026-06-24"},
      {"es", "2024-03-20", "2024-02-29", 0, "permiso-earliest", "2024-02-21", "2024-02-21"},
      {"es", "2024-03-20", "2024-02-29", 0, "permiso-obligatorio", "2024-02-29", "2024-04-10"},
      {"es", "2024-03-20", "2024-02-29", 0, "permiso-resto", "2024-04-11", "2025-02-28"},
      {"us", "2025-01-31", "", 0, "visit-3-5-days", "2025-02-03", "2025-02-05"},
      {"us", "2025-01-31", "", 0, "visit-1-month", "2025-03-01", "2025-03-30"},
      {"us", "2025-01-31", "", 0, "visit-2-months", "2025-03-31", "2025-04-30"},
      {"us", "2025-01-31", "", 0, "visit-4-months", "2025-05-31", "2025-06-30"},
      {"us", "2025-01-31", "", 0, "visit-6-months", "2025-07-31", "2025-08-30"},
      {"us", "2025-01-31", "", 0, "visit-9-months", "2025-10-31", "2025-11-30"},
      {"us", "2025-01-31", "", 0, "visit-12-months", "2026-01-31", "2026-02-28"},
      {"us", "2025-01-31", "", 0, "first-trimester-screening", "2024-07-05", "2024-08-01"},
      {"us", "2025-01-31", "", 0, "anatomy-scan", "2024-08-30", "2024-10-03"},
      {"us", "2025-01-31", "", 0, "glucose-screening", "2024-10-11", "2024-11-08"},
      {"us", "2025-01-31", "", 0, "tdap", "2024-11-01", "2025-01-09"},
      {"us", "2025-01-31", "", 0, "rsv-vaccine", "2024-12-06", "2025-01-09"},
      {"us", "2025-01-31", "", 0, "gbs-test", "2025-01-03", "2025-01-16"},
      {"us", "2025-01-31", "", 0, "fmla-notice", "2024-04-26", "2025-01-01"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-3-5-days", "2025-06-23", "2025-06-25"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-1-month", "2025-07-20", "2025-08-19"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-2-months", "2025-08-20", "2025-09-19"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-4-months", "2025-10-20", "2025-11-19"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-6-months", "2025-12-20", "2026-01-19"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-9-months", "2026-03-20", "2026-04-19"},
      {"us", "2025-06-15", "2025-06-20", 0, "visit-12-months", "2026-06-20", "2026-07-19"},
      {"generic", "2024-02-29", "", 0, "contact-1", "2023-05-25", "2023-08-17"},
      {"generic", "2024-02-29", "", 0, "contact-2", "2023-10-12", "2023-10-18"},
      {"generic", "2024-02-29", "", 0, "contact-3", "2023-11-23", "2023-11-29"},
      {"generic", "2024-02-29", "", 0, "contact-4", "2023-12-21", "2023-12-27"},
      {"generic", "2024-02-29", "", 0, "contact-5", "2024-01-18", "2024-01-24"},
      {"generic", "2024-02-29", "", 0, "contact-6", "2024-02-01", "2024-02-07"},
      {"generic", "2024-02-29", "", 0, "contact-7", "2024-02-15", "2024-02-21"},
      {"generic", "2024-02-29", "", 0, "contact-8", "2024-02-29", "2024-03-06"},
  };
  for (const auto& c : cases) {
    const std::vector<CareItem> items = PathOf(c.code, c.due, c.birth, c.children);
    const CareItem* item = Find(items, c.id);
    ASSERT_NE(item, nullptr) << c.code << " " << c.id << " due " << c.due << " born " << c.birth;
    EXPECT_EQ(Iso(item->from), c.from)
        << c.code << " " << c.id << " due " << c.due << " born " << c.birth << " children "
        << c.children;
    EXPECT_EQ(Iso(item->to), c.to) << c.code << " " << c.id << " due " << c.due << " born "
                                   << c.birth << " children " << c.children;
  }
}

TEST(CarePath, BeforeTheBirthItemsAfterItAreExpected) {
  for (const Country* country : Countries()) {
    const LocalDate due = Day("2025-06-15");
    for (const CareItem& item : CarePath(*country, due, std::nullopt)) {
      // The baby's check-ups are counted from the due date as the birth.
      if (item.kind == CareKind::Checkup) {
        EXPECT_TRUE(item.expected) << country->code << " " << item.id;
      }
    }
    for (const CareItem& item : CarePath(*country, due, Day("2025-06-10"))) {
      EXPECT_FALSE(item.expected) << country->code << " " << item.id;
    }
  }
}

TEST(CarePath, ABirthEndsThePregnancysItems) {
  // Born at 30+0 weeks: no later scan or test, and what was running ends.
  const std::vector<CareItem> items = PathOf("us", "2025-06-15", "2025-04-06");
  for (const char* gone : {"gbs-test", "rsv-vaccine", "visit-32", "visit-40"}) {
    EXPECT_EQ(Find(items, gone), nullptr) << gone;
  }
  ASSERT_NE(Find(items, "tdap"), nullptr);
  EXPECT_EQ(Iso(Find(items, "tdap")->to), "2025-04-06");
  ASSERT_NE(Find(items, "visit-3-5-days"), nullptr);
  EXPECT_EQ(Iso(Find(items, "visit-3-5-days")->from), "2025-04-09");
}

TEST(CarePath, ABirthThatIsNoneOfThisPregnancyIsLeftOut) {
  // Before the start, or past 44 weeks: worked out as if not born.
  for (const char* birth : {"2024-09-07", "2025-07-14", "2030-01-01"}) {
    const std::vector<CareItem> items = PathOf("de", "2025-06-15", birth);
    ASSERT_NE(Find(items, "mutterschutz-end"), nullptr);
    EXPECT_EQ(Iso(Find(items, "mutterschutz-end")->from), "2025-08-10") << birth;
    ASSERT_NE(Find(items, "u2"), nullptr);
    EXPECT_TRUE(Find(items, "u2")->expected) << birth;
  }
}

TEST(CarePath, FirstBabyAppointmentsInTheUk) {
  for (const auto& [children, shown] : {std::pair{0, true}, std::pair{1, false}}) {
    const std::vector<CareItem> items = PathOf("gb", "2025-06-15", "", children);
    for (const char* id : {"appointment-25", "appointment-31", "appointment-40"}) {
      EXPECT_EQ(Find(items, id) != nullptr, shown) << id << " children " << children;
    }
    EXPECT_NE(Find(items, "appointment-28"), nullptr);
  }
}

TEST(CareWords, KindsAndStatuses) {
  const std::pair<CareKind, const char*> kinds[] = {
      {CareKind::Screening, "screening"}, {CareKind::Appointment, "appointment"},
      {CareKind::Vaccination, "vaccination"}, {CareKind::Deadline, "deadline"},
      {CareKind::Leave, "leave"}, {CareKind::Checkup, "checkup"}};
  for (const auto& [kind, word] : kinds) {
    EXPECT_EQ(CareKindWord(kind), word);
    EXPECT_EQ(CareKindOfWord(word), kind);
  }
  EXPECT_EQ(CareKindOfWord("Screening"), std::nullopt);
  EXPECT_EQ(CareKindOfWord(""), std::nullopt);
  EXPECT_EQ(CareStatusWord(CareStatus::Past), "past");
  EXPECT_EQ(CareStatusWord(CareStatus::Now), "now");
  EXPECT_EQ(CareStatusWord(CareStatus::Next), "next");
  EXPECT_EQ(CareStatusWord(CareStatus::Later), "later");
}

TEST(CareNext, RunningFirstThenTheNextToBegin) {
  auto item = [](const char* id, const char* from, const char* to) {
    CareItem i;
    i.id = id;
    i.from = Day(from);
    i.to = Day(to);
    return i;
  };
  const std::vector<CareItem> items = {
      item("long", "2025-01-01", "2025-12-31"), item("scan", "2025-03-01", "2025-03-14"),
      item("test", "2025-03-10", "2025-03-20"), item("late", "2025-04-01", "2025-04-01"),
      item("later", "2025-05-01", "2025-05-05")};
  const struct {
    const char* today;
    std::optional<std::size_t> next;
  } cases[] = {
      {"2024-12-31", 0},  // nothing runs: the first to begin
      {"2025-02-01", 0},  // only the long one runs
      {"2025-03-05", 1},  // the scan ends before the long one
      {"2025-03-12", 1},  // both short ones run: the one ending first
      {"2025-03-15", 2},  {"2025-03-21", 0},
      {"2026-01-01", std::nullopt},  // all over
  };
  for (const auto& c : cases) EXPECT_EQ(NextCareItem(items, Day(c.today)), c.next) << c.today;
  EXPECT_EQ(NextCareItem({}, Day("2025-01-01")), std::nullopt);
}

TEST(CareDone, FileTextsReadBackOrAreRefused) {
  EXPECT_EQ(FormatCareDone({"u2", "anomaly-scan"}), "anomaly-scan\nu2\n");
  const struct {
    const char* bytes;
    std::optional<std::set<std::string>> ids;
  } cases[] = {
      {"", std::set<std::string>{}},
      {"u2\n", std::set<std::string>{"u2"}},
      {"u2", std::set<std::string>{"u2"}},
      {"u2\r\nanomaly-scan\r\n", std::set<std::string>{"u2", "anomaly-scan"}},
      {"u2\n\nu2\n", std::set<std::string>{"u2"}},
      {"U2\n", std::nullopt},
      {"u2 \n", std::nullopt},
      {"-u2\n", std::nullopt},
      {"anomaly scan\n", std::nullopt},
      {"\xff\xfe\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCareDone(c.bytes), c.ids) << c.bytes;
  EXPECT_EQ(ParseCareDone(std::string("u2\n\0\n", 5)), std::nullopt);
  EXPECT_EQ(ParseCareDone(std::string(65, 'a')), std::nullopt);
}

TEST(CareDone, SavedPrivatelyAndReadBack) {
  TempFolder temp;
  const std::filesystem::path data = temp.path() / "data";
  CareDone done = ReadCareDone(data);
  EXPECT_TRUE(done.writable);
  EXPECT_TRUE(done.ids.empty());
  done.ids = {"u2", "anomaly-scan"};
  std::string error;
  ASSERT_TRUE(SaveCareDone(data, done, &error)) << error;
  const auto perms = std::filesystem::status(data / kCareDoneFileName).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
  const CareDone again = ReadCareDone(data);
  EXPECT_TRUE(again.writable);
  EXPECT_EQ(again.ids, done.ids);
  // An id that is none is not written.
  done.ids.insert("no\nid");
  EXPECT_FALSE(SaveCareDone(data, done, &error));
  EXPECT_EQ(ReadCareDone(data).ids, again.ids);
}

TEST(CareDone, ADamagedFileIsReportedAndKept) {
  TempFolder temp;
  const std::filesystem::path file = temp.path() / kCareDoneFileName;
  const std::string damaged = "u2\nthis is not ours\n";
  ASSERT_TRUE(WriteFileAtomically(file, damaged));
  CareDone done = ReadCareDone(temp.path());
  EXPECT_FALSE(done.writable);
  EXPECT_NE(done.problem.find(file.string()), std::string::npos) << done.problem;
  done.ids = {"u3"};
  std::string error;
  EXPECT_FALSE(SaveCareDone(temp.path(), done, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadSmallFile(file, 1024).bytes, damaged);

  // A folder where the file belongs is never written over either.
  TempFolder other;
  std::filesystem::create_directory(other.path() / kCareDoneFileName);
  const CareDone folder = ReadCareDone(other.path());
  EXPECT_FALSE(folder.writable);
  EXPECT_FALSE(folder.problem.empty());
  EXPECT_FALSE(SaveCareDone(other.path(), folder));
  EXPECT_TRUE(std::filesystem::is_directory(other.path() / kCareDoneFileName));
}

}  // namespace
}  // namespace tovalin
