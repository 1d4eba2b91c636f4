// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "duedate/birth_record.hpp"
#include "fixture.hpp"
#include "help/warning_signs.hpp"

namespace tovalin::test {
namespace {

class BirthWindowTest : public ProgramTest {
 protected:
  fs::path birthFile() const { return dueFile().parent_path() / "tvlb.bbd"; }

  // Asks for the birth through the menu entry and answers the dialog.
  void recordThroughTheDialog(const QString& text) {
    program->birthRecord().recordAction->trigger();
    QDialog* dialog = Find<QDialog>(&form(), "birthDialog");
    ASSERT_NE(dialog, nullptr);
    QLineEdit* box = Find<QLineEdit>(dialog, "birthDate");
    box->setText(text);
    Find<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
  }

  QStringList values(const std::array<Label*, 6>& labels) {
    QStringList out;
    for (const Label* l : labels) out << l->text();
    return out;
  }
};

TEST_F(BirthWindowTest, AWindowStartedAfterTheBirthShowsTheBabysAge) {
  writeFile(dueFile(), "03/15/2025\r\n");
  writeFile(birthFile(), "03/01/2025\r\n");
  now = MakeLocal(2025, 4, 7, 10);
  start();
  tick();
  Design d = design();
  EXPECT_EQ(d.Frame1->title(), "Baby's Age");
  EXPECT_EQ(values(form().leftLabels()), QStringList({"37 Days", "5 Weeks", "1 Months", "898 Hours",
                                                      "53,880 Minutes", "3,232,800 Seconds"}));
  // Born at 38+0: not early, so the second group counts from the due date.
  EXPECT_EQ(d.Frame2->title(), "Since Due Date");
  EXPECT_EQ(form().passedLabels()[0]->text(), "23 Days");
  EXPECT_FALSE(d.ProgressBar1->isVisible());
  EXPECT_FALSE(d.Label14->isVisible());
  EXPECT_TRUE(form().bornLine()->isVisible());
  EXPECT_EQ(form().bornLine()->text(), "Born 03/01/2025 at 38 weeks 0 days");
  // No week is current: none selected, and the text tells of the birth.
  EXPECT_EQ(d.Combo1->currentIndex(), -1);
  EXPECT_TRUE(Text(d.Text2).contains("born at 38 weeks and 0 days")) << Text(d.Text2).toStdString();
  EXPECT_TRUE(Text(d.Text2).contains("When to Get Help"));
  // The heart rests.
  EXPECT_FALSE(d.Check1->isEnabled());
  EXPECT_FALSE(d.Check1->isChecked());
  // A week chosen by hand can be read back and stays.
  d.Combo1->setCurrentIndex(39);
  tick();
  EXPECT_EQ(d.Combo1->currentIndex(), 39);
  EXPECT_TRUE(Text(d.Text2).startsWith("Week 40"));
  // Typing the due date again keeps the line in the bar's place, at once:
  // the bar never shows over it, not even until the next tick.
  d.Text1->setText(QStringLiteral("03/15/2025 "));
  EXPECT_FALSE(d.ProgressBar1->isVisible());
  EXPECT_FALSE(d.Label14->isVisible());
  tick();
  EXPECT_FALSE(d.ProgressBar1->isVisible());
  EXPECT_TRUE(form().bornLine()->isVisible());
  // Minimised, the title counts the days of age.
  form().showMinimized();
  QCoreApplication::processEvents();
  tick();
  EXPECT_EQ(form().windowTitle(), "37 Days Old");
  // F1 opens When to Get Help at the weeks after the birth.
  form().showNormal();
  tick();
  program->warningSigns().action->trigger();
  QTextBrowser* page = program->warningSigns().page();
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->verticalScrollBar()->value(), 0);
}

TEST_F(BirthWindowTest, ABabyBornEarlyHasACorrectedAge) {
  writeFile(dueFile(), "03/15/2025\r\n");
  writeFile(birthFile(), "02/21/2025 11:59 PM\r\n");  // 36+6
  now = MakeLocal(2025, 3, 1, 10);
  start();
  tick();
  // Before the due date the corrected age reads as the pregnancy would be.
  EXPECT_EQ(design().Frame2->title(), "Corrected 38+0");
  EXPECT_EQ(form().leftLabels()[0]->text(), "8 Days");
  EXPECT_EQ(form().leftLabels()[3]->text(), "178 Hours");
  // Two weeks before the due date: the corrected age is negative.
  EXPECT_EQ(form().passedLabels()[0]->text(), "-14 Days");
  EXPECT_TRUE(Text(design().Text2).contains("corrected age"));
}

TEST_F(BirthWindowTest, TakingBackTheBirthAsksFirst) {
  const struct {
    bool answer;
    bool stillBorn;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    program.reset();
    writeFile(dueFile(), "03/15/2025\r\n");
    writeFile(birthFile(), "03/01/2025\r\n");
    dialogs.shown.clear();
    dialogs.confirmAnswer = c.answer;
    start();
    tick();
    program->birthRecord().takeBackAction->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "confirm");
    EXPECT_EQ(dialogs.shown[0].text,
              "The baby's age will no longer be shown. The date can be recorded again.");
    EXPECT_EQ(fs::exists(birthFile()), c.stillBorn);
    tick();
    EXPECT_EQ(design().Frame1->title(), c.stillBorn ? "Baby's Age" : "Time Left");
  }
}

