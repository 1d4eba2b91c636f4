// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <sstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <set>

#include "core/command_line.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/plan_ahead.hpp"
#include "fixture.hpp"
#include "shell/dates.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

using PlanAheadTest = ProgramTest;

// A date as typed into the calculator's fields.
QString Typed(QDate date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

TEST_F(PlanAheadTest, TheCalculatorPutsItsDateIntoTheBox) {
  start();  // today is 2025-03-01
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Calculate Due Date");
  dialog->method->setCurrentIndex(0);  // the last period
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  EXPECT_EQ(dialog->answer->text(), "Due date: 06/15/2025");
  dialog->cycle->setValue(35);
  EXPECT_EQ(dialog->result(), "06/22/2025");
  dialog->cycle->setValue(28);
  ASSERT_TRUE(dialog->useButton->isEnabled());
  dialog->useButton->click();
  EXPECT_EQ(design().Text1->text(), "06/15/2025");
  // The usual entry handling ran: the current week is selected.
  EXPECT_EQ(design().Combo1->currentText(), "Week 24");
}

// Clicked, everything selected and a date typed over it: the field holds
// what was typed, reads it as the due-date box would, and says the date in
// words.
TEST_F(PlanAheadTest, ATypedDateIsTakenAsTyped) {
  start();  // today is 2025-03-01
  design().Text1->setText(QStringLiteral("06/15/2025"));
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  struct Case {
    const char* typed;
    const char* inWords;  // the tooltip; empty: no date was read
    const char* answer;
  };
  const Case cases[] = {
      {"09/20/2024", "Friday, September 20, 2024", "Due date: 06/27/2025"},
      {"09/20/2026", "Sunday, September 20, 2026", "in the future"},
      {"9/8/24", "Sunday, September 8, 2024", "Due date: 06/15/2025"},
      {"2024-09-08", "Sunday, September 8, 2024", "Due date: 06/15/2025"},
      {"09/31/2024", "", "not a date yet: type it as MM/DD/YYYY"},
      {"", "", "not a date yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit* field = dialog->periodDate;
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (*c.typed) {
      QTest::keyClicks(field, QString::fromLatin1(c.typed));
    } else {
      QTest::keyClick(field, Qt::Key_Delete);
    }
    EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
    // Day and month in words, in the order of the session's locale.
    const QString tip = field->toolTip();
    if (*c.inWords) {
      for (const QString& word : QString::fromLatin1(c.inWords).remove(',').split(' ')) {
        EXPECT_TRUE(tip.contains(word)) << tip.toStdString() << " lacks " << word.toStdString();
      }
    } else {
      EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
    }
    EXPECT_TRUE(dialog->answer->text().contains(QString::fromLatin1(c.answer)))
        << dialog->answer->text().toStdString();
  }
  EXPECT_EQ(dialog->readDate(QStringLiteral("09/20/2026")), FromQDate(QDate(2026, 9, 20)));
  EXPECT_FALSE(dialog->readDate(QStringLiteral("20.09.2026x")));
}

// Each date field offers a calendar for the mouse: it opens at the field's
// date (today when there is none), offers nothing after today, and the day
// picked shows in the field as if typed.
TEST_F(PlanAheadTest, ADateCanBePickedFromACalendar) {
  start();  // today is 2025-03-01
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  struct Case {
    QLineEdit* field;
    QDate opensAt;
    QDate picked;
  };
  const Case cases[] = {
      {dialog->periodDate, QDate(2024, 9, 8), QDate(2024, 9, 10)},
      {dialog->scanDate, QDate(2025, 3, 1), QDate(2024, 12, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field == dialog->scanDate ? "scan" : "period");
    auto* pick = c.field->findChild<QAction*>(QStringLiteral("pickDate"));
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->toolTip().isEmpty());
    pick->trigger();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* calendar = popup->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), c.opensAt);
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 3, 1));
    emit calendar->activated(c.picked);
    EXPECT_EQ(c.field->text(), Typed(c.picked));
    EXPECT_FALSE(popup->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // 09/10/2024 and a scan at 12w0d on 12/01/2024: two days apart.
  EXPECT_EQ(dialog->result(), "06/17/2025");
}

