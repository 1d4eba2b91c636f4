// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <limits>
#include <map>
#include <set>

#include "core/calendar_export.hpp"
#include "core/care.hpp"
#include "core/command_line.hpp"
#include "core/date_format.hpp"
#include "core/due_date_calculator.hpp"
#include "core/milestones.hpp"

namespace tovalin {
namespace {

LocalDate D(int y, unsigned m, unsigned d) {
  return LocalDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// The day the command runs: later than every date the tables give.
const LocalDate kToday = D(2026, 12, 13);

const CalendarId kSomeId{"0123456789abcdef0123456789abcdef", LocalDate{}, LocalDate{}, 0};

// The events of a calendar as libical reads them back.
struct Event {
  std::string summary, start, end;
  int sequence = -1;
  bool valid = false;  // both dates are dates libical accepts
};
std::map<std::string, Event> ReadEvents(const std::string& text) {
  std::map<std::string, Event> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (!calendar) return events;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(e), end = icalcomponent_get_dtend(e);
    events[icalcomponent_get_uid(e)] = {
        icalcomponent_get_summary(e), icaltime_as_ical_string(start), icaltime_as_ical_string(end),
        icalcomponent_get_sequence(e),
        start.is_date && end.is_date && icaltime_is_valid_time(start) &&
            icaltime_is_valid_time(end) && icaltime_compare(start, end) < 0};
  }
  icalcomponent_free(calendar);
  return events;
}

TEST(DueDateCalculator, EachRule) {
  struct Case {
    const char* spec;
    const char* due;
  };
  const Case cases[] = {
      {"lmp=2024-09-08", "06/15/2025"},
      {"lmp=2024-09-08,cycle=35", "06/22/2025"},
      {"lmp=2024-09-08,cycle=21", "06/08/2025"},
      {"lmp=2024-09-08,cycle=45", "07/02/2025"},
      {"lmp=2023-05-26", "03/01/2024"},  // across a leap day
      {"lmp=2024-02-29", "12/05/2024"},  // from a leap day
      {"conception=2024-09-22", "06/15/2025"},
      {"ivf3=2024-09-25", "06/15/2025"},
      {"ivf5=2024-09-27", "06/15/2025"},
      {"scan=2024-12-01,12w3d", "06/12/2025"},
      {"scan=2024-12-01,6w0d", "07/27/2025"},
      {"scan=2024-12-01,24w0d", "03/23/2025"},
      // The crown-rump length: 78 days at 45 mm, 49 at 10 mm, 98 at 84 mm.
      {"crl=2026-11-15,45", "06/05/2027"},
      {"crl=2026-11-15,10", "07/04/2027"},
      {"crl=2026-11-15,84", "05/16/2027"},
      {"crl=2026-11-15,45.5mm", "06/05/2027"},
      {"crl=2026-11-15,030", "06/15/2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    std::string error;
    const auto input = ParseDatingSpec(c.spec, &error);
    ASSERT_TRUE(input) << error;
    const DueDateResult result = CalculateDueDate(*input);
    ASSERT_TRUE(result.due) << result.refusal;
    EXPECT_EQ(UsDateText(*result.due), c.due);
  }
}

TEST(DueDateCalculator, RefusesWhatItCannotDate) {
  struct Case {
    std::string spec;
    const char* said;  // in the parse error or the refusal
  };
  const Case cases[] = {
      {"lmp=2024-09-08,cycle=20", "21 to 45"},
      {"lmp=2024-09-08,cycle=46", "21 to 45"},
      {"lmp=2024-09-08,cycle=x", "cycle=N"},
      {"scan=2024-12-01,5w6d", "dating scan is normally done later"},
      {"scan=2024-12-01,24w1d", "dating scan is normally done earlier"},
      {"scan=2024-12-01,12w7d", "from 0 to 6"},
      {"scan=2024-12-01,400000000w0d", "dating scan is normally done earlier"},
      // Numbers too large to hold: out of range, not misspelt, and no
      // overflow on the way.
      {"scan=2024-12-01,24w2147483647d", "from 0 to 6"},
      {"scan=2024-12-01,99999999999w0d", "dating scan is normally done earlier"},
      {"scan=2024-12-01,-99999999999w0d", "dating scan is normally done later"},
      {"scan=2024-12-01,12w99999999999d", "from 0 to 6"},
      {"lmp=2024-09-08,cycle=99999999999", "cycle of 99999999999 days is outside"},
      {"crl=2024-12-01,9", "length of 9 mm is outside the 10 to 84 mm"},
      {"crl=2024-12-01,85", "length of 85 mm is outside the 10 to 84 mm"},
      {"crl=2024-12-01,9.9", "length of 9.9 mm is outside"},
      {"crl=2024-12-01,84.1", "length of 84.1 mm is outside"},
      {"crl=2024-12-01,1" + std::string(400, '0'), "mm is outside the 10 to 84 mm"},
      {"crl=2024-12-01", "crown-rump length in mm"},
      {"crl=2024-12-01,45,5", "crown-rump length in mm"},
      {"crl=2024-12-01,4e1", "crown-rump length in mm"},
      {"crl=2024-12-01,-45", "crown-rump length in mm"},
      {"crl=2024-12-01,.5", "crown-rump length in mm"},
      // Years before 100 or after 9999: the year is the problem.
      {"lmp=0099-12-01", "0099-12-01 lies outside the years 100 to 9999"},
      {"lmp=0000-01-01", "outside the years"},
      {"scan=10000-01-01,12w0d", "10000-01-01 lies outside the years"},
      {"lmp=99999999999-01-01", "outside the years"},
      {"lmp=0099-13-01", "not a date"},
      {"scan=2024-12-01", "weeks and days"},
      {"scan=2024-12-01,12w", "weeks and days"},
      {"lmp=2023-02-29", "not a date"},
      {"lmp=09/08/2024", "YYYY-MM-DD"},
      {"conception=2024-09-22,cycle=28", "not expected"},
      {"birthday=2024-09-22", "unknown method"},
      {"2024-09-22", "write it as"},
      {"lmp=9999-12-01", "outside the years"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    std::string error;
    const auto input = ParseDatingSpec(c.spec, &error);
    const std::string said = input ? CalculateDueDate(*input).refusal : error;
    if (input) {
      EXPECT_FALSE(CalculateDueDate(*input).due);
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

TEST(DueDateCalculator, TheCommandPrintsTheDateOrOneClearLine) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* said = "";  // on standard error
  };
  const Case cases[] = {
      {{"--due-from", "lmp=2024-09-08"}, 0, "06/15/2025\n"},
      {{"--due-from=lmp=2024-09-08,cycle=35"}, 0, "06/22/2025\n"},
      {{"--due-from", "scan=2024-12-01,12w3d"}, 0, "06/12/2025\n"},
      {{"--due-from", "crl=2026-11-15,45"}, 0, "06/05/2027\n"},
      {{"--due-from", "scan=2024-12-01,30w0d"}, 2, ""},
      {{"--due-from", "lmp=yesterday"}, 2, ""},
      {{"--due-from", "crl=2026-11-15,85"}, 2, "", "85 mm is outside the 10 to 84 mm"},
      // As the window: every date has passed; today is the latest.
      {{"--due-from", "lmp=2026-12-13"}, 0, "09/19/2027\n"},
      {{"--due-from", "lmp=2026-12-14"}, 2, "", "12/14/2026 is in the future"},
      {{"--due-from", "conception=2027-01-01"}, 2, "", "is in the future"},
      {{"--due-from", "ivf5=2027-01-01"}, 2, "", "is in the future"},
      {{"--due-from", "crl=2026-12-14,45"}, 2, "", "is in the future"},
      {{"--due-from", "lmp=2026-11-01", "--due-from", "scan=2026-12-14,6w0d"},
       2,
       "",
       "12/14/2026 is in the future"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    std::string out, err;
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.line) << parsed.error;
    EXPECT_EQ(RunDueFrom(*parsed.line, kToday, out, err), c.status);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err.empty(), c.status == 0);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    const std::string said = err;
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1);
  }
  EXPECT_FALSE(ParseCommandLine({"--due-from", "lmp=2024-09-08", "--status"}).line);
  EXPECT_FALSE(ParseCommandLine({"--due-from", "lmp=2024-09-08", "--json"}).line);
  EXPECT_TRUE(ParseCommandLine({"--export-ics", "-", "--due", "06/18/2025"}).line);
  EXPECT_FALSE(ParseCommandLine({"--export-ics", "-", "--at", "2025-01-01 00:00:00"}).line);
}

// The limit at each edge of the redating table, in days of age by the period.
TEST(DueDateChoice, AllowedDaysAtEachBandEdge) {
  struct Case {
    int ageDays;
    int allowed;
  };
  const Case cases[] = {
      {0, 5},       {8 * 7 + 6, 5},    // up to 8w6d
      {9 * 7, 7},   {15 * 7 + 6, 7},   // 9w0d to 15w6d
      {16 * 7, 10}, {21 * 7 + 6, 10},  // 16w0d to 21w6d
      {22 * 7, 14}, {27 * 7 + 6, 14},  // 22w0d to 27w6d
      {28 * 7, 21}, {44 * 7, 21},      // from 28w0d
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RedatingAllowedDays(c.ageDays), c.allowed) << c.ageDays << " days";
  }
}

// Every band edge, the scan's date later and earlier than the period's: a
// difference equal to the limit keeps the period's date, one day more takes
// the scan's. A 32-day cycle moves the start by the period to 01/24/2024, and
// 02/29/2024 lies between it and every scan.
TEST(DueDateChoice, BandEdgesBothWays) {
  std::string error;
  const auto period = ParseDatingSpec("lmp=2024-01-20,cycle=32", &error);
  ASSERT_TRUE(period) << error;
  struct Case {
    const char* scan;
    const char* age;  // by the period on the scan's day
    int allowed;
    int difference;   // the scan's due date less the period's
    const char* due;  // the scan's
    DueDateSource chosen;
  };
  const Case cases[] = {
      {"scan=2024-03-26,8w1d", "8w6d", 5, 5, "11/04/2024", DueDateSource::Period},
      {"scan=2024-03-26,8w0d", "8w6d", 5, 6, "11/05/2024", DueDateSource::Scan},
      {"scan=2024-03-26,9w4d", "8w6d", 5, -5, "10/25/2024", DueDateSource::Period},
      {"scan=2024-03-26,9w5d", "8w6d", 5, -6, "10/24/2024", DueDateSource::Scan},
      {"scan=2024-03-27,8w0d", "9w0d", 7, 7, "11/06/2024", DueDateSource::Period},
      {"scan=2024-03-27,7w6d", "9w0d", 7, 8, "11/07/2024", DueDateSource::Scan},
      {"scan=2024-03-27,10w0d", "9w0d", 7, -7, "10/23/2024", DueDateSource::Period},
      {"scan=2024-03-27,10w1d", "9w0d", 7, -8, "10/22/2024", DueDateSource::Scan},
      {"scan=2024-05-14,14w6d", "15w6d", 7, 7, "11/06/2024", DueDateSource::Period},
      {"scan=2024-05-14,14w5d", "15w6d", 7, 8, "11/07/2024", DueDateSource::Scan},
      {"scan=2024-05-14,16w6d", "15w6d", 7, -7, "10/23/2024", DueDateSource::Period},
      {"scan=2024-05-14,17w0d", "15w6d", 7, -8, "10/22/2024", DueDateSource::Scan},
      {"scan=2024-05-15,14w4d", "16w0d", 10, 10, "11/09/2024", DueDateSource::Period},
      {"scan=2024-05-15,14w3d", "16w0d", 10, 11, "11/10/2024", DueDateSource::Scan},
      {"scan=2024-05-15,17w3d", "16w0d", 10, -10, "10/20/2024", DueDateSource::Period},
      {"scan=2024-05-15,17w4d", "16w0d", 10, -11, "10/19/2024", DueDateSource::Scan},
      {"scan=2024-06-25,20w3d", "21w6d", 10, 10, "11/09/2024", DueDateSource::Period},
      {"scan=2024-06-25,20w2d", "21w6d", 10, 11, "11/10/2024", DueDateSource::Scan},
      {"scan=2024-06-25,23w2d", "21w6d", 10, -10, "10/20/2024", DueDateSource::Period},
      {"scan=2024-06-25,23w3d", "21w6d", 10, -11, "10/19/2024", DueDateSource::Scan},
      {"scan=2024-06-26,20w0d", "22w0d", 14, 14, "11/13/2024", DueDateSource::Period},
      {"scan=2024-06-26,19w6d", "22w0d", 14, 15, "11/14/2024", DueDateSource::Scan},
      {"scan=2024-06-26,24w0d", "22w0d", 14, -14, "10/16/2024", DueDateSource::Period},
      {"scan=2024-06-26,24w1d", "22w0d", 14, -15, "10/15/2024", DueDateSource::Scan},
      {"scan=2024-08-06,25w6d", "27w6d", 14, 14, "11/13/2024", DueDateSource::Period},
      {"scan=2024-08-06,25w5d", "27w6d", 14, 15, "11/14/2024", DueDateSource::Scan},
      {"scan=2024-08-06,29w6d", "27w6d", 14, -14, "10/16/2024", DueDateSource::Period},
      {"scan=2024-08-06,30w0d", "27w6d", 14, -15, "10/15/2024", DueDateSource::Scan},
      {"scan=2024-08-07,25w0d", "28w0d", 21, 21, "11/20/2024", DueDateSource::Period},
      {"scan=2024-08-07,24w6d", "28w0d", 21, 22, "11/21/2024", DueDateSource::Scan},
      {"scan=2024-08-07,31w0d", "28w0d", 21, -21, "10/09/2024", DueDateSource::Period},
      {"scan=2024-08-07,31w1d", "28w0d", 21, -22, "10/08/2024", DueDateSource::Scan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scan);
    const auto scan = ParseDatingSpec(c.scan, &error);
    ASSERT_TRUE(scan) << error;
    const DueDateChoiceResult result = ChooseDueDate(*period, *scan);
    ASSERT_TRUE(result.choice) << result.refusal;
    const DueDateChoice& choice = *result.choice;
    EXPECT_EQ(UsDateText(choice.periodDue), "10/30/2024");
    EXPECT_EQ(UsDateText(choice.scanDue), c.due);
    EXPECT_EQ(std::to_string(choice.ageDays / 7) + "w" + std::to_string(choice.ageDays % 7) + "d",
              c.age);
    EXPECT_EQ(choice.allowedDays, c.allowed);
    EXPECT_EQ(choice.differenceDays, c.difference);
    EXPECT_EQ(choice.chosen, c.chosen);
    EXPECT_EQ(choice.due(), c.chosen == DueDateSource::Scan ? choice.scanDue : choice.periodDue);
  }
}

// `--due-from` twice: the chosen date, then which and why; any other pair is
// refused with one line.
TEST(DueDateChoice, TheCommandPrintsTheChoiceAndWhy) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* said;  // on standard error
  };
  const Case cases[] = {
      // At 12w0d by the period: 7 days allowed.
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01,12w3d"},
       0,
       "06/15/2025\nby the period: the scan's 06/12/2025 is 3 days away, within the 7 days "
       "allowed at 12 weeks\n",
       ""},
      {{"--due-from=scan=2024-12-01,10w6d", "--due-from=lmp=2024-09-08"},
       0,
       "06/23/2025\nby the scan: 8 days from the period's 06/15/2025, more than the 7 days "
       "allowed at 12 weeks\n",
       ""},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01,12w1d"},
       0,
       "06/15/2025\nby the period: the scan's 06/14/2025 is 1 day away, within the 7 days "
       "allowed at 12 weeks\n",
       ""},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01,12w0d"},
       0,
       "06/15/2025\nby the period: the scan gives the same date\n",
       ""},
      // A late scan beside the period: the rule still applies.
      {{"--due-from", "lmp=2024-09-08,cycle=35", "--due-from", "scan=2025-03-30,25w0d"},
       0,
       "06/22/2025\nby the period: the scan's 07/13/2025 is 21 days away, within the 21 days "
       "allowed at 28 weeks\n",
       ""},
      // A crown-rump length beside the period: 10w5d by the period on the
      // scan's day, 7 days allowed.
      {{"--due-from", "lmp=2026-09-01", "--due-from", "crl=2026-11-15,45"},
       0,
       "06/08/2027\nby the period: the scan's 06/05/2027 is 3 days away, within the 7 days "
       "allowed at 10 weeks\n",
       ""},
      {{"--due-from", "crl=2026-11-15,20", "--due-from", "lmp=2026-09-01"},
       0,
       "06/23/2027\nby the scan: 15 days from the period's 06/08/2027, more than the 7 days "
       "allowed at 10 weeks\n",
       ""},
      {{"--due-from", "lmp=2026-09-01", "--due-from", "crl=2026-11-15,9"}, 2, "", "9 mm"},
      {{"--due-from", "lmp=2026-09-01", "--due-from", "crl=2026-08-01,45"},
       2,
       "",
       "comes before the start of the pregnancy"},
      {{"--due-from", "scan=2026-11-15,11w0d", "--due-from", "crl=2026-11-15,45"},
       2,
       "",
       "only as the last period and a dating scan"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "lmp=2024-09-01"}, 2, "", "same method"},
      {{"--due-from", "scan=2024-12-01,12w0d", "--due-from", "scan=2024-12-08,13w0d"},
       2,
       "",
       "same method"},
      {{"--due-from", "conception=2024-09-22", "--due-from", "scan=2024-12-01,12w0d"},
       2,
       "",
       "only as the last period and a dating scan"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "ivf5=2024-09-27"},
       2,
       "",
       "only as the last period and a dating scan"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01,12w0d", "--due-from",
        "scan=2024-12-08,13w0d"},
       2,
       "",
       "give one method"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-09-01,6w0d"},
       2,
       "",
       "comes before the start of the pregnancy by the period, 09/08/2024"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2025-07-14,30w0d"},
       2,
       "",
       "more than 44 weeks after"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2025-07-14,44w1d"},
       2,
       "",
       "scan result over 44 weeks"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01,5w6d"},
       2,
       "",
       "before 6 weeks"},
      {{"--due-from", "lmp=2024-09-08,cycle=50", "--due-from", "scan=2024-12-01,12w0d"},
       2,
       "",
       "21 to 45"},
      {{"--due-from", "lmp=2024-09-08", "--due-from", "scan=2024-12-01"}, 2, "", "weeks and days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
    std::string out, err;
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.line) << parsed.error;
    EXPECT_EQ(RunDueFrom(*parsed.line, kToday, out, err), c.status);
    EXPECT_EQ(out, c.out);
    const std::string said = err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.status == 0 ? 0 : 1) << said;
  }
  EXPECT_FALSE(ParseCommandLine({"--due-from", "lmp=2024-09-08", "--due-from",
                                 "scan=2024-12-01,12w0d", "--status"})
                   .line);
}

