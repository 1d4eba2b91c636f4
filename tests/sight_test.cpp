// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSystemTrayIcon>

#include "desktop/companion.hpp"
#include "fixture.hpp"
#include "heartbeat/heartbeat.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

class SightTest : public ProgramTest {
 protected:
  // A running program with a due date and the heart beating.
  void startBeating(bool tray) {
    if (tray) {
      writeFile(configHome() / "tovalin" / "tovalin.conf", "[general]\ntray=true\n");
      trayAvailable = true;
    }
    writeFile(dueFile(), "06/15/2025\r\n");
    start();
    tick();
    design().Check1->setChecked(true);
    ASSERT_TRUE(design().Timer3->isActive());
  }

  std::vector<QString> captions() {
    std::vector<QString> all;
    for (const auto* label : form().leftLabels()) all.push_back(Text(label));
    for (const auto* label : form().passedLabels()) all.push_back(Text(label));
    all.push_back(Text(design().Label14));
    return all;
  }
};

TEST_F(SightTest, OutOfSightTheProgramRestsAndComesBackAtOnce) {
  struct Case {
    const char* what;
    bool tray;
    std::function<void(Form1&)> leave;
    Sight sight;
    bool ticking;  // Timer1 runs
  };
  const Case cases[] = {
      {"minimised", false, [](Form1& f) { f.showMinimized(); }, Sight::Minimised, true},
      {"closed to the tray", true, [](Form1& f) { f.close(); }, Sight::Hidden, false},
  };
  for (const Case& c : cases) {
    startBeating(c.tray);
    ASSERT_EQ(program->sight(), Sight::Visible) << c.what;
    EXPECT_FALSE(program->alarm()->armedFor()) << c.what;

    c.leave(form());
    EXPECT_EQ(program->sight(), c.sight) << c.what;
    EXPECT_EQ(design().Timer1->isActive(), c.ticking) << c.what;
    // The heart rests unseen, and its box stays ticked.
    EXPECT_FALSE(design().Timer3->isActive()) << c.what;
    EXPECT_TRUE(design().Check1->isChecked()) << c.what;
    // Hidden, the next local midnight wakes it.
    if (c.sight == Sight::Hidden) {
      EXPECT_EQ(program->alarm()->armedFor(), MakeLocal(2025, 3, 2)) << c.what;
    } else {
      EXPECT_FALSE(program->alarm()->armedFor()) << c.what;
    }

    program->showWindow();
    EXPECT_EQ(program->sight(), Sight::Visible) << c.what;
    EXPECT_TRUE(design().Timer1->isActive()) << c.what;
    EXPECT_TRUE(design().Timer3->isActive()) << c.what;
    EXPECT_FALSE(program->alarm()->armedFor()) << c.what;
    program.reset();
  }
}

TEST_F(SightTest, StartedOutOfTheWayTheProgramRestsFromTheStart) {
  struct Case {
    const char* what;
    bool tray;
    Sight sight;
  };
  const Case cases[] = {{"minimised", false, Sight::Minimised},
                        {"in the tray", true, Sight::Hidden}};
  for (const Case& c : cases) {
    if (c.tray) {
      writeFile(configHome() / "tovalin" / "tovalin.conf", "[general]\ntray=true\n");
    }
    trayAvailable = c.tray;
    writeFile(dueFile(), "06/15/2025\r\n");
    start(/*minimized=*/true);
    EXPECT_EQ(program->sight(), c.sight) << c.what;
    EXPECT_EQ(design().Timer1->isActive(), c.sight != Sight::Hidden) << c.what;
    if (c.tray) {
      // The tray's tooltip counts from the start.
      ASSERT_NE(program->companion().trayIcon(), nullptr);
      EXPECT_EQ(program->companion().trayIcon()->toolTip(),
                QString::fromUtf8("106 days to go \xC2\xB7 Week 24"));
      EXPECT_EQ(program->alarm()->armedFor(), MakeLocal(2025, 3, 2)) << c.what;
    }
    program.reset();
  }
}

