// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAccessible>
#include <QTest>
#include <QToolButton>

#include "duedate/focus_release.hpp"
#include "fixture.hpp"

namespace tovalin::test {
namespace {

using Form1Test = ProgramTest;

TEST_F(Form1Test, FirstStartShowsTheEntryPromptAndNothingElse) {
  start();
  const Design f = design();
  EXPECT_EQ(f->windowTitle(), "Tovalin");
  EXPECT_FALSE(f.Label15->isHidden());
  EXPECT_TRUE(f.ProgressBar1->isHidden());
  EXPECT_TRUE(f.Label14->isHidden());
  const QStringList words = {"Days", "Weeks", "Months", "Hours", "Minutes", "Seconds"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(f->leftLabels()[i]->text(), words[i]);
    EXPECT_EQ(f->passedLabels()[i]->text(), words[i]);
  }
  EXPECT_EQ(f.Combo1->currentIndex(), -1);
  EXPECT_EQ(f.Combo1->currentText(), "");
  EXPECT_EQ(f.Text2->toPlainText(), "");
  EXPECT_FALSE(f.Image1->isHidden());
  EXPECT_TRUE(f.Image2->isHidden());
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_EQ(f.Check1->text(), "Show Heartbeat");
  EXPECT_EQ(f.Text1->text(), "");
  EXPECT_EQ(f->focusWidget(), f.Text1);
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 1000);
  EXPECT_FALSE(f.Timer2->isActive());
  EXPECT_EQ(f.Timer2->interval(), 1500);
  EXPECT_FALSE(f.Timer3->isActive());
  EXPECT_EQ(f.Timer3->interval(), 1000);
  EXPECT_FALSE(f->windowIcon().isNull());
}

TEST_F(Form1Test, ControlsSitWhereTheLayoutPutsThem) {
  create();
  const Design f = design();
  struct Place {
    QWidget* w;
    QRect rect;  // logical pixels: twips / 15
  };
  const Place places[] = {
      {f.Text1, {12, 28, 93, 24}},     {f.ProgressBar1, {128, 28, 253, 21}},
      {f.Label15, {132, 32, 237, 17}}, {f.Frame1, {8, 64, 181, 145}},
      {f.Frame2, {200, 64, 185, 145}}, {f.Frame3, {8, 216, 377, 205}},
      {f.Combo1, {112, 0, 105, 21}},   {f.Check1, {231, 3, 99, 13}},
      {f.Image1, {336, 3, 16, 16}},    {f.Image2, {337, 4, 14, 14}},
      {f.Text2, {9, 41, 361, 156}},    {f.Text3, {292, -67, 10, 21}},
      {f->careLine(), {9, 25, 361, 15}},
  };
  for (const Place& p : places)
    EXPECT_EQ(p.w->geometry(), p.rect) << p.w->objectName().toStdString();
  EXPECT_EQ(f->size(), QSize(395, 459));
  EXPECT_EQ(f->minimumSize(), f->maximumSize());  // cannot be resized
  EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
  // Labels that size to their text keep their top-left corner.
  for (const auto* l : {f.Label1, f.Label2, f.Label20, f.Label16, f.Label21, f.Label18}) {
    EXPECT_EQ(l->size(), l->sizeHint()) << l->objectName().toStdString();
  }
  EXPECT_EQ(f.Label2->pos(), QPoint(8, 60));
  EXPECT_EQ(f.Label16->pos(), QPoint(160, 440));
  // The focus holder lies wholly above the client area.
  EXPECT_LE(f.Text3->geometry().bottom(), 0);
}

TEST_F(Form1Test, WithALargerDesktopFontTheWindowGrowsInProportion) {
  create();
  const Design f = design();
  struct Before {
    QWidget* w;
    QRect rect;
    qreal points;
  };
  std::vector<Before> before;
  for (QWidget* w : std::initializer_list<QWidget*>{
           f.Text1, f.ProgressBar1, f.Label15, f.Frame1, f.Frame2, f.Frame3, f.Combo1, f.Check1,
           f.Image1, f.Text2, f->menuButton(), f.Label20, f.Label2}) {
    before.push_back({w, w->geometry(), w->font().pointSizeF()});
  }
  f->scaleLayout(0.8);  // a smaller font never shrinks it
  EXPECT_EQ(f->size(), QSize(395, 459));
  f->scaleLayout(2.0);
  EXPECT_EQ(f->size(), QSize(790, 918));
  EXPECT_EQ(f->minimumSize(), f->maximumSize());
  for (const Before& b : before) {
    const std::string name = b.w->objectName().toStdString();
    EXPECT_NEAR(b.w->font().pointSizeF(), 2 * b.points, 0.01) << name;
    EXPECT_NEAR(b.w->x(), 2 * b.rect.x(), 1) << name;
    EXPECT_NEAR(b.w->y(), 2 * b.rect.y(), 1) << name;
    if (qobject_cast<Label*>(b.w) && static_cast<Label*>(b.w)->sizesToText()) continue;
    EXPECT_NEAR(b.w->width(), 2 * b.rect.width(), 2) << name;
    EXPECT_NEAR(b.w->height(), 2 * b.rect.height(), 2) << name;
  }
  // The lines still frame the due-date box, and the thick ones still cut
  // the border where the week list and the heart sit.
  EXPECT_TRUE(f.Line6->geometry().intersects(f.Line8->geometry()));
  EXPECT_LT(f.Line6->geometry().bottom(), f.Text1->geometry().top());
  EXPECT_GT(f.Line7->geometry().top(), f.Text1->geometry().bottom());
  EXPECT_TRUE(f.Line10->geometry().contains(f.Image1->geometry().center()));
  // The longest value still fits its group.
  f.Label7->setCaption(QStringLiteral("-2,147,483,648 Seconds"));
  EXPECT_LE(f.Label7->geometry().right(), f.Frame1->width());
  // Once only.
  f->scaleLayout(2.0);
  EXPECT_EQ(f->size(), QSize(790, 918));
}

TEST_F(Form1Test, ALongerCaptionGrowsToTheRight) {
  create();
  Label* label = design().Label7;
  const QRect before = label->geometry();
  label->setCaption(QStringLiteral("-2,147,483,648 Seconds"));
  EXPECT_EQ(label->pos(), before.topLeft());
  EXPECT_GT(label->width(), before.width());
  EXPECT_EQ(label->size(), label->sizeHint());
  // The longest caption still fits inside its group.
  EXPECT_LE(label->geometry().right(), design().Frame1->width());
}

TEST_F(Form1Test, WeekListOffersFortyWeeksToChooseFrom) {
  create();
  QComboBox* combo = design().Combo1;
  EXPECT_FALSE(combo->isEditable());
  // The forty weeks, then the time past the due date.
  ASSERT_EQ(combo->count(), 41);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(combo->itemText(i), QStringLiteral("Week %1").arg(i + 1));
  EXPECT_EQ(combo->itemText(40), "Past the Due Date");
}

TEST_F(Form1Test, TabGoesThroughTheBoxesAndTheFourLinksInOrder) {
  start();
  const Design f = design();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  const auto walk = [](Qt::Key key, int steps) {
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key);
      order << QApplication::focusWidget()->objectName();
    }
    return order;
  };
  // On a first start the way to the calculator follows the empty box.
  f.Text1->setFocus();
  EXPECT_EQ(walk(Qt::Key_Tab, 2), (QStringList{"Text1", "CalculateLink", "Combo1"}));
  f.Text1->setText(QStringLiteral("06/15/2025"));
  f.Frame1->setFocus();
  // From the countdown summary Tab reaches the week's text; the hidden
  // holder is never reached.
  EXPECT_EQ(walk(Qt::Key_Tab, 11),
            (QStringList{"Frame1", "Text2", "Text1", "Combo1", "Check1", "Label20", "Label16",
                         "Label21", "Label18", "MenuButton", "Frame1", "Text2"}));
  EXPECT_EQ(walk(Qt::Key_Backtab, 2), (QStringList{"Text2", "Frame1", "MenuButton"}));
}

