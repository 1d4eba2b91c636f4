// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// Every feature can be found without knowing to right-click: the menu
// button, the calculator on a first start, and the About box.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/plan_ahead.hpp"
#include "fixture.hpp"
#include "help/links.hpp"
#include "help/warning_signs.hpp"

namespace tovalin::test {
namespace {

using FindableTest = ProgramTest;

QStringList Entries(const QMenu& menu) {
  QStringList texts;
  for (QAction* a : menu.actions()) {
    if (!a->isSeparator()) texts << a->text();
  }
  return texts;
}

TEST_F(FindableTest, TheMenuButtonOffersEveryEntryOfTheRightClickMenu) {
  start();
  const Design f = design();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  QToolButton* button = f->menuButton();
  ASSERT_TRUE(button->isVisible());
  EXPECT_FALSE(button->accessibleName().isEmpty());
  std::unique_ptr<QMenu> rightClick(program->contextMenu().menu(nullptr));
  const QStringList expected = Entries(*rightClick);
  ASSERT_TRUE(expected.contains("Calculate Due Date..."));
  ASSERT_TRUE(expected.contains("Show in System Tray"));

  struct Way {
    const char* what;
    std::function<void()> open;
    bool marked;  // the first entry is marked, for Enter to take it
  };
  const Way ways[] = {
      {"a click", [&] { QTest::mouseClick(button, Qt::LeftButton); }, false},
      {"Tab to it and Space",
       [&] {
         f.Label18->setFocus(Qt::TabFocusReason);
         QTest::keyClick(f.Label18, Qt::Key_Tab);
         ASSERT_EQ(QApplication::focusWidget(), button);
         QTest::keyClick(button, Qt::Key_Space);
       },
       true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    way.open();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(*menu), expected);
    // It opens below the button, inside the screen.
    EXPECT_GE(menu->pos().y(), button->mapToGlobal(QPoint(0, button->height())).y() - 1);
    if (way.marked) {
      EXPECT_EQ(menu->activeAction(), menu->actions().first());
    }
    menu->close();
  }
}

TEST_F(FindableTest, TheMenuButtonSitsWhereNothingElseIs) {
  start();
  const Design f = design();
  // The progress caption at its longest grows to the right towards it.
  f.Text1->setText(QStringLiteral("06/15/2025"));
  for (const char* caption :
       {"Pregnancy Progress (out of range)", "Pregnancy Progress  100.000000 %"}) {
    f.Label14->setCaption(QString::fromLatin1(caption));
    const QRect button = f->menuButton()->geometry();
    for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == f->menuButton() || !w->isVisible() || w->inherits("QMenu")) continue;
      EXPECT_FALSE(w->geometry().intersects(button))
          << caption << ": " << w->objectName().toStdString();
    }
    EXPECT_TRUE(f->rect().contains(button));
  }
}

TEST_F(FindableTest, AFirstStartOffersToWorkOutTheDueDate) {
  start();
  const Design f = design();
  Label* link = f->calculateLink();
  // In the empty week's text, inside it.
  ASSERT_TRUE(link->isVisible());
  EXPECT_TRUE(f.Text2->geometry().contains(link->geometry()));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Link);
  QTest::mouseClick(link, Qt::LeftButton);
  DueDateCalculatorDialog* dialog = program->planAhead().calculator();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();

  // Once there is a due date, or a week's text to read, it is gone.
  f.Text1->setText(QStringLiteral("06/15/2025"));
  EXPECT_FALSE(link->isVisible());
  f.Text1->clear();
  EXPECT_FALSE(f.Text2->toPlainText().isEmpty());
  EXPECT_FALSE(link->isVisible());
  // A start with a saved date never shows it.
  program.reset();
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  EXPECT_FALSE(design()->calculateLink()->isVisible());
}

TEST_F(FindableTest, ALinkThatOpensNothingSaysSo) {
  std::vector<std::function<void(bool)>> pending;
  openUrl = [&](const QUrl&, std::function<void(bool)> done) { pending.push_back(done); };
  start();
  QTest::mouseClick(design().Label20, Qt::LeftButton);
  QTest::mouseClick(design().Label21, Qt::LeftButton);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_TRUE(dialogs.shown.empty());  // nothing said before the opener answers
  pending[0](true);
  EXPECT_TRUE(dialogs.shown.empty());
  pending[1](false);  // the opener ran, but no browser opened the page
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "warning");
  EXPECT_TRUE(dialogs.shown[0].text.contains(Links::toddlerPage().toString()));
  // An answer after the window has gone is dropped quietly.
  QTest::mouseClick(design().Label20, Qt::LeftButton);
  program.reset();
  pending.back()(false);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(FindableTest, AScreenReaderHearsF1sPageAndTheCalculatorsDate) {
  start();
  const Design f = design();
  // The help page says its opening, not only its name.
  program->warningSigns().show();
  QTextBrowser* page = program->warningSigns().page();
  ASSERT_NE(page, nullptr);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(page);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->text(QAccessible::Name)
                  .startsWith("When to get help: Call your midwife, doctor or maternity unit now "
                              "Call straight away"))
      << a->text(QAccessible::Name).toStdString();
  program->warningSigns().window()->close();

  // The calculator's date: the focus comes to the box that now holds it,
  // named, so a screen reader says the box and the new date.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  f.Combo1->setFocus();
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  ASSERT_FALSE(dialog->result().isEmpty());
  const QString date = dialog->result();
  dialog->accept();
  EXPECT_EQ(f.Text1->text(), date);
  EXPECT_EQ(QApplication::focusWidget(), f.Text1);
}

}  // namespace
}  // namespace tovalin::test
