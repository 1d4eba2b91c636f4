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
#include <random>

#include <QDateTime>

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
            "age,born,born_at,class,corrected_age,due,due_week,gestational_age,left,next,now,"
            "passed,percentage,progress,text,tooltip,trimester,week");
  EXPECT_TRUE(o["next"].isNull());
  for (const char* afterBirth : {"age", "born", "born_at", "corrected_age"}) {
    EXPECT_TRUE(o[afterBirth].isNull()) << afterBirth;
  }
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

// `tovalin --status --json --due D --born B --at T`, its age checked against
// Qt's own calendar arithmetic (QDate::addMonths keeps to the month's last
// day, as an age in months does).
QJsonObject BornJson(const std::string& due, const std::string& born, const std::string& at,
                     std::string* line = nullptr) {
  std::string out, err;
  const ParsedCommandLine parsed =
      ParseCommandLine({"--status", "--json", "--due", due, "--born", born, "--at", at});
  EXPECT_TRUE(parsed.line) << parsed.error;
  if (!parsed.line) return {};
  EXPECT_EQ(RunStatus(*parsed.line, fs::path("/nonexistent"), At("2000-01-01 00:00:00"), out, err),
            0)
      << err;
  QJsonParseError error;
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error).object();
  EXPECT_EQ(error.error, QJsonParseError::NoError) << out;
  if (line) *line = o["text"].toString().toStdString();
  return o;
}

struct Expected {
  qint64 days, weeks, months, hours, minutes, seconds;
};

// Completed units from `from` to `to` by QDate and QDateTime.
Expected Oracle(const QDateTime& from, const QDateTime& to) {
  const bool back = to < from;
  const QDateTime a = back ? to : from, b = back ? from : to;
  const qint64 sign = back ? -1 : 1;
  const qint64 days = a.date().daysTo(b.date());
  qint64 months = 0;
  while (a.date().addMonths(static_cast<int>(months + 1)) <= b.date()) ++months;
  const qint64 seconds = a.secsTo(b);
  return {sign * days,           sign * (days / 7), sign * months, sign * (seconds / 3600),
          sign * (seconds / 60), sign * seconds};
}

void ExpectUnits(const QJsonObject& units, const Expected& e) {
  EXPECT_EQ(units["days"].toInteger(), e.days);
  EXPECT_EQ(units["weeks"].toInteger(), e.weeks);
  EXPECT_EQ(units["months"].toInteger(), e.months);
  EXPECT_EQ(units["hours"].toInteger(), e.hours);
  EXPECT_EQ(units["minutes"].toInteger(), e.minutes);
  EXPECT_EQ(units["seconds"].toInteger(), e.seconds);
}

