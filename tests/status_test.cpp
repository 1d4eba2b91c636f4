// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/status.hpp"
#include "core/due_date.hpp"
#include "core/folders.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "core/command_line.hpp"
#include "core/gestation.hpp"

namespace tovalin {
namespace {

namespace fs = std::filesystem;

LocalDateTime At(const char* text) { return *ParseMoment(text); }

TEST(Gestation, WeeksDaysAndTrimesterAtTheirEdges) {
  const LocalDateTime due = MakeLocal(2025, 6, 15);  // start date 2024-09-08
  struct Case {
    const char* now;
    int weeks, days, trimester;  // weeks -1: not begun
    const char* summary;
  };
  const Case cases[] = {
      {"2024-09-07 23:59:59", -1, 0, 0, ""},
      {"2024-09-08 00:00:00", 0, 0, 1, "0 weeks and 0 days pregnant \xC2\xB7 first trimester"},
      {"2024-09-16 12:00:00", 1, 1, 1, "1 week and 1 day pregnant \xC2\xB7 first trimester"},
      {"2024-12-14 23:59:59", 13, 6, 1, "13 weeks and 6 days pregnant \xC2\xB7 first trimester"},
      {"2024-12-15 00:00:00", 14, 0, 2, "14 weeks and 0 days pregnant \xC2\xB7 second trimester"},
      {"2025-03-22 23:59:59", 27, 6, 2, "27 weeks and 6 days pregnant \xC2\xB7 second trimester"},
      {"2025-03-23 00:00:00", 28, 0, 3, "28 weeks and 0 days pregnant \xC2\xB7 third trimester"},
      {"2025-06-15 00:00:00", 40, 0, 3, "40 weeks and 0 days pregnant \xC2\xB7 third trimester"},
      {"2025-06-29 09:00:00", 42, 0, 3, "42 weeks and 0 days pregnant \xC2\xB7 third trimester"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    const auto age = GestationalAgeOn(due, At(c.now));
    EXPECT_EQ(GestationSummary(TakeSnapshot(ParseDueDate("06/15/2025"), At(c.now))), c.summary);
    if (c.weeks < 0) {
      EXPECT_FALSE(age);
      continue;
    }
    ASSERT_TRUE(age);
    EXPECT_EQ(age->weeks, c.weeks);
    EXPECT_EQ(age->days, c.days);
    EXPECT_EQ(TrimesterOf(*age), c.trimester);
  }
  EXPECT_EQ(GestationSummary(TakeSnapshot(ParseDueDate("soon"), At("2025-03-01 00:00:00"))), "");
  // A time of day on the due date does not move the start date.
  EXPECT_EQ(GestationalAgeOn(MakeLocal(2025, 6, 15, 23, 0), At("2024-09-08 00:00:00"))->weeks, 0);
}

// The JSON, parsed back by an independent reader.
QJsonObject Json(const char* due, const char* now) {
  const auto status = ComputeStatus(due, At(now));
  EXPECT_TRUE(status);
  QJsonParseError error;
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray::fromStdString(StatusJson(*status)), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << StatusJson(*status);
  return doc.object();
}

TEST(StatusJson, OneObjectWithExactlyTheDocumentedKeys) {
  const QJsonObject o = Json("06/15/2025", "2025-03-01 10:30:15");
  QStringList keys = o.keys();
  keys.sort();
  EXPECT_EQ(keys.join(','),
            "class,due,due_week,gestational_age,left,now,passed,percentage,progress,text,"
            "tooltip,trimester,week");
  for (const char* part : {"left", "passed"}) {
    QStringList units = o[part].toObject().keys();
    units.sort();
    EXPECT_EQ(units.join(','), "days,hours,minutes,months,seconds,weeks") << part;
  }
  // The window's figures at this moment, as its labels show them.
  const QJsonObject left = o["left"].toObject();
  const QJsonObject passed = o["passed"].toObject();
  EXPECT_EQ(left["days"].toInt(), 106);
  EXPECT_EQ(left["weeks"].toInt(), 16);
  EXPECT_EQ(left["months"].toInt(), 3);
  EXPECT_EQ(left["seconds"].toInt(), 9120585);
  EXPECT_EQ(passed["days"].toInt(), 174);
  EXPECT_EQ(passed["seconds"].toInt(), 15071415);
  EXPECT_DOUBLE_EQ(o["progress"].toDouble(), 62.299169);
  EXPECT_EQ(o["due"].toString(), "2025-06-15T00:00:00");
  EXPECT_EQ(o["now"].toString(), "2025-03-01T10:30:15");
  EXPECT_EQ(o["text"].toString(),
            QString::fromUtf8("24w 6d \xC2\xB7 106 days to go \xC2\xB7 62.3 %"));
  EXPECT_EQ(
      o["tooltip"].toString(),
      "Week 24\n24 weeks and 6 days pregnant\nSecond trimester\n106 days to go\nDue 06/15/2025");
  EXPECT_EQ(o["percentage"].toInt(), 62);
}

TEST(StatusJson, EveryPhaseOfAPregnancy) {
  struct Case {
    const char* what;
    const char* due;
    const char* now;
    const char* klass;
    int week;
    int ageWeeks, ageDays;  // -1: null, and trimester null too
    int trimester;
    int leftDays;
    const char* progress;  // "null" or the number as printed
    int percentage;
    const char* text;
  };
  const Case cases[] = {
      {"the day before the start", "06/15/2025", "2024-09-07 12:00:00", "upcoming", -1, -1, 0, 0,
       281, "null", 0, "starts in 1 day \xC2\xB7 281 days to go"},
      {"the first day", "06/15/2025", "2024-09-08 00:00:00", "pregnant", 0, 0, 0, 1, 280,
       "0.000000", 0, "0w 0d \xC2\xB7 280 days to go \xC2\xB7 0.0 %"},
      {"a Sunday due date", "06/15/2025", "2025-03-01 10:30:15", "pregnant", 24, 24, 6, 2, 106,
       "62.299169", 62, "24w 6d \xC2\xB7 106 days to go \xC2\xB7 62.3 %"},
      {"a Wednesday due date", "06/18/2025", "2025-03-01 10:30:15", "pregnant", 24, 24, 3, 2, 109,
       "61.227741", 61, "24w 3d \xC2\xB7 109 days to go \xC2\xB7 61.2 %"},
      {"the due moment", "06/15/2025", "2025-06-15 00:00:00", "due", 40, 40, 0, 3, 0, "100.000000",
       100, "40w 0d \xC2\xB7 due today"},
      {"after the due date", "06/15/2025", "2025-06-20 08:00:00", "due", 40, 40, 5, 3, -5, "null",
       100, "40w 5d \xC2\xB7 5 days past the due date"},
      {"more than 68 years ahead", "06/15/2100", "2025-03-01 10:30:15", "upcoming", -3889, -1, 0, 0,
       27499, "0.000000", 0, "starts in 27219 days \xC2\xB7 27499 days to go"},
      {"a due date with a time of day", "06/15/2025 3:00 PM", "2025-06-15 10:00:00", "pregnant", 40,
       40, 0, 3, 0, "null", 100, "40w 0d \xC2\xB7 0 days to go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QJsonObject o = Json(c.due, c.now);
    EXPECT_EQ(o["class"].toString(), c.klass);
    EXPECT_EQ(o["week"].toInt(), c.week);
    if (c.ageWeeks < 0) {
      EXPECT_TRUE(o["gestational_age"].isNull());
      EXPECT_TRUE(o["trimester"].isNull());
    } else {
      EXPECT_EQ(o["gestational_age"].toObject()["weeks"].toInt(), c.ageWeeks);
      EXPECT_EQ(o["gestational_age"].toObject()["days"].toInt(), c.ageDays);
      EXPECT_EQ(o["trimester"].toInt(), c.trimester);
    }
    EXPECT_EQ(o["left"].toObject()["days"].toInt(), c.leftDays);
    const auto status = ComputeStatus(c.due, At(c.now));
    EXPECT_NE(StatusJson(*status).find(std::string("\"progress\": ") + c.progress),
              std::string::npos);
    EXPECT_EQ(o["percentage"].toInt(), c.percentage);
    EXPECT_EQ(o["text"].toString(), QString::fromUtf8(c.text));
    EXPECT_EQ(StatusLine(*status), c.text);
  }
  // Where the window shows a unit's word alone, the JSON says null.
  const QJsonObject far = Json("06/15/2100", "2025-03-01 10:30:15");
  EXPECT_TRUE(far["left"].toObject()["seconds"].isNull());
  EXPECT_EQ(far["left"].toObject()["minutes"].toInt(), 39597930);
  for (const char* unit : {"days", "weeks", "months", "hours", "minutes", "seconds"}) {
    EXPECT_TRUE(far["passed"].toObject()[unit].isNull()) << unit;
  }
  EXPECT_FALSE(ComputeStatus("soon", At("2025-03-01 10:30:15")));
}

class StatusCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tovalin-status-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs the arguments as `tovalin` would; returns the exit status.
  int run(const std::vector<std::string>& arguments) {
    out.clear();
    err.clear();
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.line) {
      err += parsed.error;
      return 2;
    }
    return RunStatus(*parsed.line, root_, At("2025-03-01 10:30:15"), out, err);
  }

  fs::path root_;
  std::string out, err;
};

TEST_F(StatusCommandTest, ReadsTheSavedDueDateOrTheOneGiven) {
  std::ofstream(root_ / "tvl.bbd", std::ios::binary) << "06/15/2025\r\n";
  EXPECT_EQ(run({"--status"}), 0);
  EXPECT_EQ(out, "24w 6d \xC2\xB7 106 days to go \xC2\xB7 62.3 %\n");
  EXPECT_EQ(run({"--status", "--due=06/18/2025"}), 0);
  EXPECT_EQ(out, "24w 3d \xC2\xB7 109 days to go \xC2\xB7 61.2 %\n");
  EXPECT_EQ(run({"--status", "--json", "--at", "2025-06-15 00:00:00"}), 0);
  EXPECT_NE(out.find("\"class\": \"due\""), std::string::npos);
  EXPECT_TRUE(err.empty());
}

TEST_F(StatusCommandTest, ErrorsSayWhatWasWrongWithTheirOwnExitStatus) {
  struct Case {
    const char* what;
    std::string file;  // the saved due-date file; empty: none
    std::vector<std::string> arguments;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"nothing saved", "", {"--status"}, 1, "no due date is saved"},
      {"a saved text that is no date", "soon\r\n", {"--status"}, 1, "not a date"},
      {"a bad --due", "", {"--status", "--due", "soon"}, 2, "--due: \"soon\" is not a date"},
      {"--due without a value", "", {"--status", "--due"}, 2, "needs a value"},
      {"a bad --at", "", {"--status", "--at", "2025-02-30 10:00:00"}, 2, "is not a moment"},
      {"--at in another form", "", {"--status", "--at", "03/01/2025"}, 2, "YYYY-MM-DD HH:MM:SS"},
      {"--json alone", "", {"--json"}, 2, "goes with --status"},
      {"an unknown option", "", {"--stauts"}, 2, "unknown option --stauts"},
      {"a stray word", "", {"status"}, 2, "unexpected argument"},
      {"a value for a flag", "", {"--status=yes"}, 2, "takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(root_ / "tvl.bbd");
    if (!c.file.empty()) std::ofstream(root_ / "tvl.bbd", std::ios::binary) << c.file;
    EXPECT_EQ(run(c.arguments), c.status);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
  // A folder where the file should be: its reason is told.
  fs::create_directory(root_ / "tvl.bbd");
  EXPECT_EQ(run({"--status"}), 1);
  EXPECT_NE(err.find("folder"), std::string::npos);
}

TEST(CommandLineParsing, ModesAndTheDataFolder) {
  EXPECT_EQ(ParseCommandLine({}).line->mode, CommandLine::Mode::Window);
  EXPECT_EQ(ParseCommandLine({"--help"}).line->mode, CommandLine::Mode::Help);
  EXPECT_EQ(ParseCommandLine({"-v"}).line->mode, CommandLine::Mode::Version);
  EXPECT_EQ(ParseCommandLine({"--status", "--help"}).line->mode, CommandLine::Mode::Help);
  EXPECT_EQ(DataFolderFor("/x/data", "/home/a"), fs::path("/x/data/tovalin"));
  EXPECT_EQ(DataFolderFor(nullptr, "/home/a"), fs::path("/home/a/.local/share/tovalin"));
  EXPECT_EQ(DataFolderFor("relative", "/home/a"), fs::path("/home/a/.local/share/tovalin"));
  EXPECT_EQ(DataFolderFor("", "/home/a"), fs::path("/home/a/.local/share/tovalin"));
  EXPECT_EQ(ParseMoment("2024-02-29T23:59:59"), MakeLocal(2024, 2, 29, 23, 59, 59));
  for (const char* bad : {"2023-02-29 00:00:00", "2025-01-01 24:00:00", "0099-01-01 00:00:00",
                          "2025-1-01 00:00:00", "2025-01-01 00:00", " 2025-01-01 00:00:00"}) {
    EXPECT_FALSE(ParseMoment(bad)) << bad;
  }
}

}  // namespace
}  // namespace tovalin
