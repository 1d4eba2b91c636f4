// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/week_notice.hpp"
#include "core/due_date.hpp"
#include "core/care.hpp"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(WeekNotice, AnnouncesEachNewWeekOnceForTheSameDueDate) {
  // Due date 06/15/2025: week 24 on Saturday 2025-03-01, week 25 from Sunday.
  const std::string due = "2025-06-15T00:00:00";
  struct Case {
    const char* what;
    const char* text;
    LocalDateTime now;
    NoticeState last;
    bool notify;
    int week;
    NoticeState next;
  };
  const Case cases[] = {
      {"the same week",
       "06/15/2025",
       MakeLocal(2025, 3, 1, 23, 59, 59),
       {24, due},
       false,
       0,
       {24, due}},
      {"the next week", "06/15/2025", MakeLocal(2025, 3, 2), {24, due}, true, 25, {25, due}},
      {"a jump of several weeks: once, for this week",
       "06/15/2025",
       MakeLocal(2025, 4, 1),
       {24, due},
       true,
       29,
       {29, due}},
      {"the same date written otherwise",
       "6/15/25",
       MakeLocal(2025, 3, 2),
       {24, due},
       true,
       25,
       {25, due}},
      {"before week 1: remembered, not announced",
       "06/15/2025",
       MakeLocal(2024, 9, 8),
       {-1, due},
       false,
       0,
       {0, due}},
      {"week 1 begins", "06/15/2025", MakeLocal(2024, 9, 15), {0, due}, true, 1, {1, due}},
      {"week 40", "06/15/2025", MakeLocal(2025, 6, 15), {39, due}, true, 40, {40, due}},
      {"after week 40", "06/15/2025", MakeLocal(2025, 6, 22), {40, due}, false, 0, {41, due}},
      {"the due date changed: taken in quietly",
       "06/22/2025",
       MakeLocal(2025, 3, 2),
       {24, due},
       false,
       0,
       {24, "2025-06-22T00:00:00"}},
      {"nothing announced before", "06/15/2025", MakeLocal(2025, 3, 1), {}, false, 0, {24, due}},
      {"no date: nothing changes", "soon", MakeLocal(2025, 3, 2), {24, due}, false, 0, {24, due}},
      {"an empty box", "", MakeLocal(2025, 3, 2), {24, due}, false, 0, {24, due}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NoticeDecision d = DecideWeekNotice(TakeSnapshot(ParseDueDate(c.text), c.now), c.last);
    EXPECT_EQ(d.notify, c.notify);
    if (c.notify) {
      EXPECT_EQ(d.week, c.week);
    }
    EXPECT_EQ(d.next.week, c.next.week);
    EXPECT_EQ(d.next.due, c.next.due);
  }
}

TEST(WeekNotice, AfterTheBirthEachMonthlyBirthdayOnItsDay) {
  const DueDate due = MakeLocal(2025, 3, 15);
  const LocalDateTime born = MakeLocal(2025, 1, 31, 14, 30);  // 34+6
  const std::string bornKey = "2025-01-31T14:30:00";
  const NoticeState seen{12, "2025-03-15T00:00:00", 1, bornKey};
  struct Case {
    const char* what;
    LocalDateTime now;
    NoticeState last;
    bool notify;
    int month;
  };
  const Case cases[] = {
      {"first start after the birth: quiet", MakeLocal(2025, 2, 28, 9), {}, false, 1},
      {"a birth just recorded: quiet",
       MakeLocal(2025, 2, 28, 9),
       {34, "2025-03-15T00:00:00"},
       false,
       1},
      {"the same month again: quiet", MakeLocal(2025, 3, 27, 9), seen, false, 1},
      {"two months, on March 31", MakeLocal(2025, 3, 31, 0, 0, 1), seen, true, 2},
      {"started on April 1 for the first time since: quiet", MakeLocal(2025, 4, 1, 9), seen, false,
       2},
      {"one month, on February 28 (no 31st)",
       MakeLocal(2025, 2, 28, 9),
       {12, "2025-03-15T00:00:00", 0, bornKey},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NoticeDecision d = DecideWeekNotice(TakeSnapshot(due, c.now, born), c.last);
    EXPECT_FALSE(d.notify);  // no more weeks after the birth
    EXPECT_EQ(d.notifyMonth, c.notify);
    if (c.notify) {
      EXPECT_EQ(d.month, c.month);
    }
    EXPECT_EQ(d.next.month, c.month);
    EXPECT_EQ(d.next.born, bornKey);
  }
  // Before the due date a week still begins, but is not announced.
  const NoticeState week37{37, "2025-03-15T00:00:00", 0, bornKey};
  EXPECT_FALSE(DecideWeekNotice(TakeSnapshot(due, MakeLocal(2025, 2, 23, 9), born), week37).notify);
}

TEST(WeekNotice, TheFirstSentenceAfterTheHeading) {
  EXPECT_EQ(FirstSentence("Week 25: \r\n\r\nThe baby is 34 cm long. It grows.\r\n"),
            "The baby is 34 cm long.");
  EXPECT_EQ(FirstSentence("Week 1+2: \r\n\r\nPregnancy weeks count from day 1.\r\n\r\nMore.\r\n"),
            "Pregnancy weeks count from day 1.");
  EXPECT_EQ(FirstSentence("Week 9: \r\n\r\nAbout 2.5 cm long now.\r\n"), "About 2.5 cm long now.");
  EXPECT_EQ(FirstSentence("Week 40: \r\n\r\nNo full stop\r\nat all"), "No full stop");
}

// A week's notice names what of the care path begins in that week.
TEST(WeekNotice, NamesTheCareThatBeginsThatWeek) {
  using std::chrono::days;
  const LocalDate due = DateOf(MakeLocal(2025, 6, 15));
  const std::vector<CareItem> de = CarePath(*FindCountry("de"), due, std::nullopt);
  const struct {
    int week;
    const char* text;
  } cases[] = {
      {19, "Begins this week: Second ultrasound screening."},  // 18+0 on its first day
      {25, "Begins this week: Glucose test, Antenatal check-up."},
      {29, "Begins this week: Whooping cough vaccine, Third ultrasound screening, "
           "Antenatal check-up."},
      {2, ""},
      {18, ""},  // 18+0 is the next week's first day, not this week's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CareBeginningText(de, PregnancyWeekFirstDay(due, c.week, PregnancyLength::Weeks40)),
              c.text)
        << "week " << c.week;
  }
  // The week's first day, at 40 and at 41 weeks.
  EXPECT_EQ(PregnancyWeekFirstDay(due, 1, PregnancyLength::Weeks40), due - days{280});
  EXPECT_EQ(PregnancyWeekFirstDay(due, 19, PregnancyLength::Weeks40),
            DateOf(MakeLocal(2025, 1, 12)));
  EXPECT_EQ(PregnancyWeekFirstDay(due, 19, PregnancyLength::Weeks41),
            DateOf(MakeLocal(2025, 1, 5)));
  // The same title twice in a week is named once; the seventh day counts.
  CareItem a, b, c;
  a.title = b.title = "Antenatal appointment";
  c.title = "Scan";
  a.from = due;
  b.from = due + days{6};
  c.from = due + days{7};
  EXPECT_EQ(CareBeginningText({a, b, c}, due), "Begins this week: Antenatal appointment.");
}

}  // namespace
}  // namespace tovalin