// Each kind of date has its own field: a date typed for one method is never
// another method's date.
TEST_F(PlanAheadTest, EachMethodKeepsItsOwnDates) {
  start();  // today is 2025-03-01, nothing saved
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  for (QLineEdit* field : {dialog->periodDate, dialog->conceptionDate, dialog->transfer3Date,
                           dialog->transfer5Date, dialog->scanDate}) {
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), "MM/DD/YYYY");
  }
  EXPECT_FALSE(dialog->useButton->isEnabled());
  EXPECT_TRUE(dialog->answer->text().contains("The period's first day is not a date yet"))
      << dialog->answer->text().toStdString();

  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kScan);
  dialog->scanDate->setText(QStringLiteral("12/01/2024"));
  dialog->scanWeeks->setValue(12);
  dialog->scanDays->setValue(3);
  EXPECT_EQ(dialog->result(), "06/12/2025");
  dialog->method->setCurrentIndex(1);  // conception
  dialog->conceptionDate->setText(QStringLiteral("09/22/2024"));
  EXPECT_EQ(dialog->result(), "06/15/2025");
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  EXPECT_TRUE(dialog->periodDate->text().isEmpty());
  EXPECT_EQ(dialog->scanDate->text(), "12/01/2024");
  EXPECT_TRUE(dialog->answer->text().contains("The period's first day is not a date yet"));
  EXPECT_FALSE(dialog->byScan->isVisibleTo(dialog));
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  EXPECT_EQ(dialog->result(), "06/15/2025");  // 3 days apart at 12 weeks
  dialog->method->setCurrentIndex(1);
  EXPECT_EQ(dialog->conceptionDate->text(), "09/22/2024");
  EXPECT_EQ(dialog->answer->text(), "Due date: 06/15/2025");
}

// With a due date there, every field starts from it: each method gives that
// date back until something is changed.
TEST_F(PlanAheadTest, TheFieldsStartFromTheSavedDueDate) {
  start();  // today is 2025-03-01: 11w1d along by a due date of 09/19/2025
  design().Text1->setText(QStringLiteral("09/19/2025"));
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  EXPECT_EQ(dialog->periodDate->text(), "12/13/2024");
  EXPECT_EQ(dialog->conceptionDate->text(), "12/27/2024");
  EXPECT_EQ(dialog->transfer3Date->text(), "12/30/2024");
  EXPECT_EQ(dialog->transfer5Date->text(), "01/01/2025");
  EXPECT_EQ(dialog->scanDate->text(), "03/01/2025");
  EXPECT_EQ(dialog->scanWeeks->value(), 11);
  EXPECT_EQ(dialog->scanDays->value(), 1);
  EXPECT_GE(dialog->crownRump->value(), 10);
  EXPECT_LE(dialog->crownRump->value(), 84);
  for (int i = 0; i < dialog->method->count(); ++i) {
    dialog->method->setCurrentIndex(i);
    SCOPED_TRACE(dialog->method->currentText().toStdString());
    EXPECT_EQ(dialog->result(), "09/19/2025") << dialog->answer->text().toStdString();
  }
  dialog->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Later in the pregnancy the dates still start from it; a scan result past
  // what a dating scan covers is said, not changed.
  design().Text1->setText(QStringLiteral("06/15/2025"));
  plan.showCalculator();
  dialog = plan.calculator();
  EXPECT_EQ(dialog->periodDate->text(), "09/08/2024");
  EXPECT_EQ(dialog->result(), "06/15/2025");
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kScan);
  EXPECT_EQ(dialog->scanWeeks->value(), 24);
  EXPECT_EQ(dialog->scanDays->value(), 6);
  EXPECT_TRUE(dialog->answer->text().contains("normally done earlier"));
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  EXPECT_EQ(dialog->result(), "06/15/2025");
  dialog->reject();
  EXPECT_EQ(design().Text1->text(), "06/15/2025");
}