TEST(Milestones, AWednesdayDueDate) {
  const std::vector<Milestone> all = Milestones(D(2025, 6, 18));
  ASSERT_EQ(all.size(), 46u);
  int weeks = 0;
  for (const Milestone& m : all) {
    if (m.week == 0) continue;
    ++weeks;
    EXPECT_EQ(std::chrono::weekday{m.date}, std::chrono::Sunday) << m.summary;
    EXPECT_EQ(m.summary, "Week " + std::to_string(m.week));
  }
  EXPECT_EQ(weeks, 40);
  auto find = [&](const std::string& key) {
    for (const Milestone& m : all) {
      if (m.key == key) return m.date;
    }
    return LocalDate{};
  };
  EXPECT_EQ(find("week-01"), D(2024, 9, 15));
  EXPECT_EQ(find("week-40"), D(2025, 6, 15));
  EXPECT_EQ(find("second-trimester"), D(2024, 12, 18));
  EXPECT_EQ(find("third-trimester"), D(2025, 3, 26));
  EXPECT_EQ(find("term"), D(2025, 5, 28));
  EXPECT_EQ(find("full-term"), D(2025, 6, 11));
  EXPECT_EQ(find("due-date"), D(2025, 6, 18));
  EXPECT_EQ(find("42-weeks"), D(2025, 7, 2));
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const Milestone& a, const Milestone& b) {
    return a.date < b.date;
  }));
  // On a Sunday due date, week 40 begins on the due date itself.
  for (const Milestone& m : Milestones(D(2025, 6, 15))) {
    if (m.week == 40) {
      EXPECT_EQ(m.date, D(2025, 6, 15));
    }
  }
}