QDateTime Utc(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

TEST(StatusAfterBirth, AgeBornAtAndCorrectedAgeAtTheEdges) {
  struct Case {
    const char* what;
    const char *due, *born, *at;  // --due, --born, --at
    const char *bornIso, *atIso;  // the same two moments for the oracle
    int weeks, days;              // at birth
    bool corrected;
    const char* line;
  };
  const Case cases[] = {
      {"born 03/01, 37 days later", "03/15/2025", "03/01/2025", "2025-04-07 10:00:00",
       "2025-03-01T00:00:00Z", "2025-04-07T10:00:00Z", 38, 0, false,
       "5w 2d old \xC2\xB7 born at 38w 0d"},
      {"born on January 31, at the end of February", "02/20/2025", "01/31/2025",
       "2025-02-28 08:00:00", "2025-01-31T00:00:00Z", "2025-02-28T08:00:00Z", 37, 1, false,
       "4w 0d old \xC2\xB7 born at 37w 1d"},
      {"born on February 29, a year on", "03/10/2024", "02/29/2024 6:45 PM", "2025-02-28 18:44:59",
       "2024-02-29T18:45:00Z", "2025-02-28T18:44:59Z", 38, 4, false,
       "52w 1d old \xC2\xB7 born at 38w 4d"},
      {"a minute before midnight, at midnight", "03/15/2025", "03/01/2025 23:59",
       "2025-03-02 00:00:00", "2025-03-01T23:59:00Z", "2025-03-02T00:00:00Z", 38, 0, false,
       "0w 1d old \xC2\xB7 born at 38w 0d"},
      {"36+6, before the due date", "03/15/2025", "02/21/2025 23:59", "2025-03-01 12:00:00",
       "2025-02-21T23:59:00Z", "2025-03-01T12:00:00Z", 36, 6, true,
       "1w 1d old \xC2\xB7 born at 36w 6d \xC2\xB7 corrected 38+0"},
      {"37+0", "03/15/2025", "2025-02-22", "2025-03-01 12:00:00", "2025-02-22T00:00:00Z",
       "2025-03-01T12:00:00Z", 37, 0, false, "1w 0d old \xC2\xB7 born at 37w 0d"},
      {"36+6, after the due date", "03/15/2025", "02/21/2025", "2025-05-20 07:30:15",
       "2025-02-21T00:00:00Z", "2025-05-20T07:30:15Z", 36, 6, true,
       "12w 4d old \xC2\xB7 born at 36w 6d"},
      {"after the due date, at 42+0", "03/15/2025", "03/29/2025 03:10", "2025-03-29 04:00:00",
       "2025-03-29T03:10:00Z", "2025-03-29T04:00:00Z", 42, 0, false,
       "0w 0d old \xC2\xB7 born at 42w 0d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line;
    const QJsonObject o = BornJson(c.due, c.born, c.at, &line);
    EXPECT_EQ(o["class"].toString(), "born");
    EXPECT_EQ(line, c.line);
    ExpectUnits(o["age"].toObject(), Oracle(Utc(c.bornIso), Utc(c.atIso)));
    EXPECT_EQ(o["born_at"].toObject()["weeks"].toInt(), c.weeks);
    EXPECT_EQ(o["born_at"].toObject()["days"].toInt(), c.days);
    EXPECT_EQ(o["corrected_age"].isNull(), !c.corrected);
    if (c.corrected) {
      const QDate due = QDate::fromString(QString::fromLatin1(c.due), QStringLiteral("MM/dd/yyyy"));
      ExpectUnits(o["corrected_age"].toObject(),
                  Oracle(QDateTime(due, QTime(0, 0), Qt::UTC), Utc(c.atIso)));
    }
    EXPECT_EQ(o["percentage"].toInt(), 100);
    EXPECT_TRUE(o["gestational_age"].isNull());
    EXPECT_TRUE(o["trimester"].isNull());
    EXPECT_FALSE(o["tooltip"].toString().isEmpty());
  }
}

TEST(StatusAfterBirth, CorrectedAgeBeforeTheDueDateIsAGestationalAge) {
  struct Case {
    const char* at;
    int weeks, days;  // -1: null, at or after the due date
    const char* tooltipLine;
  };
  // Due 03/15/2025 (40+0), born 02/08/2025 at 35+0.
  const Case cases[] = {
      {"2025-02-08 12:00:00", 35, 0, "corrected 35+0"},
      {"2025-03-01 00:00:00", 38, 0, "corrected 38+0"},
      {"2025-03-14 23:59:59", 39, 6, "corrected 39+6"},
      {"2025-03-15 00:00:00", -1, -1, "Corrected age: 0 days old"},
      {"2025-04-15 08:00:00", -1, -1, "Corrected age: 4 weeks and 3 days old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const QJsonObject o = BornJson("03/15/2025", "02/08/2025", c.at);
    const QJsonValue weeksDays = o["corrected_age"].toObject()["weeks_days"];
    ASSERT_TRUE(o["corrected_age"].isObject());
    if (c.weeks < 0) {
      EXPECT_TRUE(weeksDays.isNull());
      EXPECT_FALSE(o["text"].toString().contains("corrected"));
    } else {
      EXPECT_EQ(weeksDays.toObject()["weeks"].toInt(), c.weeks);
      EXPECT_EQ(weeksDays.toObject()["days"].toInt(), c.days);
      EXPECT_TRUE(o["text"].toString().endsWith(QString::fromLatin1(c.tooltipLine)));
    }
    EXPECT_TRUE(o["tooltip"].toString().split('\n').contains(QString::fromLatin1(c.tooltipLine)))
        << o["tooltip"].toString().toStdString();
  }
}

TEST(StatusAfterBirth, RandomBirthsAgreeWithQtsCalendar) {
  std::mt19937 random(20250301);  // fixed: a failure can be replayed
  const QDateTime dueBase(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
  for (int i = 0; i < 300; ++i) {
    const QDate due = dueBase.date().addDays(std::uniform_int_distribution<int>(0, 800)(random));
    // A birth from 22+0 to 44+0: due - 280 + 154 ... due - 280 + 308.
    const QDateTime born =
        QDateTime(due.addDays(std::uniform_int_distribution<int>(-126, 28)(random)),
                  QTime(std::uniform_int_distribution<int>(0, 23)(random),
                        std::uniform_int_distribution<int>(0, 59)(random)),
                  Qt::UTC);
    const QDateTime at =
        born.addSecs(std::uniform_int_distribution<qint64>(0, 3LL * 365 * 86400)(random));
    SCOPED_TRACE(
        QStringLiteral("due %1 born %2 at %3")
            .arg(due.toString(Qt::ISODate), born.toString(Qt::ISODate), at.toString(Qt::ISODate))
            .toStdString());
    std::string line;
    const QJsonObject o =
        BornJson(due.toString(QStringLiteral("MM/dd/yyyy")).toStdString(),
                 born.toString(QStringLiteral("MM/dd/yyyy HH:mm")).toStdString(),
                 at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), &line);
    const Expected age = Oracle(born, at);
    ExpectUnits(o["age"].toObject(), age);
    const qint64 gestation = due.addDays(-280).daysTo(born.date());
    EXPECT_EQ(o["born_at"].toObject()["weeks"].toInteger(), gestation / 7);
    EXPECT_EQ(o["born_at"].toObject()["days"].toInteger(), gestation % 7);
    EXPECT_EQ(o["corrected_age"].isNull(), gestation >= 37 * 7);
    if (gestation < 37 * 7) {
      ExpectUnits(o["corrected_age"].toObject(), Oracle(QDateTime(due, QTime(0, 0), Qt::UTC), at));
    }
    QString expected = QStringLiteral("%1w %2d old \u00B7 born at %3w %4d")
                           .arg(age.days / 7)
                           .arg(age.days % 7)
                           .arg(gestation / 7)
                           .arg(gestation % 7);
    // Born early and not yet at the due date: the corrected age as a
    // gestational age.
    const qint64 corrected = due.addDays(-280).daysTo(at.date());
    const bool beforeDue = gestation < 37 * 7 && at.date() < due;
    if (beforeDue) expected += QStringLiteral(" \u00B7 corrected %1+%2").arg(corrected / 7).arg(corrected % 7);
    EXPECT_EQ(line, expected.toStdString());
    if (gestation < 37 * 7) {
      const QJsonValue weeksDays = o["corrected_age"].toObject()["weeks_days"];
      EXPECT_EQ(weeksDays.isNull(), !beforeDue);
      if (beforeDue) {
        EXPECT_EQ(weeksDays.toObject()["weeks"].toInteger(), corrected / 7);
        EXPECT_EQ(weeksDays.toObject()["days"].toInteger(), corrected % 7);
      }
    }
  }
}

TEST_F(StatusCommandTest, TheSavedBirthOrTheOneGivenOrARefusal) {
  std::ofstream(root_ / "tvl.bbd", std::ios::binary) << "03/15/2025\r\n";
  std::ofstream(root_ / "tvlb.bbd", std::ios::binary) << "02/08/2025\r\n";
  EXPECT_EQ(run({"--status"}), 0);
  // Before the due date the corrected age as a gestational age.
  EXPECT_EQ(out, "3w 0d old \xC2\xB7 born at 35w 0d \xC2\xB7 corrected 38+0\n");
  EXPECT_EQ(run({"--status", "--born", "02/22/2025"}), 0);
  EXPECT_EQ(out, "1w 0d old \xC2\xB7 born at 37w 0d\n");
  EXPECT_EQ(run({"--status", "--json"}), 0);
  EXPECT_NE(out.find("\"corrected_age\": {\"days\": -14, \"weeks\": -2, \"months\": 0"),
            std::string::npos)
      << out;
  // A saved birth that another due date cannot have is left out.
  EXPECT_EQ(run({"--status", "--due", "12/01/2025"}), 0);
  EXPECT_NE(out.find("days to go"), std::string::npos) << out;
  // A damaged birth file is named, never taken for "not born yet"; a birth
  // given on the command line still answers.
  std::ofstream(root_ / "tvlb.bbd", std::ios::binary) << "yesterday\r\n";
  EXPECT_EQ(run({"--status"}), 1);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("tvlb.bbd"), std::string::npos) << err;
  EXPECT_EQ(run({"--status", "--born", "02/22/2025"}), 0);
  EXPECT_EQ(out, "1w 0d old \xC2\xB7 born at 37w 0d\n");
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const Case refused[] = {
      {{"--status", "--born", "soon"}, "--born: \"soon\" is not a date"},
      {{"--status", "--born", "03/02/2025"}, "in the future"},
      {{"--status", "--born", "03/01/2025 10:30:16 AM"}, "in the future"},
      {{"--status", "--born", "03/01/2025 10:31"}, "in the future"},
      {{"--status", "--born", "08/08/2024"}, "before 22 weeks"},
      {{"--status", "--born", "03/01/2025", "--due", "01/01/2025"}, "after 44 weeks"},
      {{"--born", "03/01/2025"}, "goes with --status"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.said);
    EXPECT_EQ(run(c.arguments), 2);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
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