TEST_F(PlanAheadTest, TheCalculatorRefusesDatesItCannotUse) {
  start();
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  struct Case {
    int method;
    QDate date;
    int scanWeeks;
    double crownRumpMm;
    const char* said;
  };
  const Case cases[] = {
      {0, QDate(2025, 3, 2), 0, 0, "The period's first day is in the future"},
      {1, QDate(2024, 4, 26), 0, 0, "more than 44 weeks ago"},
      {2, QDate(2025, 3, 2), 0, 0, "The transfer date is in the future"},
      {4, QDate(2025, 2, 1), 30, 0, "dating scan is normally done earlier"},
      {4, QDate(2025, 2, 1), 5, 0, "dating scan is normally done later"},
      {5, QDate(2025, 2, 1), 0, 9, "length of 9 mm is outside the 10 to 84 mm"},
      {5, QDate(2025, 2, 1), 0, 84.1, "length of 84.1 mm is outside"},
      {5, QDate(2025, 3, 2), 0, 45, "The scan's date is in the future"},
  };
  const auto fieldOf = [dialog](int method) {
    const QList<QLineEdit*> fields{dialog->periodDate,    dialog->conceptionDate,
                                   dialog->transfer3Date, dialog->transfer5Date,
                                   dialog->scanDate,      dialog->scanDate};
    return fields[method];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    dialog->method->setCurrentIndex(c.method);
    fieldOf(c.method)->setText(Typed(c.date));
    dialog->scanWeeks->setValue(c.scanWeeks);
    dialog->crownRump->setValue(c.crownRumpMm);
    EXPECT_TRUE(dialog->answer->text().contains(QString::fromLatin1(c.said)))
        << dialog->answer->text().toStdString();
    EXPECT_FALSE(dialog->useButton->isEnabled());
    EXPECT_TRUE(dialog->result().isEmpty());
  }
  // 44 weeks back to the day is still a date it can use, and so are 10 and
  // 84 mm.
  dialog->method->setCurrentIndex(0);
  dialog->periodDate->setText(QStringLiteral("04/27/2024"));
  EXPECT_TRUE(dialog->useButton->isEnabled());
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kCrownRump);
  dialog->scanDate->setText(QStringLiteral("02/01/2025"));
  for (const double mm : {10.0, 84.0}) {
    dialog->crownRump->setValue(mm);
    EXPECT_TRUE(dialog->useButton->isEnabled()) << mm;
  }
  dialog->reject();
  EXPECT_TRUE(design().Text1->text().isEmpty());
}