// An export parsed back by libical, with texts that need escaping.
TEST(CalendarExport, ParsesBackWithEveryEventAndEscapedTexts) {
  const auto weekText = [](int week) {
    return "Week " + std::to_string(week) + ": \r\n\r\nCommas, semicolons; a back\\slash.\r\n";
  };
  const auto stamp =
      std::chrono::sys_seconds{std::chrono::sys_days{D(2025, 1, 2).time_since_epoch()}};
  const std::string text = MilestoneCalendar(D(2025, 6, 18), weekText, kSomeId, stamp).value();

  // Every line ends in CR LF and holds at most 75 octets.
  std::size_t start = 0, lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << start;
    EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
    EXPECT_EQ(text.substr(start, end - start).find('\n'), std::string::npos);
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 45u * 8);
  EXPECT_NE(text.find("Commas\\, semicolons\\; a back\\\\slash."), std::string::npos);

  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  int events = 0;
  std::set<std::string> uids;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ++events;
    const std::string summary = icalcomponent_get_summary(e);
    const icaltimetype dtstart = icalcomponent_get_dtstart(e);
    EXPECT_TRUE(dtstart.is_date) << summary;
    uids.insert(icalcomponent_get_uid(e));
    const std::string description = icalcomponent_get_description(e);
    EXPECT_NE(description.find(kCalendarDisclaimer), std::string::npos) << summary;
    ASSERT_NE(icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY), nullptr);
    if (summary.starts_with("Week ")) {
      EXPECT_EQ(icaltime_day_of_week(dtstart), 1) << summary;  // Sunday
      EXPECT_NE(description.find("Commas, semicolons; a back\\slash."), std::string::npos);
    }
    if (summary == "Week 40") {
      EXPECT_EQ(icaltime_as_ical_string(dtstart), std::string("20250615"));
    }
    if (summary == "Due date") {
      EXPECT_EQ(icaltime_as_ical_string(dtstart), std::string("20250618"));
    }
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(events, 46);
  EXPECT_EQ(uids.size(), 46u);
  // Another export with the same id keeps the same UIDs: an import updates.
  const std::string later =
      MilestoneCalendar(D(2025, 6, 18), weekText, kSomeId, stamp + std::chrono::hours{48}).value();
  EXPECT_NE(later, text);
  EXPECT_NE(later.find("UID:week-40-0123456789abcdef0123456789abcdef@"), std::string::npos);
  EXPECT_NE(text.find("UID:week-40-0123456789abcdef0123456789abcdef@"), std::string::npos);
}

