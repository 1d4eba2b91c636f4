// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "heartbeat/heartbeat.hpp"
#include <QTest>

#include "fixture.hpp"

namespace tovalin::test {
namespace {

using HeartbeatTest = ProgramTest;

TEST_F(HeartbeatTest, EachBeatSwapsTheTwoHearts) {
  start();
  const Design f = design();
  Heartbeat& heart = program->heartbeat();
  for (int beat = 1; beat <= 4; ++beat) {
    heart.beat();
    EXPECT_EQ(f.Image1->isHidden(), beat % 2 == 1) << beat;
    EXPECT_NE(f.Image1->isHidden(), f.Image2->isHidden()) << beat;
  }
}

TEST_F(HeartbeatTest, TickingStartsAndUntickingStops) {
  start();
  const Design f = design();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  // Ticked and unticked from the keyboard: the box keeps the focus, so a
  // second Space unticks it.
  f.Check1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f.Check1, Qt::Key_Space);
  EXPECT_TRUE(f.Check1->isChecked());
  EXPECT_TRUE(f.Timer3->isActive());
  EXPECT_EQ(f.Timer3->interval(), 1000);  // no week has set a pace yet
  EXPECT_EQ(QApplication::focusWidget(), f.Check1);
  QTest::keyClick(f.Check1, Qt::Key_Space);
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_FALSE(f.Timer3->isActive());
  EXPECT_EQ(QApplication::focusWidget(), f.Check1);
  // Unticked by the program: the focus stays where the user is.
  f.Check1->setChecked(true);
  f.Text1->setFocus();
  program->heartbeat().switchOff();
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), f.Text1);
}

TEST_F(HeartbeatTest, StoppingLeavesWhicheverHeartShows) {
  start();
  const Design f = design();
  f.Check1->setChecked(true);
  program->heartbeat().beat();
  f.Check1->setChecked(false);
  EXPECT_TRUE(f.Image1->isHidden());
  EXPECT_FALSE(f.Image2->isHidden());
  f.Check1->setChecked(true);
  program->heartbeat().beat();
  EXPECT_FALSE(f.Image1->isHidden());
  EXPECT_TRUE(f.Image2->isHidden());
}

TEST_F(HeartbeatTest, ANewWeekChangesThePaceOfABeatingHeart) {
  start();
  const Design f = design();
  f.Combo1->setCurrentIndex(9);  // week 10: 188 ms
  f.Check1->setChecked(true);
  f.Combo1->setCurrentIndex(19);  // week 20: 200 ms
  EXPECT_TRUE(f.Timer3->isActive());
  EXPECT_EQ(f.Timer3->interval(), 200);
  // After the first weeks stopped it, the box still starts it at the last pace.
  f.Combo1->setCurrentIndex(1);
  EXPECT_FALSE(f.Timer3->isActive());
  f.Check1->setChecked(true);
  EXPECT_TRUE(f.Timer3->isActive());
  EXPECT_EQ(f.Timer3->interval(), 200);
}

TEST_F(HeartbeatTest, TheCountdownUndoesATickWhileThereIsNoProgress) {
  start();
  const Design f = design();
  f.Check1->setChecked(true);  // the box is empty: progress is zero
  EXPECT_TRUE(f.Timer3->isActive());
  tick();
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_FALSE(f.Timer3->isActive());
  // With a due date in range the heart keeps beating.
  f.Text1->setText(QStringLiteral("06/15/2025"));
  f.Check1->setChecked(true);
  tick();
  EXPECT_TRUE(f.Check1->isChecked());
  EXPECT_TRUE(f.Timer3->isActive());
}

}  // namespace
}  // namespace tovalin::test