// The period and a scan together: the dialog preselects the date that
// `tovalin --due-from lmp=... --due-from scan=...` (or crl=...) prints, shows
// both, and lets the person take the other.
TEST_F(PlanAheadTest, ThePeriodAndAScanPickTheDateTheCommandPrints) {
  start();  // today is 2025-03-01
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  EXPECT_TRUE(dialog->scanDate->isVisibleTo(dialog));
  EXPECT_TRUE(dialog->cycle->isVisibleTo(dialog));
  EXPECT_TRUE(dialog->decides->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->crownRump->isVisibleTo(dialog));
  EXPECT_TRUE(dialog->decides->text().contains("midwife or doctor decides"));
  struct Case {
    QDate period;
    int cycle;
    QDate scan;
    int weeks, days;
    double crownRumpMm;  // 0: weeks and days
  };
  const Case cases[] = {
      {QDate(2024, 9, 8), 28, QDate(2024, 12, 1), 12, 3, 0},    // 3 days apart at 12 weeks
      {QDate(2024, 9, 8), 28, QDate(2024, 12, 1), 10, 6, 0},    // 8 days apart at 12 weeks
      {QDate(2024, 5, 26), 32, QDate(2024, 12, 12), 25, 0, 0},  // 21 days apart at 28 weeks
      {QDate(2024, 5, 26), 32, QDate(2024, 12, 12), 24, 6, 0},  // 22 days apart at 28 weeks
      {QDate(2025, 1, 1), 21, QDate(2025, 2, 25), 8, 0, 0},     // 6 days apart at 8w6d
      {QDate(2024, 9, 8), 28, QDate(2024, 12, 1), 12, 0, 0},    // the same date
      {QDate(2024, 9, 8), 28, QDate(2024, 11, 22), 0, 0, 45},   // 11w1d: 3 days apart
      {QDate(2024, 9, 8), 28, QDate(2024, 11, 22), 0, 0, 20},   // 8w4d: 15 days apart
      {QDate(2024, 9, 8), 35, QDate(2024, 11, 22), 0, 0, 84},   // 14w0d
  };
  for (const Case& c : cases) {
    const std::string lmp =
        "lmp=" + c.period.toString(Qt::ISODate).toStdString() + ",cycle=" + std::to_string(c.cycle);
    const std::string date = c.scan.toString(Qt::ISODate).toStdString();
    std::ostringstream mm;
    mm << c.crownRumpMm;
    const std::string scan = c.crownRumpMm > 0 ? "crl=" + date + "," + mm.str()
                                               : "scan=" + date + "," + std::to_string(c.weeks) +
                                                     "w" + std::to_string(c.days) + "d";
    SCOPED_TRACE(lmp + " " + scan);
    dialog->method->setCurrentIndex(c.crownRumpMm > 0 ? DueDateCalculatorDialog::kPeriodAndCrownRump
                                                      : DueDateCalculatorDialog::kPeriodAndScan);
    dialog->periodDate->setText(Typed(c.period));
    dialog->cycle->setValue(c.cycle);
    dialog->scanDate->setText(Typed(c.scan));
    dialog->scanWeeks->setValue(c.weeks);
    dialog->scanDays->setValue(c.days);
    dialog->crownRump->setValue(c.crownRumpMm);

    std::string out, err;
    const ParsedCommandLine parsed = ParseCommandLine({"--due-from", lmp, "--due-from", scan});
    ASSERT_TRUE(parsed.line);
    ASSERT_EQ(RunDueFrom(*parsed.line, FromQDate(QDate(2025, 3, 1)), out, err), 0) << err;
    std::istringstream lines(out);
    std::string chosen, why;
    std::getline(lines, chosen);
    std::getline(lines, why);

    ASSERT_TRUE(dialog->useButton->isEnabled()) << dialog->answer->text().toStdString();
    EXPECT_EQ(dialog->result().toStdString(), chosen);
    const bool byScan = why.starts_with("by the scan");
    EXPECT_EQ(dialog->byScan->isChecked(), byScan);
    EXPECT_EQ(dialog->byPeriod->isChecked(), !byScan);
    QRadioButton* checked = byScan ? dialog->byScan : dialog->byPeriod;
    EXPECT_TRUE(checked->text().contains(QString::fromStdString(chosen)));
    EXPECT_TRUE(checked->text().contains("the rule's choice"));
    EXPECT_TRUE(dialog->byPeriod->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->byScan->isVisibleTo(dialog));
    EXPECT_EQ(dialog->crownRump->isVisibleTo(dialog), c.crownRumpMm > 0);
    EXPECT_EQ(dialog->scanWeeks->isVisibleTo(dialog), c.crownRumpMm == 0);
    EXPECT_FALSE(dialog->answer->text().isEmpty());
  }

  // The other date stays one click away, and "Use This Date" takes it.
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  dialog->cycle->setValue(28);
  dialog->scanDate->setText(QStringLiteral("12/01/2024"));
  dialog->scanWeeks->setValue(10);
  dialog->scanDays->setValue(6);
  EXPECT_EQ(dialog->result(), "06/23/2025");
  EXPECT_TRUE(dialog->answer->text().contains("8 days apart"))
      << dialog->answer->text().toStdString();
  dialog->byPeriod->click();
  EXPECT_FALSE(dialog->byPeriod->text().contains("the rule's choice"));
  EXPECT_EQ(dialog->result(), "06/15/2025");
  dialog->useButton->click();
  EXPECT_EQ(design().Text1->text(), "06/15/2025");
}