// libical writes the years up to 3000 only; later dates come out as
// 00000000T000000. Due dates whose milestones (up to 42 weeks and a day)
// would fall later are refused; every earlier one is written whole.
TEST(CalendarExport, WritesOnlyDueDatesWhoseMilestonesLibicalCanWrite) {
  EXPECT_EQ(LastCalendarDueDate(), D(3000, 12, 16));
  struct Case {
    LocalDate due;
    bool written;
  };
  const Case cases[] = {
      {D(2025, 6, 18), true},   {D(100, 1, 1), true},     {D(1999, 12, 31), true},
      {D(3000, 1, 1), true},    {D(3000, 6, 15), true},   {D(3000, 12, 16), true},
      {D(3000, 12, 17), false}, {D(3000, 12, 31), false}, {D(3001, 1, 1), false},
      {D(3001, 6, 15), false},  {D(9999, 12, 31), false},
  };
  const auto weekText = [](int) { return std::string("A week."); };
  for (const Case& c : cases) {
    SCOPED_TRACE(UsDateText(c.due));
    const std::string refusal = CalendarRefusal(c.due);
    const auto text = MilestoneCalendar(c.due, weekText, kSomeId, std::chrono::sys_seconds{});
    EXPECT_EQ(text.has_value(), c.written);
    EXPECT_EQ(refusal.empty(), c.written);
    if (!c.written) {
      EXPECT_NE(refusal.find("up to 12/16/3000"), std::string::npos) << refusal;
      EXPECT_NE(refusal.find("year 3000"), std::string::npos) << refusal;
      continue;
    }
    EXPECT_EQ(text->find("00000000"), std::string::npos);
    const auto events = ReadEvents(*text);
    ASSERT_EQ(events.size(), 46u);
    for (const auto& [uid, event] : events) EXPECT_TRUE(event.valid) << event.summary;
    for (const auto& [uid, event] : events) {
      if (event.summary == "Due date") {
        EXPECT_EQ(event.start, CompactDate(c.due));
      }
    }
  }
}

