// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/birth.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/date_format.hpp"
#include "core/due_date_file.hpp"
#include "core/snapshot.hpp"
#include "temp_folder.hpp"

namespace tovalin {
namespace {

using Six = std::array<std::int32_t, 6>;  // days, weeks, months, hours, minutes, seconds

Six Values(const UnitValues& v) {
  Six out{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_TRUE(v[i]) << "unit " << i;
    out[i] = v[i].value_or(-999);
  }
  return out;
}

TEST(BabyAge, CountsCompletedUnitsAsPeopleCountAnAge) {
  struct Case {
    const char* what;
    LocalDateTime from, to;
    Six age;
  };
  const Case cases[] = {
      {"the worked example: born 03/01/2025, on 04/07 at 10:00",
       MakeLocal(2025, 3, 1),
       MakeLocal(2025, 4, 7, 10),
       {37, 5, 1, 898, 53880, 3232800}},
      {"born yesterday evening: 1 day, 2 hours",
       MakeLocal(2025, 3, 1, 22),
       MakeLocal(2025, 3, 2, 0, 30),
       {1, 0, 0, 2, 150, 9000}},
      {"a minute before midnight, a second before midnight",
       MakeLocal(2025, 3, 1, 23, 59),
       MakeLocal(2025, 3, 1, 23, 59, 59),
       {0, 0, 0, 0, 0, 59}},
      {"a minute before midnight, at midnight",
       MakeLocal(2025, 3, 1, 23, 59),
       MakeLocal(2025, 3, 2),
       {1, 0, 0, 0, 1, 60}},
      {"January 31, the day before February's last",
       MakeLocal(2025, 1, 31),
       MakeLocal(2025, 2, 27, 23, 59, 59),
       {27, 3, 0, 671, 40319, 2419199}},
      {"January 31: one month on February 28",
       MakeLocal(2025, 1, 31),
       MakeLocal(2025, 2, 28),
       {28, 4, 1, 672, 40320, 2419200}},
      {"January 31: one month on February 29 in a leap year",
       MakeLocal(2024, 1, 31),
       MakeLocal(2024, 2, 29),
       {29, 4, 1, 696, 41760, 2505600}},
      {"January 31: still one month on March 30",
       MakeLocal(2025, 1, 31),
       MakeLocal(2025, 3, 30),
       {58, 8, 1, 1392, 83520, 5011200}},
      {"January 31: two months on March 31",
       MakeLocal(2025, 1, 31),
       MakeLocal(2025, 3, 31),
       {59, 8, 2, 1416, 84960, 5097600}},
      {"February 29: one month on March 29",
       MakeLocal(2024, 2, 29),
       MakeLocal(2024, 3, 29),
       {29, 4, 1, 696, 41760, 2505600}},
      {"February 29: eleven months on February 27",
       MakeLocal(2024, 2, 29),
       MakeLocal(2025, 2, 27),
       {364, 52, 11, 8736, 524160, 31449600}},
      {"February 29: a year on February 28",
       MakeLocal(2024, 2, 29),
       MakeLocal(2025, 2, 28),
       {365, 52, 12, 8760, 525600, 31536000}},
      {"before the due date: counted back, negative",
       MakeLocal(2025, 3, 15),
       MakeLocal(2025, 3, 1, 10),
       {-14, -2, 0, -326, -19560, -1173600}},
      {"a month and a day before",
       MakeLocal(2025, 3, 15),
       MakeLocal(2025, 2, 14),
       {-29, -4, -1, -696, -41760, -2505600}},
      {"at the moment itself", MakeLocal(2025, 3, 15), MakeLocal(2025, 3, 15), {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Values(AgeBetween(c.from, c.to)), c.age);
  }
  // Seconds over 68 years do not fit: empty, never clipped.
  const UnitValues old = AgeBetween(MakeLocal(1950, 1, 1), MakeLocal(2025, 1, 1));
  EXPECT_FALSE(old[5]);
  EXPECT_EQ(old[2], 900);
}

TEST(BabyAge, BirthDatesOutsideTheRangeAreRefused) {
  // Due 03/15/2025: the pregnancy began 06/08/2024.
  const DueDate due = MakeLocal(2025, 3, 15);
  const LocalDateTime now = MakeLocal(2025, 4, 13, 10);
  struct Case {
    LocalDateTime birth;
    std::optional<BirthRefusal> refusal;
  };
  const Case cases[] = {
      {MakeLocal(2024, 11, 8), BirthRefusal::TooEarly},  // 21+6
      {MakeLocal(2024, 11, 9), std::nullopt},            // 22+0
      {MakeLocal(2025, 4, 12, 23, 59), std::nullopt},    // 44+0, late in the day
      {MakeLocal(2025, 4, 13), BirthRefusal::TooLate},   // 44+1
      {MakeLocal(2025, 4, 13, 10), BirthRefusal::TooLate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBirth(due, c.birth, now, PregnancyLength::Weeks40), c.refusal);
  }
  // The future: a minute from now, though the day has come.
  EXPECT_EQ(CheckBirth(due, MakeLocal(2025, 3, 1, 10, 1), MakeLocal(2025, 3, 1, 10),
                       PregnancyLength::Weeks40),
            BirthRefusal::InFuture);
  EXPECT_EQ(CheckBirth(due, MakeLocal(2025, 3, 1), MakeLocal(2025, 3, 1, 10), PregnancyLength::Weeks40),
            std::nullopt);
  EXPECT_EQ(CheckBirth(std::nullopt, MakeLocal(2025, 3, 1), now, PregnancyLength::Weeks40),
            BirthRefusal::NoDueDate);
  for (const auto r : {BirthRefusal::NoDueDate, BirthRefusal::InFuture, BirthRefusal::TooEarly,
                       BirthRefusal::TooLate}) {
    EXPECT_FALSE(BirthRefusalText(r).empty());
  }
}

// Where the due date is set at 41 weeks the limits are 22+0 and 44+0 SA as
// that count has them: a week earlier in the calendar than at 40 weeks.
TEST(BabyAge, TheLimitsCountAsTheLengthInUse) {
  const DueDate due = MakeLocal(2025, 6, 15);  // 41 weeks: began 09/01/2024
  const LocalDateTime now = MakeLocal(2026, 1, 1);
  struct Case {
    LocalDateTime birth;
    PregnancyLength length;
    std::optional<BirthRefusal> refusal;
  };
  const Case cases[] = {
      {MakeLocal(2025, 2, 8), PregnancyLength::Weeks41, std::nullopt},            // 22+6 SA
      {MakeLocal(2025, 2, 8), PregnancyLength::Weeks40, BirthRefusal::TooEarly},  // 21+6
      {MakeLocal(2025, 2, 2), PregnancyLength::Weeks41, std::nullopt},            // 22+0 SA
      {MakeLocal(2025, 2, 1), PregnancyLength::Weeks41, BirthRefusal::TooEarly},  // 21+6 SA
      {MakeLocal(2025, 7, 6), PregnancyLength::Weeks41, std::nullopt},            // 44+0 SA
      {MakeLocal(2025, 7, 7), PregnancyLength::Weeks41, BirthRefusal::TooLate},   // 44+1 SA
      {MakeLocal(2025, 7, 13), PregnancyLength::Weeks41, BirthRefusal::TooLate},  // 45+0 SA
      {MakeLocal(2025, 7, 13), PregnancyLength::Weeks40, std::nullopt},           // 44+0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBirth(due, c.birth, now, c.length), c.refusal) << IsoDateTime(c.birth);
  }
}

// A baby born early is followed by the age corrected to 40+0 weeks, in
// every count: at 41 weeks that is a week before the due date.
TEST(BabyAge, TheCorrectedAgeCountsFromFortyWeeks) {
  const DueDate due = MakeLocal(2025, 6, 15);
  const LocalDateTime birth = MakeLocal(2025, 4, 1);
  const LocalDateTime now = MakeLocal(2025, 6, 15, 10);
  struct Case {
    PregnancyLength length;
    std::int32_t correctedDays;
  };
  const Case cases[] = {
      {PregnancyLength::Weeks40, 0},  // 40+0 is the due date
      {PregnancyLength::Weeks41, 7},  // 40+0 SA came a week before the DPA
  };
  for (const Case& c : cases) {
    const Snapshot s = TakeSnapshot(due, now, birth, c.length);
    ASSERT_EQ(s.phase, Phase::Born);
    ASSERT_TRUE(s.correctedAge());
    EXPECT_EQ((*s.correctedAge())[0], c.correctedDays);
    EXPECT_EQ(s.sinceDue[0], 0);  // the countdown's figures still count from the due date
  }
}

TEST(BabyAge, SnapshotAfterTheBirth) {
  const DueDate due = MakeLocal(2025, 3, 15);
  struct Case {
    const char* what;
    LocalDateTime birth;
    int weeks, days;  // at birth
    bool corrected;
    std::int32_t sinceDueDays;
  };
  const LocalDateTime now = MakeLocal(2025, 4, 7, 10);
  const Case cases[] = {
      {"36+6: born early, corrected", MakeLocal(2025, 2, 21, 23, 59), 36, 6, true, 23},
      {"37+0: at term", MakeLocal(2025, 2, 22), 37, 0, false, 23},
      {"38+0", MakeLocal(2025, 3, 1), 38, 0, false, 23},
      {"after the due date", MakeLocal(2025, 3, 20, 6, 15), 40, 5, false, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Snapshot s = TakeSnapshot(due, now, c.birth);
    EXPECT_EQ(s.phase, Phase::Born);
    ASSERT_TRUE(s.bornAt);
    EXPECT_EQ(s.bornAt->weeks, c.weeks);
    EXPECT_EQ(s.bornAt->days, c.days);
    EXPECT_EQ(s.preterm(), c.corrected);
    EXPECT_EQ(s.correctedAge().has_value(), c.corrected);
    EXPECT_EQ(s.sinceDue[0], c.sinceDueDays);
    EXPECT_EQ(s.babyAge, AgeBetween(c.birth, now));
  }
  // A corrected age before the due date is negative.
  const Snapshot early = TakeSnapshot(due, MakeLocal(2025, 3, 1, 10), MakeLocal(2025, 1, 4));
  ASSERT_TRUE(early.correctedAge());
  EXPECT_EQ((*early.correctedAge())[0], -14);
  EXPECT_EQ(early.babyAge[0], 56);
  // A birth the rules refuse is left out: the pregnancy goes on as before.
  for (const LocalDateTime birth : {MakeLocal(2024, 11, 8), MakeLocal(2025, 4, 8)}) {
    const Snapshot s = TakeSnapshot(due, now, birth);
    EXPECT_EQ(s.phase, Phase::Due);
    EXPECT_FALSE(s.born);
  }
  EXPECT_EQ(TakeSnapshot(due, now, std::nullopt).phase, Phase::Due);
}

TEST(BabyAge, Words) {
  EXPECT_EQ(BornLine(MakeLocal(2025, 3, 1, 14, 30), {38, 0}), "Born 03/01/2025 at 38 weeks 0 days");
  EXPECT_EQ(BornLine(MakeLocal(2025, 3, 1), {1, 1}), "Born 03/01/2025 at 1 week 1 day");
  EXPECT_EQ(ShortAge(37), "5w 2d old");
  EXPECT_EQ(ShortAge(0), "0w 0d old");
  EXPECT_EQ(AgeWords(1), "1 day old");
  EXPECT_EQ(AgeWords(37), "5 weeks and 2 days old");
  EXPECT_EQ(AgeWords(8), "1 week and 1 day old");
  EXPECT_EQ(DaysOldTitle(1), "1 Days Old");
  EXPECT_EQ(MonthlyBirthdayText(1), "Your baby is 1 month old today");
  EXPECT_EQ(MonthlyBirthdayText(2), "Your baby is 2 months old today");
}

TEST(BirthFile, ADamagedOrMissingFileMeansNotBornYet) {
  test::TempFolder tmp;
  const std::filesystem::path file = tmp.path() / "tvlb.bbd";
  const auto put = [&file](const std::string& bytes) {
    std::filesystem::remove_all(file);
    std::ofstream(file, std::ios::binary) << bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<LocalDateTime> read;
  };
  const Case cases[] = {
      {"a date", "03/01/2025\r\n", MakeLocal(2025, 3, 1)},
      {"a date and a time", "03/01/2025 2:30 PM\r\n", MakeLocal(2025, 3, 1, 14, 30)},
      {"no line end", "2025-03-01", MakeLocal(2025, 3, 1)},
      {"empty", "", std::nullopt},
      {"no date", "soon\r\n", std::nullopt},
      {"not UTF-8", "\xff\xfe\r\n", std::nullopt},
      {"too long for the box", std::string(2000, '1'), std::nullopt},
      {"larger than the due-date file's cap", std::string(5000, ' ') + "03/01/2025", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(c.bytes);
    EXPECT_EQ(ReadBirthFile(file), c.read);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(ReadBirthFile(file), std::nullopt);
  std::filesystem::create_directory(file);
  EXPECT_EQ(ReadBirthFile(file), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(file));  // left as it is
}

// A birth file that is there but cannot be used is named, never taken for
// "not born yet" in silence; the file stays as it is.
TEST(BirthFile, AFileThatCannotBeUsedSaysWhy) {
  test::TempFolder tmp;
  const std::filesystem::path file = tmp.path() / "tvlb.bbd";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<LocalDateTime> moment;
    bool problem;
  };
  const Case cases[] = {
      {"a date", "03/01/2025\r\n", MakeLocal(2025, 3, 1), false},
      {"empty", "", std::nullopt, false},
      {"a line end alone", "\r\n", std::nullopt, false},
      {"a byte-order mark", "\xef\xbb\xbf" "03/01/2025\r\n", std::nullopt, true},
      {"a NUL", std::string("03/01\0/2025\r\n", 13), std::nullopt, true},
      {"binary", "\x7f" "ELF\x02\x01\x01", std::nullopt, true},
      {"no date", "soon\r\n", std::nullopt, true},
      {"too large", std::string(5000, ' ') + "03/01/2025", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file);
    std::ofstream(file, std::ios::binary) << c.bytes;
    const SavedBirth saved = ReadSavedBirth(file);
    EXPECT_EQ(saved.moment, c.moment);
    EXPECT_EQ(!saved.problem.empty(), c.problem) << saved.problem;
    // The problem is said in words, never with the file's bytes.
    EXPECT_EQ(saved.problem.find('\0'), std::string::npos);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(ReadSavedBirth(file).problem, "");
  std::filesystem::create_directory(file);
  EXPECT_NE(ReadSavedBirth(file).problem, "");
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
}  // namespace tovalin