TEST_F(PlanAheadTest, ThePeriodAndAScanRefuseWhatTheyCannotCompare) {
  start();  // today is 2025-03-01
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  struct Case {
    int method;
    QDate period;
    QDate scan;
    int weeks;
    double crownRumpMm;
    const char* said;
  };
  constexpr int kScan = DueDateCalculatorDialog::kPeriodAndScan;
  constexpr int kCrl = DueDateCalculatorDialog::kPeriodAndCrownRump;
  const Case cases[] = {
      {kScan, QDate(2025, 3, 2), QDate(2025, 2, 1), 12, 45,
       "The period's first day is in the future"},
      {kScan, QDate(2024, 9, 8), QDate(2025, 3, 2), 12, 45, "The scan's date is in the future"},
      {kScan, QDate(2024, 4, 26), QDate(2024, 12, 1), 12, 45, "more than 44 weeks ago"},
      {kScan, QDate(2024, 9, 8), QDate(2024, 9, 1), 12, 45,
       "comes before the start of the pregnancy"},
      {kScan, QDate(2024, 9, 8), QDate(2024, 12, 1), 5, 45, "before 6 weeks"},
      {kCrl, QDate(2024, 9, 8), QDate(2024, 12, 1), 12, 85, "length of 85 mm is outside"},
      {kCrl, QDate(2024, 9, 8), QDate(2025, 3, 2), 12, 45, "The scan's date is in the future"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    dialog->method->setCurrentIndex(c.method);
    dialog->periodDate->setText(Typed(c.period));
    dialog->scanDate->setText(Typed(c.scan));
    dialog->scanWeeks->setValue(c.weeks);
    dialog->crownRump->setValue(c.crownRumpMm);
    EXPECT_TRUE(dialog->answer->text().contains(QString::fromLatin1(c.said)))
        << dialog->answer->text().toStdString();
    EXPECT_FALSE(dialog->useButton->isEnabled());
    EXPECT_TRUE(dialog->result().isEmpty());
    EXPECT_FALSE(dialog->byPeriod->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->byScan->isVisibleTo(dialog));
  }
  // Back to one method: the scan's own rows go, the single answer comes back.
  dialog->method->setCurrentIndex(0);
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  EXPECT_EQ(dialog->answer->text(), "Due date: 06/15/2025");
  EXPECT_FALSE(dialog->scanDate->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->decides->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->byScan->isVisibleTo(dialog));
}

// The first field has the focus when the dialog opens, and Tab reaches every
// field, the two dates and the buttons.
TEST_F(PlanAheadTest, TheCalculatorIsReachedByKeyboard) {
  start();
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  dialog->method->setCurrentIndex(DueDateCalculatorDialog::kPeriodAndScan);
  dialog->periodDate->setText(QStringLiteral("09/08/2024"));
  dialog->scanDate->setText(QStringLiteral("12/01/2024"));
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog->method);
  // The style draws the focus mark on it without a key pressed first.
  QStyleOptionComboBox option;
  option.initFrom(dialog->method);
  EXPECT_TRUE(option.state & QStyle::State_HasFocus);
  EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
  QList<QWidget*> reached{QApplication::focusWidget()};
  for (int i = 0; i < 20 && reached.size() < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() != reached.last()) reached << QApplication::focusWidget();
  }
  const QList<QWidget*> expected{dialog->method,   dialog->periodDate, dialog->cycle,
                                 dialog->scanDate, dialog->scanWeeks,  dialog->scanDays,
                                 dialog->byPeriod, dialog->useButton};
  ASSERT_GE(reached.size(), expected.size());
  EXPECT_EQ(reached.mid(0, expected.size()), expected);
}

TEST_F(PlanAheadTest, BothMenusOfferTheCalculatorAndTheExport) {
  start();
  std::unique_ptr<QMenu> window(program->contextMenu().menu(&form()));
  std::unique_ptr<QMenu> box(
      program->contextMenu().menu(design().Text1, design().Text1->createStandardContextMenu()));
  for (QMenu* menu : {window.get(), box.get()}) {
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_TRUE(texts.contains("Calculate Due Date...")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Export Milestones to Calendar..."));
  }
  // The box keeps its own editing entries.
  EXPECT_GT(box->actions().size(), window->actions().size() + 3);
}

TEST_F(PlanAheadTest, ShiftF10AndTheMenuKeyOpenTheMenuFromEveryControl) {
  start();
  const Design f = design();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                      {"Menu", Qt::Key_Menu, Qt::NoModifier}};
  for (const Key& key : keys) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{f.Frame1, f.Text2, f.Text1, f.Combo1, f.Check1, f.Label20,
                                         f.Label16, f.Label21, f.Label18}) {
      const std::string what = key.name + std::string(" on ") + control->objectName().toStdString();
      f->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f.window)) << what;
      control->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), control) << what;
      QTest::keyClick(control, key.key, key.modifiers);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr) << what;
      QStringList texts;
      for (QAction* a : menu->actions()) texts << a->text();
      EXPECT_TRUE(texts.contains("Calculate Due Date...")) << what;
      EXPECT_TRUE(texts.contains("When to Get Help")) << what << texts.join('|').toStdString();
      // Only the boxes the user sees bring their editing entries; the hidden
      // focus holder brings none.
      const bool editing = std::any_of(texts.begin(), texts.end(), [](QString t) {
        return t.remove(QLatin1Char('&')).startsWith(QLatin1String("Select All"));
      });
      EXPECT_EQ(editing, control == f.Text1 || control == f.Text2) << what;
      // The first entry that can be chosen is marked, so that Enter takes it.
      const auto actions = menu->actions();
      const auto first = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
        return !a->isSeparator() && a->isEnabled() && a->isVisible();
      });
      ASSERT_NE(first, actions.end()) << what;
      EXPECT_EQ(menu->activeAction(), *first) << what;
      menu->close();
      QApplication::processEvents();
    }
  }
}