TEST_F(BirthWindowTest, RecordingAndTakingBackSurviveARestart) {
  writeFile(dueFile(), "03/15/2025\r\n");
  now = MakeLocal(2025, 3, 3, 8);
  start();
  tick();
  EXPECT_FALSE(program->birthRecord().takeBackAction->isVisible());
  // The dialog offers today, with the date in words in its tooltip.
  program->birthRecord().recordAction->trigger();
  QLineEdit* box = Find<QLineEdit>(&form(), "birthDate");
  EXPECT_EQ(box->text(), "03/03/2025");
  box->setText("03/01/2025 2:30 PM");
  EXPECT_FALSE(box->toolTip().isEmpty());
  EXPECT_TRUE(box->toolTip().contains("2025"));
  program->birthRecord().dialog()->reject();
  EXPECT_FALSE(fs::exists(birthFile()));

  recordThroughTheDialog("03/01/2025 2:30 PM");
  EXPECT_EQ(readFile(birthFile()), "03/01/2025 2:30 PM\r\n");
  EXPECT_EQ(design().Frame1->title(), "Baby's Age");  // at once, not at the next tick
  EXPECT_EQ(form().leftLabels()[3]->text(), "41 Hours");
  EXPECT_TRUE(program->birthRecord().takeBackAction->isVisible());

  program.reset();
  start();
  tick();
  EXPECT_EQ(design().Frame1->title(), "Baby's Age");
  EXPECT_EQ(form().leftLabels()[0]->text(), "2 Days");

  program->birthRecord().takeBackAction->trigger();
  EXPECT_FALSE(fs::exists(birthFile()));
  tick();
  Design d = design();
  EXPECT_EQ(d.Frame1->title(), "Time Left");
  EXPECT_EQ(d.Frame2->title(), "Time Passed");
  EXPECT_TRUE(d.ProgressBar1->isVisible());
  EXPECT_FALSE(form().bornLine()->isVisible());
  EXPECT_NE(d.Combo1->currentIndex(), -1);
  EXPECT_TRUE(d.Check1->isEnabled());

  program.reset();
  start();
  tick();
  EXPECT_EQ(design().Frame1->title(), "Time Left");
  EXPECT_EQ(readFile(dueFile()), "03/15/2025\r\n");
}

TEST_F(BirthWindowTest, ARefusedDateSavesNothing) {
  writeFile(dueFile(), "03/15/2025\r\n");
  now = MakeLocal(2025, 3, 3, 8);
  start();
  tick();
  struct Case {
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"tomorrow", "is not a date"},
      {"03/04/2025", "in the future"},
      {"03/03/2025 9:00", "in the future"},
      {"10/01/2024", "before 22 weeks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.shown.clear();
    recordThroughTheDialog(QString::fromLatin1(c.text));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromLatin1(c.said)))
        << dialogs.shown[0].text.toStdString();
    // The dialog stays open to correct the date; nothing is saved.
    EXPECT_TRUE(program->birthRecord().dialog()->isVisible());
    EXPECT_FALSE(fs::exists(birthFile()));
    program->birthRecord().dialog()->reject();
  }
  // Something else in the file's place: told, not saved over.
  fs::create_directories(birthFile());
  dialogs.shown.clear();
  recordThroughTheDialog("03/01/2025");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("cannot save"));
  EXPECT_TRUE(fs::is_directory(birthFile()));
  EXPECT_EQ(design().Frame1->title(), "Time Left");
}

// A birth file that cannot be used is said once, with its name, and left as
// it is; the window counts as before the birth.
TEST_F(BirthWindowTest, ABirthFileThatCannotBeUsedIsSaid) {
  const std::string damaged = std::string("03/01\0/2025\r\n", 13);
  writeFile(dueFile(), "03/15/2025\r\n");
  writeFile(birthFile(), damaged);
  start();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("date of birth")));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromStdString(birthFile().string())));
  tick();
  EXPECT_EQ(dialogs.shown.size(), 1u);  // once
  EXPECT_EQ(readFile(birthFile()), damaged);
  EXPECT_EQ(design().Frame1->title(), "Time Left");
}

TEST_F(BirthWindowTest, TheMenusOfferTheBirth) {
  writeFile(dueFile(), "03/15/2025\r\n");
  start();
  QMenu* menu = program->contextMenu().menu(&form());
  QStringList entries;
  for (const QAction* a : menu->actions()) entries << a->text();
  EXPECT_TRUE(entries.contains("The Baby Is Here...")) << entries.join('|').toStdString();
  delete menu;
}

}  // namespace
}  // namespace tovalin::test