TEST_F(Form1Test, LinksFollowWithEnterOrSpaceAndShowAFocusMark) {
  start();
  const Design f = design();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  f.Check1->setFocus();
  for (Label* link : {f.Label20, f.Label16, f.Label21, f.Label18}) {
    const std::string name = link->objectName().toStdString();
    const QImage unfocused = link->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), link) << name;
    EXPECT_NE(link->grab().toImage(), unfocused) << name << ": no focus mark";
    int clicks = 0;
    const auto c = QObject::connect(link, &Label::clicked, [&clicks] { ++clicks; });
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) {
      QTest::keyClick(link, key);
    }
    EXPECT_EQ(clicks, 3) << name;
    QObject::disconnect(c);
    link->setFocus(Qt::OtherFocusReason);  // back from a window a link opened
    // A screen reader hears a link it can follow.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Link) << name;
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name;
    EXPECT_TRUE(a->state().focusable) << name;
    EXPECT_EQ(a->actionInterface() ? a->actionInterface()->actionNames() : QStringList{},
              QStringList{QAccessibleActionInterface::pressAction()})
        << name;
  }
}

TEST_F(Form1Test, WeekTextBoxIsReadOnlyButSelectable) {
  create();
  QPlainTextEdit* text2 = design().Text2;
  EXPECT_TRUE(text2->isReadOnly());
  EXPECT_TRUE(text2->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_EQ(text2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(Form1Test, AssistiveTechnologyHearsPlainNamesAndNotTheFocusHolder) {
  start();
  const Design f = design();
  // The groups say which is which, and so does each value in them.
  EXPECT_EQ(f.Frame2->accessibleName(), "Time passed");
  QAccessibleInterface* left = QAccessible::queryAccessibleInterface(f.Label4);
  QAccessibleInterface* passed = QAccessible::queryAccessibleInterface(f.Label10);
  ASSERT_TRUE(left && passed);
  EXPECT_EQ(left->text(QAccessible::Name), "Time Left: Months");
  EXPECT_EQ(passed->text(QAccessible::Name), "Time Passed: Months");
  f.Text1->setText(QStringLiteral("06/15/2025"));
  tick();
  EXPECT_EQ(left->text(QAccessible::Name), "Time Left: 3 Months");
  // The summary where the focus rests: named, focusable, and marked.
  QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(f.Frame1);
  ASSERT_NE(summary, nullptr);

  EXPECT_EQ(summary->text(QAccessible::Name).toStdString(),
            "Time left: 106 days to go \xC2\xB7 Week 24");
  EXPECT_TRUE(summary->state().focusable);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  f.Text1->setFocus();
  const QImage unfocused = f.Frame1->grab().toImage();
  program->focusRelease().check();
  ASSERT_EQ(QApplication::focusWidget(), f.Frame1);
  EXPECT_NE(f.Frame1->grab().toImage(), unfocused) << "no focus mark";
  EXPECT_EQ(f.Text1->accessibleName(), "Baby due date");
  EXPECT_EQ(f.Combo1->accessibleName(), "Pregnancy week");
  EXPECT_EQ(f.Text2->accessibleName(), "Week information");
  EXPECT_EQ(f.Label2->accessibleDescription(), "Days left");
  EXPECT_EQ(f.Label13->accessibleDescription(), "Seconds passed");
  QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(f.Text3);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->state().invisible);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.Text1);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->state().invisible);
}