TEST_F(PlanAheadTest, ExportWritesTheCalendarOrSaysWhy) {
  start();
  PlanAhead& plan = program->planAhead();
  // No due date yet: a word, no question.
  plan.exportMilestones();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("Type the due date first"));

  design().Text1->setText(QStringLiteral("06/18/2025"));
  const fs::path file = dueFile().parent_path().parent_path() / "Tovalin milestones.ics";
  dialogs.shown.clear();
  dialogs.saveAnswer = QString::fromStdString(file.string());
  plan.exportMilestones();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].kind, "saveFileName");
  EXPECT_TRUE(dialogs.shown[0].text.endsWith("Tovalin milestones.ics"));
  EXPECT_EQ(dialogs.shown[1].kind, "information");
  const std::string calendar = readFile(file);
  EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\n"));
  EXPECT_NE(calendar.find("SUMMARY:Week 40\r\n"), std::string::npos);
  EXPECT_NE(calendar.find("DTSTART;VALUE=DATE:20250618"), std::string::npos);
  // The care path of the pack in use goes with them, an event an item
  // (its long UIDs folded by the writer).
  std::string unfolded = calendar;
  for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(at, 3);
  EXPECT_NE(unfolded.find("\r\nUID:care-"), std::string::npos);

  // A place that cannot be written: the reason, and nothing else changes.
  writeFile(dueFile().parent_path().parent_path() / "plain", "x");
  dialogs.shown.clear();
  dialogs.saveAnswer =
      QString::fromStdString((dueFile().parent_path().parent_path() / "plain" / "m.ics").string());
  plan.exportMilestones();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].kind, "warning");
  EXPECT_TRUE(dialogs.shown[1].text.contains("could not be saved"));

  // Cancelled: nothing more.
  dialogs.shown.clear();
  dialogs.saveAnswer.clear();
  plan.exportMilestones();
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The UIDs of an exported calendar, its lines unfolded.
std::set<std::string> Uids(std::string calendar) {
  for (std::size_t at; (at = calendar.find("\r\n ")) != std::string::npos;) calendar.erase(at, 3);
  std::set<std::string> uids;
  for (std::size_t at = 0; (at = calendar.find("\r\nUID:", at)) != std::string::npos; ++at) {
    uids.insert(calendar.substr(at + 6, calendar.find("\r\n", at + 2) - at - 6));
  }
  return uids;
}

