// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>

#include "help/warning_signs.hpp"
#include "desktop/companion.hpp"
#include "fixture.hpp"
#include "duedate/plan_ahead.hpp"
#include "weeks/week_selection.hpp"
#include "shell/week_texts.hpp"

namespace tovalin::test {
namespace {

using WarningSignsTest = ProgramTest;

// Wording that tells people when to act, which an edit must not lose.
TEST(SafetyWording, StaysInTheWeeklyTextsAndOnTheHelpPage) {
  const WeekTexts store;
  const struct {
    int week;
    const char* words;
  } weekly[] = {
      {21, "by 24 weeks"}, {27, "at once"}, {27, "next day"}, {37, "37 weeks"}, {39, "39 weeks"}};
  for (const auto& c : weekly) {
    EXPECT_TRUE(store.text(c.week).contains(QLatin1String(c.words))) << c.week << ": " << c.words;
  }
  QTextDocument page;
  page.setHtml(WarningSigns::pageHtml());
  const QString text = page.toPlainText();
  for (const char* words : {"midwife, doctor or maternity unit",
                            "day or night",
                            "bleeding",
                            "waters breaking",
                            "moving less",
                            "not moving at all",
                            "severe headache",
                            "sight",
                            "swelling",
                            "tummy pain",
                            "fever",
                            "itching",
                            "before 37 weeks",
                            "harming yourself or your baby",
                            "112",
                            "911",
                            "999",
                            "000",
                            "chest pain",
                            "trouble breathing",
                            "fainting",
                            "seizure",
                            "general information",
                            "If something feels wrong, call, even if it is not on this list"}) {
    EXPECT_TRUE(text.contains(QLatin1String(words))) << words;
  }
}

TEST(SafetyWording, TextsAboutMovementsOrBleedingPointToTheHelpPage) {
  const WeekTexts store;
  // Weeks that tell the reader to act on movements or bleeding.
  for (const int week : {3, 21, 27, 28}) {
    EXPECT_TRUE(store.text(week).contains(QLatin1String("(see When to Get Help)"))) << week;
  }
}

TEST_F(WarningSignsTest, EveryMenuAndF1OpenThePageBesideTheMainWindow) {
  trayAvailable = true;
  start();
  const Design f = design();
  program->companion().trayAction->setChecked(true);
  ASSERT_NE(program->companion().trayIcon(), nullptr);

  const auto findEntry = [](QMenu* menu) -> QAction* {
    for (QAction* a : menu->actions()) {
      if (a->text() == QLatin1String("When to Get Help")) return a;
    }
    return nullptr;
  };
  std::unique_ptr<QMenu> window(program->contextMenu().menu(f.window));
  std::unique_ptr<QMenu> box(
      program->contextMenu().menu(f.Text1, f.Text1->createStandardContextMenu()));
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"the window's menu", [&] { findEntry(window.get())->trigger(); }},
      {"the box's menu", [&] { findEntry(box.get())->trigger(); }},
      {"the tray's menu",
       [&] { findEntry(program->companion().trayIcon()->contextMenu())->trigger(); }},
      {"F1",
       [&] {
         f->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
         // Through the window system, as a key press arrives, from the due-date box.
         f.Text1->setFocus();
         QTest::keyClick(f->windowHandle(), Qt::Key_F1);
       }},
  };
  ASSERT_NE(findEntry(window.get()), nullptr);
  ASSERT_NE(findEntry(box.get()), nullptr);
  ASSERT_NE(findEntry(program->companion().trayIcon()->contextMenu()), nullptr);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    QDialog* page = program->warningSigns().window();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->isModal());
    EXPECT_EQ(page->windowModality(), Qt::NonModal);
    EXPECT_TRUE(f->isEnabled());
    // Beside the main window, where the notes window opens too.
    EXPECT_GT(page->x(), f->frameGeometry().left());
    EXPECT_GT(page->y(), f->frameGeometry().top());
    // Real text, selectable and named for a screen reader.
    QTextBrowser* text = program->warningSigns().page();
    EXPECT_TRUE(text->toPlainText().contains(QLatin1String("waters breaking")));
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(text->accessibleName().isEmpty());
    page->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace tovalin::test
