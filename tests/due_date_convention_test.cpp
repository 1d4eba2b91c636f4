// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMenu>

#include "core/due_date.hpp"
#include "core/pregnancy_length.hpp"
#include "core/snapshot.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/due_date_convention.hpp"
#include "duedate/plan_ahead.hpp"
#include "fixture.hpp"
#include "shell/context_menu.hpp"
#include "shell/pregnancy.hpp"

namespace tovalin::test {
namespace {

using DueDateConventionTest = ProgramTest;

// The entries of the window's right-click menu, by their texts.
QStringList MenuTexts(Program& program) {
  QMenu* menu = program.contextMenu().menu(nullptr);
  QStringList texts;
  for (const QAction* a : menu->actions()) {
    if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? QStringLiteral(" [x]") : "");
  }
  delete menu;
  return texts;
}

TEST_F(DueDateConventionTest, ChoosingFortyOneWeeksMovesEverythingButTheTimeLeft) {
  start();  // 2025-03-01 10:30:15, the region counts 40 weeks
  DueDateConvention& convention = program->dueDateConvention();
  EXPECT_TRUE(MenuTexts(*program).contains("Due Date at 40 Weeks [x]"));
  EXPECT_TRUE(MenuTexts(*program).contains("Due Date at 41 Weeks (France)"));
  EXPECT_TRUE(design().Label15->toolTip().startsWith("Due date at 40 weeks"));
  design().Text1->setText(QStringLiteral("06/15/2025"));
  tick();
  EXPECT_EQ(design().Combo1->currentText(), "Week 24");
  EXPECT_EQ(design().Label8->text(), "174 Days");

  convention.weeks41Action->trigger();
  EXPECT_EQ(program->pregnancy().length(), PregnancyLength::Weeks41);
  EXPECT_TRUE(MenuTexts(*program).contains("Due Date at 41 Weeks (France) [x]"));
  EXPECT_TRUE(design().Label15->toolTip().startsWith("Due date at 41 weeks, as in France"));
  // The week follows at once; the figures at the next tick.
  EXPECT_EQ(design().Combo1->currentText(), "Week 25");
  tick();
  EXPECT_EQ(design().Label2->text(), "106 Days");  // still to the date typed
  EXPECT_EQ(design().Label8->text(), "181 Days");  // from 09/01/2024
  EXPECT_EQ(design().Label9->text(), "25 Weeks");
  EXPECT_EQ(design().ProgressBar1->maximum(), 24796800.0f);
  EXPECT_EQ(design().ProgressBar1->value(), 15676215.0f);  // 181 days and 10:30:15
  EXPECT_EQ(design().Label14->text(), "Pregnancy Progress  63.218702 %");
  // Kept in the settings, where `tovalin --status` reads it too.
  EXPECT_EQ(SavedPregnancyLength(SettingsFile(configHome())), PregnancyLength::Weeks41);

  convention.weeks40Action->trigger();
  tick();
  EXPECT_EQ(design().ProgressBar1->maximum(), 24192000.0f);
  EXPECT_EQ(design().Label14->text(), "Pregnancy Progress  62.299169 %");
  EXPECT_EQ(SavedPregnancyLength(SettingsFile(configHome())), PregnancyLength::Weeks40);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DueDateConventionTest, TheRegionDecidesUntilTheUserChooses) {
  regionLength = PregnancyLength::Weeks41;  // fr_FR
  start();
  EXPECT_EQ(program->pregnancy().length(), PregnancyLength::Weeks41);
  EXPECT_TRUE(program->dueDateConvention().weeks41Action->isChecked());
  EXPECT_EQ(SavedPregnancyLength(SettingsFile(configHome())), std::nullopt);  // nothing saved
  program.reset();
  writeFile(SettingsFile(configHome()), "[General]\ndue_date_weeks=40\n");
  start();
  EXPECT_EQ(program->pregnancy().length(), PregnancyLength::Weeks40);
  EXPECT_TRUE(program->dueDateConvention().weeks40Action->isChecked());
}

TEST_F(DueDateConventionTest, TheCalculatorCountsAsTheWindowDoes) {
  regionLength = PregnancyLength::Weeks41;
  start();
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  dialog->method->setCurrentIndex(0);  // the last period
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  EXPECT_EQ(dialog->result(), "06/22/2025");
  EXPECT_EQ(dialog->answer->text(), "Due date: 06/22/2025\nCounted at 41 weeks, as in France.");
  // A change of the choice while it is open counts again.
  program->dueDateConvention().weeks40Action->trigger();
  EXPECT_EQ(dialog->result(), "06/15/2025");
}

// In France, with a due date saved: the calculator counts it back at 41
// weeks, so every field gives the same date, and taking it leaves the file
// as it was.
TEST_F(DueDateConventionTest, TheCalculatorStartsFromTheSavedDateAtFortyOneWeeks) {
  regionLength = PregnancyLength::Weeks41;
  setDates(DateStyle{DateOrder::DayFirst, '/'});
  writeFile(dueFile(), "09/19/2025\r\n");  // today is 2025-03-01
  start();
  const std::string saved = readFile(dueFile());
  ASSERT_EQ(design().Text1->text(), "19/09/2025");
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->periodDate->text(), "06/12/2024");  // 287 days before
  EXPECT_EQ(dialog->conceptionDate->text(), "20/12/2024");
  // The scan's weeks are those of the status line: 12 SA + 1 j today.
  const auto status = TakeSnapshot(ParseDueDate("09/19/2025"), now, PregnancyLength::Weeks41);
  ASSERT_TRUE(status.age);
  EXPECT_EQ(dialog->scanWeeks->value(), status.age->weeks);
  EXPECT_EQ(dialog->scanDays->value(), status.age->days);
  EXPECT_EQ(status.age->weeks * 7 + status.age->days, 12 * 7 + 1);
  for (int i = 0; i < dialog->method->count(); ++i) {
    dialog->method->setCurrentIndex(i);
    SCOPED_TRACE(dialog->method->currentText().toStdString());
    // As the box takes it: the file's month-first form.
    EXPECT_EQ(dialog->result(), "09/19/2025") << dialog->answer->text().toStdString();
  }
  dialog->method->setCurrentIndex(0);
  dialog->useButton->click();
  EXPECT_EQ(design().Text1->text(), "19/09/2025");
  tick();
  EXPECT_EQ(readFile(dueFile()), saved);
}

TEST_F(DueDateConventionTest, AChoiceThatCannotBeSavedIsSaidAndHolds) {
  // The configuration folder cannot be made: a plain file is in its way.
  writeFile(configHome(), "x");
  start();
  program->dueDateConvention().weeks41Action->trigger();
  EXPECT_EQ(program->pregnancy().length(), PregnancyLength::Weeks41);
  int told = 0;
  for (const auto& shown : dialogs.shown) {
    if (shown.text.contains("cannot save its settings")) {
      ++told;
      EXPECT_EQ(shown.kind, "warning");
    }
  }
  EXPECT_EQ(told, 1);
  // Told once: the same trouble again stays quiet.
  program->dueDateConvention().weeks40Action->trigger();
  program->dueDateConvention().weeks41Action->trigger();
  told = 0;
  for (const auto& shown : dialogs.shown) told += shown.text.contains("cannot save its settings");
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace tovalin::test