// The window saves to files only: a pipe or a device is refused with a word
// (nothing there could make it wait), a file keeps its mode, and a missing
// folder is not made.
TEST_F(PlanAheadTest, ExportSavesToFilesOnlyAndKeepsTheirMode) {
  start();
  PlanAhead& plan = program->planAhead();
  design().Text1->setText(QStringLiteral("06/18/2025"));
  const fs::path dir = dueFile().parent_path().parent_path() / "places";
  struct Case {
    const char* what;
    const char* name;                           // chosen in the dialog, in `dir`
    std::function<bool(const fs::path&)> make;  // false: cannot be made here (needs root)
    const char* said;                           // in the warning; null: saved
    char kindAfter;
  };
  const auto node = [](mode_t kind, const char* link) {
    return [=](const fs::path& p) {
      const fs::path node = link ? p.parent_path() / "dev" : p;
      if (::mknod(node.c_str(), kind | 0644, makedev(1, 3)) != 0) return false;
      if (link) fs::create_symlink("dev", p);
      return true;
    };
  };
  const Case cases[] = {
      {"a named pipe", "fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       "a pipe, not a file", 'p'},
      {"a character device", "dev", node(S_IFCHR, nullptr), "a device, not a file", 'c'},
      {"a link to a character device", "link", node(S_IFCHR, "link"), "a device, not a file", 'l'},
      {"a missing folder", "gone/m.ics", [](const fs::path&) { return true; }, "does not exist",
       '?'},
      {"an existing 0644 file", "old.ics",
       [](const fs::path& p) {
         std::ofstream(p) << "old";
         fs::permissions(p, static_cast<fs::perms>(0644));
         return true;
       },
       nullptr, '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path target = dir / c.name;
    if (!c.make(target)) {
      std::cout << "skipped without root: " << c.what << "\n";
      continue;
    }
    dialogs.shown.clear();
    dialogs.saveAnswer = QString::fromStdString(target.string());
    plan.exportMilestones();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, c.said ? "warning" : "information");
    if (c.said) {
      EXPECT_TRUE(dialogs.shown[1].text.contains(QString::fromLatin1(c.said)))
          << dialogs.shown[1].text.toStdString();
    }
    EXPECT_EQ(KindOf(target), c.kindAfter);
    if (c.kindAfter == 'l') {
      EXPECT_EQ(KindOf(dir / "dev"), 'c');
    }
    if (!c.said) {
      EXPECT_TRUE(readFile(target).starts_with("BEGIN:VCALENDAR\r\n"));
      EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0644));
    }
  }
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

// libical writes dates up to the year 3000 only: a due date whose milestones
// fall later is refused before a file is asked for, and nothing is written.
TEST_F(PlanAheadTest, ExportRefusesDueDatesACalendarCannotHold) {
  start();
  PlanAhead& plan = program->planAhead();
  const fs::path file = dueFile().parent_path().parent_path() / "m.ics";
  struct Case {
    const char* due;
    bool saved;
  };
  const Case cases[] = {
      {"06/15/3000", true},  {"12/16/3000", true},  {"12/17/3000", false},
      {"01/15/3001", false}, {"06/15/3001", false}, {"12/31/9999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    fs::remove(file);
    design().Text1->setText(QString::fromLatin1(c.due));
    dialogs.shown.clear();
    dialogs.saveAnswer = QString::fromStdString(file.string());
    plan.exportMilestones();
    if (c.saved) {
      ASSERT_EQ(dialogs.shown.size(), 2u);
      EXPECT_EQ(dialogs.shown[1].kind, "information");
      EXPECT_EQ(readFile(file).find("00000000"), std::string::npos);
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].kind, "warning");
      EXPECT_TRUE(dialogs.shown[0].text.contains("up to 12/16/3000"))
          << dialogs.shown[0].text.toStdString();
      EXPECT_FALSE(fs::exists(file));
    }
  }
}

// A redated pregnancy exports the same events; the id that makes them the
// same is kept in the data folder, where `tovalin --export-ics` finds it.
TEST_F(PlanAheadTest, ExportsOfARedatedPregnancyShareTheirUids) {
  start();
  PlanAhead& plan = program->planAhead();
  const fs::path file = dueFile().parent_path().parent_path() / "m.ics";
  dialogs.saveAnswer = QString::fromStdString(file.string());
  const auto exportFor = [&](const char* due) {
    design().Text1->setText(QString::fromLatin1(due));
    plan.exportMilestones();
    return readFile(file);
  };
  const std::string first = exportFor("06/18/2025");
  const std::string week = exportFor("06/25/2025");
  const std::string months = exportFor("09/25/2025");
  // The 46 milestones and the generic pack's eight care contacts.
  ASSERT_EQ(Uids(first).size(), 54u);
  EXPECT_EQ(Uids(week), Uids(first));
  EXPECT_NE(week.find("SEQUENCE:1\r\n"), std::string::npos);
  EXPECT_EQ(Uids(months).size(), 54u);
  for (const std::string& uid : Uids(first)) EXPECT_FALSE(Uids(months).contains(uid)) << uid;
  const std::string kept = readFile(dueFile().parent_path() / "calendar-id");
  ASSERT_TRUE(kept.starts_with("id=")) << kept;
  EXPECT_TRUE(
      Uids(months).contains("due-date-" + kept.substr(3, 32) + "@io.github.tovalin.Tovalin"));
}

}  // namespace
}  // namespace tovalin::test
