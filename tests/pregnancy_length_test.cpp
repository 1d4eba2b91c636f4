// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The due date at 40 or at 41 weeks: which one the region and the settings
// choose, and everything counted from the start of the pregnancy at both.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/calendar_export.hpp"
#include "core/command_line.hpp"
#include "core/due_date_calculator.hpp"
#include "core/milestones.hpp"
#include "core/pregnancy_length.hpp"
#include "core/snapshot.hpp"
#include "core/status.hpp"
#include "temp_folder.hpp"

namespace tovalin {
namespace {

constexpr auto k40 = PregnancyLength::Weeks40;
constexpr auto k41 = PregnancyLength::Weeks41;

LocalDate D(int y, unsigned m, unsigned d) {
  return LocalDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

TEST(PregnancyLength, FromTheLocalesTerritory) {
  const std::pair<const char*, PregnancyLength> cases[] = {
      {"fr_FR.UTF-8", k41},  {"fr_FR", k41},       {"fr_FR@euro", k41},  {"fr_FR.utf8", k41},
      {"br_FR.UTF-8", k41},  // another language spoken in France
      {"fr_BE.UTF-8", k40},  {"fr_CH.UTF-8", k40}, {"fr_CA.UTF-8", k40}, {"fr_LU.UTF-8", k40},
      {"fr", k40},           {"de_DE.UTF-8", k40}, {"es_ES.UTF-8", k40}, {"en_US.UTF-8", k40},
      {"en_GB.UTF-8", k40},  {"C.UTF-8", k40},     {"POSIX", k40},       {"", k40},
      {"fr_FRA.UTF-8", k40},  // not a territory code
  };
  for (const auto& [locale, length] : cases) {
    EXPECT_EQ(LengthForLocale(locale), length) << locale;
  }
}

TEST(PregnancyLength, TheRegionsLocaleIsLcAllThenLcTimeThenLang) {
  EXPECT_EQ(RegionLocale("de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"), "de_DE.UTF-8");
  EXPECT_EQ(RegionLocale(nullptr, "fr_FR.UTF-8", "en_US.UTF-8"), "fr_FR.UTF-8");
  EXPECT_EQ(RegionLocale("", "", "fr_FR.UTF-8"), "fr_FR.UTF-8");
  EXPECT_EQ(RegionLocale(nullptr, nullptr, nullptr), "");
}

TEST(PregnancyLength, TheSavedChoiceAsTheWindowWritesIt) {
  const test::TempFolder folder;
  const std::filesystem::path file = SettingsFile(folder.path());
  EXPECT_EQ(SavedPregnancyLength(file), std::nullopt);  // no file yet
  std::filesystem::create_directories(file.parent_path());
  const std::pair<const char*, std::optional<PregnancyLength>> cases[] = {
      {"[General]\ndue_date_weeks=41\ntray=false\n", k41},
      {"[General]\r\ntray=true\r\ndue_date_weeks=40\r\n", k40},
      {"[general]\ndue_date_weeks = 41\n", k41},  // a file written by hand
      {"due_date_weeks=41\n", k41},               // before any section
      {"[General]\ndue_date_weeks=\"41\"\n", k41},
      {"[General]\ntray=true\n", std::nullopt},
      {"[General]\ndue_date_weeks=42\n", std::nullopt},
      {"[General]\ndue_date_weeks=4\n", std::nullopt},
      {"[General]\nnot_due_date_weeks=41\n", std::nullopt},
      {"[Other]\ndue_date_weeks=41\n", std::nullopt},  // another group's key
      {"", std::nullopt},
  };
  for (const auto& [text, length] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(SavedPregnancyLength(file), length) << text;
  }
  // Something that is not a file is not read.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(SavedPregnancyLength(file), std::nullopt);
}

// At 41 weeks a due date D is the pregnancy that 40 weeks date D - 7: the
// same start, the same weeks and days; only the time left and the progress
// (over 287 days) count to D itself.
TEST(PregnancyLength, BothCountsAcrossTheWeeksEdges) {
  struct Case {
    const char* what;
    PregnancyLength length;
    LocalDateTime now;
    int week;
    int weeks, days;  // gestational age; weeks -1: none
    int trimester;
    Phase phase;
    std::optional<double> percentage;
  };
  // Due on Sunday 06/15/2025: the start is 09/08/2024 at 40 weeks, Sunday
  // 09/01/2024 at 41.
  const Case cases[] = {
      {"41: the day before the start", k41, MakeLocal(2024, 8, 31, 23, 59, 59), -1, -1, 0, 0,
       Phase::Upcoming, std::nullopt},
      {"41: the start", k41, MakeLocal(2024, 9, 1), 0, 0, 0, 1, Phase::Pregnant, 0.0},
      {"40: the same day, a week before its start", k40, MakeLocal(2024, 9, 1), -1, -1, 0, 0,
       Phase::Upcoming, std::nullopt},
      {"41: the first Sunday after the start", k41, MakeLocal(2024, 9, 8), 1, 1, 0, 1,
       Phase::Pregnant, 700.0 / 287.0},
      {"40: its start", k40, MakeLocal(2024, 9, 8), 0, 0, 0, 1, Phase::Pregnant, 0.0},
      {"41: 13+6", k41, MakeLocal(2024, 12, 7, 12), 13, 13, 6, 1, Phase::Pregnant, std::nullopt},
      {"41: 14+0, second trimester", k41, MakeLocal(2024, 12, 8), 14, 14, 0, 2, Phase::Pregnant,
       9800.0 / 287.0},
      {"40: 13+0 that day", k40, MakeLocal(2024, 12, 8), 13, 13, 0, 1, Phase::Pregnant,
       9100.0 / 280.0},
      {"41: 28+0, third trimester", k41, MakeLocal(2025, 3, 16), 28, 28, 0, 3, Phase::Pregnant,
       19600.0 / 287.0},
      {"41: 39+6", k41, MakeLocal(2025, 6, 7, 23), 39, 39, 6, 3, Phase::Pregnant, std::nullopt},
      {"41: 40+0, a week before the due date", k41, MakeLocal(2025, 6, 8), 40, 40, 0, 3,
       Phase::Pregnant, 28000.0 / 287.0},
      {"40: 39+0 that day", k40, MakeLocal(2025, 6, 8), 39, 39, 0, 3, Phase::Pregnant,
       27300.0 / 280.0},
      {"41: 41+0, the due date", k41, MakeLocal(2025, 6, 15), 41, 41, 0, 3, Phase::Due, 100.0},
      {"40: 40+0, the due date", k40, MakeLocal(2025, 6, 15), 40, 40, 0, 3, Phase::Due, 100.0},
      {"41: a day after", k41, MakeLocal(2025, 6, 16), 41, 41, 1, 3, Phase::Due, std::nullopt},
  };
  const DueDate due = ParseDueDate("06/15/2025");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Snapshot s = TakeSnapshot(due, c.now, c.length);
    EXPECT_EQ(s.week, c.week);
    if (c.weeks < 0) {
      EXPECT_FALSE(s.age);
    } else {
      ASSERT_TRUE(s.age);
      EXPECT_EQ(s.age->weeks, c.weeks);
      EXPECT_EQ(s.age->days, c.days);
      EXPECT_EQ(s.trimester, c.trimester);
    }
    EXPECT_EQ(s.phase, c.phase);
    // The time left counts to the date typed, whatever the length.
    EXPECT_EQ(s.tick.left[0], (DateOf(*due) - DateOf(c.now)).count());
    if (c.percentage) {
      ASSERT_TRUE(s.percentage());
      EXPECT_NEAR(*s.percentage(), *c.percentage, 1e-6);
    }
  }
}

TEST(PregnancyLength, At41WeeksTheDueDateIsThe40WeekDateAWeekEarlier) {
  for (const char* due : {"06/15/2025", "06/18/2025", "03/01/2024"}) {
    const LocalDate date = DateOf(*ParseDueDate(due));
    const DueDate earlier = LocalDateTime{date - std::chrono::days{7}};
    for (int day = -300; day <= 20; ++day) {
      const LocalDateTime now =
          LocalDateTime{date + std::chrono::days{day}} + std::chrono::hours{9};
      const Snapshot at41 = TakeSnapshot(ParseDueDate(due), now, k41);
      const Snapshot at40 = TakeSnapshot(earlier, now, k40);
      SCOPED_TRACE(std::string(due) + " day " + std::to_string(day));
      EXPECT_EQ(at41.week, at40.week);
      EXPECT_EQ(at41.age.has_value(), at40.age.has_value());
      if (at41.age && at40.age) {
        EXPECT_EQ(at41.age->totalDays(), at40.age->totalDays());
      }
      EXPECT_EQ(at41.trimester, at40.trimester);
      EXPECT_EQ(at41.tick.passed, at40.tick.passed);
    }
  }
}

TEST(PregnancyLength, TheStatusSaysWhereTheCountStarts) {
  const auto status = ComputeStatus("06/15/2025", MakeLocal(2024, 8, 30), std::nullopt, k41);
  ASSERT_TRUE(status);
  EXPECT_EQ(StatusLine(*status), "starts in 2 days \xC2\xB7 289 days to go");
  EXPECT_NE(StatusTooltip(*status).find("The pregnancy begins 09/01/2024"), std::string::npos);
  const std::string json = StatusJson(*status);
  EXPECT_NE(json.find("\"due_week\": 41"), std::string::npos) << json;
  EXPECT_NE(
      StatusJson(*ComputeStatus("06/15/2025", MakeLocal(2024, 8, 30))).find("\"due_week\": 40"),
      std::string::npos);
}

TEST(PregnancyLength, TheCalculatorsRulesAWeekLaterAt41) {
  struct Case {
    const char* spec;
    const char* at40;
    const char* at41;
  };
  const Case cases[] = {
      {"lmp=2024-09-08", "06/15/2025", "06/22/2025"},
      {"lmp=2024-09-08,cycle=35", "06/22/2025", "06/29/2025"},
      {"conception=2024-09-22", "06/15/2025", "06/22/2025"},
      {"ivf3=2024-09-25", "06/15/2025", "06/22/2025"},
      {"ivf5=2024-09-27", "06/15/2025", "06/22/2025"},
      {"scan=2024-12-01,12w0d", "06/15/2025", "06/22/2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    std::string error;
    const auto input = ParseDatingSpec(c.spec, &error);
    ASSERT_TRUE(input) << error;
    EXPECT_EQ(UsDateText(CalculateDueDate(*input).due.value()), c.at40);
    EXPECT_EQ(UsDateText(CalculateDueDate(*input, k40).due.value()), c.at40);
    EXPECT_EQ(UsDateText(CalculateDueDate(*input, k41).due.value()), c.at41);
  }
  // The period and a scan: both dates move alike, and the rule chooses the
  // same way (8 days apart at 12 weeks by the period: the scan's).
  std::string error;
  const auto period = ParseDatingSpec("lmp=2024-09-08", &error);
  const auto scan = ParseDatingSpec("scan=2024-12-01,10w6d", &error);
  for (const auto& [length, periodDue, scanDue] :
       {std::tuple{k40, "06/15/2025", "06/23/2025"}, std::tuple{k41, "06/22/2025", "06/30/2025"}}) {
    const DueDateChoiceResult got = ChooseDueDate(*period, *scan, length);
    ASSERT_TRUE(got.choice) << got.refusal;
    EXPECT_EQ(UsDateText(got.choice->periodDue), periodDue);
    EXPECT_EQ(UsDateText(got.choice->scanDue), scanDue);
    EXPECT_EQ(got.choice->ageDays, 12 * 7);
    EXPECT_EQ(got.choice->chosen, DueDateSource::Scan);
  }
  // The command line: --due-from at 41 weeks.
  const ParsedCommandLine parsed = ParseCommandLine({"--due-from", "lmp=2024-09-08"});
  ASSERT_TRUE(parsed.line);
  std::string out, err;
  EXPECT_EQ(RunDueFrom(*parsed.line, LocalDate{std::chrono::year{2025} / 1 / 1}, out, err, k41), 0);
  EXPECT_EQ(out, "06/22/2025\n");
}

std::map<std::string, LocalDate> Dates(const std::vector<Milestone>& milestones) {
  std::map<std::string, LocalDate> dates;
  for (const Milestone& m : milestones) dates[m.key] = m.date;
  return dates;
}

TEST(PregnancyLength, TheCalendarsWeeksFollowTheStart) {
  for (const LocalDate due : {D(2025, 6, 15), D(2025, 6, 18)}) {
    auto at41 = Dates(Milestones(due, k41));
    auto at40 = Dates(Milestones(due - std::chrono::days{7}, k40));
    // The due date stays where it was typed; everything else is the 40-week
    // calendar of the date a week earlier.
    EXPECT_EQ(at41["due-date"], due);
    EXPECT_EQ(at40["due-date"], due - std::chrono::days{7});
    // At 41 weeks the calendar has one week more: the due date's week.
    EXPECT_EQ(at41["week-41"], at41["week-40"] + std::chrono::days{7});
    EXPECT_EQ(at40.count("week-41"), 0u);
    at41.erase("due-date");
    at40.erase("due-date");
    at41.erase("week-41");
    EXPECT_EQ(at41, at40);
  }
  // 06/15/2025 at 41 weeks: week 1 on 09/08/2024, week 40 on 06/08/2025, at
  // term (37+0) on 05/18/2025.
  auto dates = Dates(Milestones(D(2025, 6, 15), k41));
  EXPECT_EQ(dates["week-01"], D(2024, 9, 8));
  EXPECT_EQ(dates["week-40"], D(2025, 6, 8));
  EXPECT_EQ(dates["term"], D(2025, 5, 18));
  EXPECT_EQ(dates["full-term"], D(2025, 6, 1));
  EXPECT_EQ(dates["42-weeks"], D(2025, 6, 22));
}

TEST(PregnancyLength, TermAsEachCountryNamesIt) {
  const LocalDate due = D(2025, 6, 15);  // the start: 09/08/2024
  const auto american = Dates(Milestones(due, k40, TermNames::EarlyAndFullTerm));
  EXPECT_EQ(american.at("term"), D(2025, 5, 25));      // early term, 37+0
  EXPECT_EQ(american.at("full-term"), D(2025, 6, 8));  // full term, 39+0
  const auto atTerm = Dates(Milestones(due, k40, TermNames::AtTerm));
  EXPECT_EQ(atTerm.at("term"), D(2025, 5, 25));  // at term from 37+0
  EXPECT_EQ(atTerm.count("full-term"), 0u);
  EXPECT_EQ(atTerm.size() + 1, american.size());
  for (const char* language : {"de", "es", "fr", "it"}) {
    EXPECT_EQ(TermNamesFor(language), TermNames::AtTerm) << language;
  }
  EXPECT_EQ(TermNamesFor("en"), TermNames::EarlyAndFullTerm);
}

TEST(PregnancyLength, TheExportCountsToTheDueDateAt41) {
  const CalendarId id{"0123456789abcdef0123456789abcdef", LocalDate{}, LocalDate{}, 0};
  const auto text = [](int week) { return "Text " + std::to_string(week) + ".\r\n"; };
  const std::string at41 =
      MilestoneCalendar(D(2025, 6, 15), text, id, std::chrono::sys_seconds{}, k41).value();
  std::string unfolded = at41;
  for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(at, 3);
  EXPECT_NE(unfolded.find("41 weeks since the start of the pregnancy"), std::string::npos);
  EXPECT_NE(unfolded.find("DTSTART;VALUE=DATE:20250608\r\nDTEND;VALUE=DATE:20250609\r\n"
                          "SUMMARY:Week 40"),
            std::string::npos);
  EXPECT_NE(unfolded.find("DTSTART;VALUE=DATE:20250615\r\nDTEND;VALUE=DATE:20250616\r\n"
                          "SUMMARY:Due date"),
            std::string::npos);
  const std::string at40 =
      MilestoneCalendar(D(2025, 6, 15), text, id, std::chrono::sys_seconds{}).value();
  EXPECT_NE(at40.find("40 weeks since the start"), std::string::npos);
  EXPECT_EQ(at40.find("41 weeks"), std::string::npos);
}

}  // namespace
}  // namespace tovalin