TEST_F(Form1Test, TheCountdownSummaryIsNamedFromTheStart) {
  writeFile(dueFile(), "06/15/2025\r\n");
  start();  // before the first tick
  QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(design().Frame1);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->text(QAccessible::Name).toStdString(),
            "Time left: 106 days to go \xC2\xB7 Week 24");
}

TEST(ProgressBarControl, KeepsItsValueWhenItRefusesOne) {
  ProgressBar bar(QStringLiteral("bar"), nullptr, kPregnancyRange);
  EXPECT_EQ(bar.minimum(), 0.0f);
  EXPECT_EQ(bar.maximum(), 24192000.0f);
  EXPECT_EQ(bar.value(), 0.0f);
  struct Step {
    float value;
    bool accepted;
    float after;
  };
  const Step steps[] = {
      {15071415.0f, true, 15071415.0f},
      {-1.0f, false, 15071415.0f},
      {static_cast<float>(24192001), true, 24192000.0f},  // single precision holds the maximum
      {static_cast<float>(24192002), false, 24192000.0f},
      {0.0f, true, 0.0f},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(bar.setValue(s.value), s.accepted) << s.value;
    EXPECT_EQ(bar.value(), s.after) << s.value;
  }
}

TEST_F(Form1Test, PlacementCentresTheWindowOnItsScreen) {
  create();
  CentreOnScreen(form());
  const QRect screen = form().screen()->geometry();
  const QRect frame = form().frameGeometry();
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

}  // namespace
}  // namespace tovalin::test