TEST_F(SightTest, MinimisedOnlyTheTitleMoves) {
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  tick();
  form().showMinimized();
  ASSERT_EQ(program->sight(), Sight::Minimised);
  EXPECT_EQ(form().windowTitle(), "106 Days til Baby");
  const std::vector<QString> before = captions();
  now = MakeLocal(2025, 3, 2, 10, 30, 15);  // a day later
  tick();
  EXPECT_EQ(form().windowTitle(), "105 Days til Baby");
  EXPECT_EQ(captions(), before);
  // Restored, every figure shows this second at once.
  form().showNormal();
  EXPECT_EQ(form().windowTitle(), "Tovalin");
  const std::vector<QString> restored = captions();
  EXPECT_NE(restored, before);
  tick();
  EXPECT_EQ(captions(), restored);
}

TEST_F(SightTest, AfterASuspendTheCountdownIsRightAtOnce) {
  startBeating(/*tray=*/true);
  ASSERT_FALSE(form().close());
  ASSERT_EQ(program->sight(), Sight::Hidden);
  const std::vector<QString> before = captions();

  // Forty days asleep: on resume the clock has jumped and the alarm rings.
  now = MakeLocal(2025, 4, 10, 7, 12, 41);
  emit program->alarm()->rang();
  QSystemTrayIcon* icon = program->companion().trayIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("66 days to go \xC2\xB7 Week 30"));
  EXPECT_EQ(program->alarm()->armedFor(), MakeLocal(2025, 4, 11));

  // Shown from the tray: the figures are this second's before any tick.
  program->showWindow();
  const std::vector<QString> shown = captions();
  EXPECT_NE(shown, before);
  tick();
  EXPECT_EQ(captions(), shown);
  EXPECT_EQ(design().Combo1->currentIndex(), 29);  // week 30
}

TEST(SystemWallClockAlarmTest, RingsForAMomentPassedAndNotForOneToCome) {
  SystemWallClockAlarm alarm;
  QSignalSpy rang(&alarm, &WallClockAlarm::rang);
  const LocalDateTime now = SystemNow();
  alarm.arm(now + std::chrono::days{1});
  EXPECT_EQ(alarm.armedFor(), now + std::chrono::days{1});
  QCoreApplication::processEvents();
  EXPECT_EQ(rang.count(), 0);
  // The machine slept past the moment: it rings as soon as it can.
  alarm.arm(now - std::chrono::hours{1});
  EXPECT_TRUE(rang.wait(2000));
  EXPECT_FALSE(alarm.armedFor());
  // Disarmed before it could ring: silence.
  alarm.arm(now - std::chrono::hours{1});
  alarm.disarm();
  QCoreApplication::processEvents();
  EXPECT_EQ(rang.count(), 1);
}

// A new time zone while hidden: the midnight alarm rings at once, so that
// the program arms it again for the new zone's midnight.
TEST(SystemWallClockAlarmTest, RingsWhenTheTimeZoneChanges) {
  TempFolder zones;
  const fs::path localtime = zones.path() / "localtime";
  std::ofstream(localtime) << "Europe/Berlin";
  SystemWallClockAlarm alarm(nullptr, zones.path());
  QSignalSpy rang(&alarm, &WallClockAlarm::rang);
  alarm.arm(SystemNow() + std::chrono::days{1});
  // Another file in the folder is no matter.
  std::ofstream(zones.path() / "hostname") << "machine";
  QCoreApplication::processEvents();
  EXPECT_EQ(rang.count(), 0);
  // Replaced as timedatectl does: a new link renamed over the old one.
  fs::create_symlink("/usr/share/zoneinfo/America/New_York", zones.path() / ".localtime.new");
  fs::rename(zones.path() / ".localtime.new", localtime);
  EXPECT_TRUE(rang.wait(2000));
  EXPECT_FALSE(alarm.armedFor());
}

}  // namespace
}  // namespace tovalin::test