TEST(CalendarId, StaysWithThePregnancyWhenItIsRedated) {
  const LocalDate made = D(2025, 6, 18);
  const CalendarId stored{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", made, D(2025, 6, 25), 3};
  struct Case {
    const char* what;
    std::optional<CalendarId> stored;
    LocalDate due;
    CalendarId next;
  };
  const std::string fresh = "ffffffffffffffffffffffffffffffff";
  const Case cases[] = {
      {"the first export", std::nullopt, made, {fresh, made, made, 0}},
      {"the same date again", stored, D(2025, 6, 25), stored},
      {"a week later", stored, D(2025, 7, 2), {stored.id, made, D(2025, 7, 2), 4}},
      {"back to the first date", stored, made, {stored.id, made, made, 4}},
      {"eight weeks later",
       stored,
       made + std::chrono::days{56},
       {stored.id, made, made + std::chrono::days{56}, 4}},
      {"eight weeks earlier",
       stored,
       made - std::chrono::days{56},
       {stored.id, made, made - std::chrono::days{56}, 4}},
      {"more than eight weeks later",
       stored,
       made + std::chrono::days{57},
       {fresh, made + std::chrono::days{57}, made + std::chrono::days{57}, 0}},
      {"more than eight weeks earlier",
       stored,
       made - std::chrono::days{57},
       {fresh, made - std::chrono::days{57}, made - std::chrono::days{57}, 0}},
      {"a revision that cannot be raised",
       CalendarId{stored.id, made, made, std::numeric_limits<int>::max()},
       D(2025, 6, 19),
       {fresh, D(2025, 6, 19), D(2025, 6, 19), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NextCalendarId(c.stored, c.due, [&] { return fresh; }), c.next);
  }
  const std::string a = FreshCalendarId(), b = FreshCalendarId();
  EXPECT_NE(a, b);
  EXPECT_EQ(ParseCalendarId(FormatCalendarId({a, made, made, 0})), (CalendarId{a, made, made, 0}));
}

// What a calendar program sees: two exports a week apart are the same
// events, moved, with a higher SEQUENCE (RFC 5545 3.8.7.4); a due date more
// than eight weeks away is another pregnancy with events of its own.
TEST(CalendarExport, ARedatedExportUpdatesTheSameEvents) {
  const auto weekText = [](int) { return std::string("A week."); };
  int n = 0;
  const auto fresh = [&n] { return std::string(32, "0123456789"[n++ % 10]); };
  const auto exportFor = [&](const CalendarId& id, LocalDate due) {
    return ReadEvents(MilestoneCalendar(due, weekText, id, std::chrono::sys_seconds{}).value());
  };
  const CalendarId first = NextCalendarId(std::nullopt, D(2025, 6, 18), fresh);
  const CalendarId week = NextCalendarId(first, D(2025, 6, 25), fresh);
  const CalendarId months = NextCalendarId(week, D(2025, 9, 25), fresh);
  const auto a = exportFor(first, D(2025, 6, 18)), b = exportFor(week, D(2025, 6, 25)),
             c = exportFor(months, D(2025, 9, 25));
  ASSERT_EQ(a.size(), 46u);
  for (const auto& [uid, event] : a) {
    SCOPED_TRACE(event.summary);
    ASSERT_TRUE(b.contains(uid));
    EXPECT_EQ(b.at(uid).summary, event.summary);
    EXPECT_EQ(event.sequence, 0);
    EXPECT_EQ(b.at(uid).sequence, 1);
    EXPECT_NE(b.at(uid).start, event.start);
    EXPECT_FALSE(c.contains(uid));
  }
  EXPECT_EQ(b.at("due-date-" + first.id + "@" TOVALIN_APP_ID).start, "20250625");
}

// The care path's items are all-day events over their windows, with UIDs of
// their own that a re-export after a redating moves instead of doubling.
TEST(CalendarExport, HoldsTheCarePathOverItsWindows) {
  const auto weekText = [](int) { return std::string("A week."); };
  const Country& de = *FindCountry("de");
  const auto exportFor = [&](const CalendarId& id, LocalDate due) {
    return ReadEvents(MilestoneCalendar(due, weekText, id, std::chrono::sys_seconds{},
                                        PregnancyLength::Weeks40,
                                        CarePath(de, due, std::nullopt))
                          .value());
  };
  const CalendarId first{"0123456789abcdef0123456789abcdef", D(2025, 6, 15), D(2025, 6, 15), 0};
  const CalendarId moved{first.id, D(2025, 6, 15), D(2025, 6, 22), 1};
  const auto a = exportFor(first, D(2025, 6, 15)), b = exportFor(moved, D(2025, 6, 22));
  const std::size_t care = CarePath(de, D(2025, 6, 15), std::nullopt).size();
  EXPECT_EQ(a.size(), 46u + care);
  const std::string uid = "care-ultraschall-2-" + first.id + "@" TOVALIN_APP_ID;
  ASSERT_TRUE(a.contains(uid));
  // 18+0 to 21+6 from 2024-09-08; DTEND is the day after the last.
  EXPECT_EQ(a.at(uid).start, "20250112");
  EXPECT_EQ(a.at(uid).end, "20250209");
  EXPECT_TRUE(a.at(uid).valid);
  const std::string oneDay = "care-mutterschutz-start-" + first.id + "@" TOVALIN_APP_ID;
  ASSERT_TRUE(a.contains(oneDay));
  EXPECT_EQ(a.at(oneDay).start, "20250504");
  EXPECT_EQ(a.at(oneDay).end, "20250505");
  ASSERT_TRUE(b.contains(uid));
  EXPECT_EQ(b.at(uid).start, "20250119");
  EXPECT_EQ(b.at(uid).sequence, 1);
  for (const auto& [id, event] : a) EXPECT_TRUE(b.contains(id)) << id;
}

}  // namespace
}  // namespace tovalin
