// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The due-date box in the user's region: a date typed the local way counts
// down to that date, the file keeps month/day/year, the saved date comes
// back in the local order, and a date that reads two ways is shown in words.
#include <stdlib.h>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include "core/region.hpp"
#include "core/status.hpp"
#include "duedate/birth_record.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/focus_release.hpp"
#include "duedate/plan_ahead.hpp"
#include "fixture.hpp"
#include "language.hpp"
#include "shell/dates.hpp"
#include "shell/region_dates.hpp"

namespace tovalin::test {
namespace {

DateStyle Region(const char* locale) { return DateStyleOf(QLocale(QString::fromLatin1(locale))); }

using LocalDatesTest = ProgramTest;

TEST_F(LocalDatesTest, TheRegionsOrderIsFoundFromItsTimeLocale) {
  struct Case {
    const char* locale;
    DateStyle style;
    const char* form;  // in English words
    const char* edit;  // a date field's display format
  };
  const Case cases[] = {
      {"de_DE", {DateOrder::DayFirst, '.'}, "DD.MM.YYYY", "dd.MM.yyyy"},
      {"fr_FR", {DateOrder::DayFirst, '/'}, "DD/MM/YYYY", "dd/MM/yyyy"},
      {"es_ES", {DateOrder::DayFirst, '/'}, "DD/MM/YYYY", "dd/MM/yyyy"},
      {"en_GB", {DateOrder::DayFirst, '/'}, "DD/MM/YYYY", "dd/MM/yyyy"},
      {"en_US", {DateOrder::MonthFirst, '/'}, "MM/DD/YYYY", "MM/dd/yyyy"},
      {"sv_SE", {DateOrder::YearFirst, '-'}, "YYYY-MM-DD", "yyyy-MM-dd"},
      {"C", {DateOrder::MonthFirst, '/'}, "MM/DD/YYYY", "MM/dd/yyyy"},
  };
  const LocalDate may10 = DateOf(MakeLocal(2027, 5, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Region(c.locale), c.style);
    EXPECT_EQ(DateForm(c.style).toStdString(), c.form);
    EXPECT_EQ(DateEditFormat(c.style).toStdString(), c.edit);
    // What a date field shows in that format, the box reads as the same day.
    const QString shown = QLocale::c().toString(ToQDate(may10), DateEditFormat(c.style));
    EXPECT_EQ(shown, ShownDate(may10, c.style));
    EXPECT_EQ(ReadTypedDate(shown, c.style), MakeLocal(2027, 5, 10));
  }
  // The session's time category, as the environment names it.
  ::unsetenv("LC_ALL");
  ::setenv("LC_TIME", "de_DE.UTF-8", 1);
  EXPECT_EQ(SystemDateStyle(), (DateStyle{DateOrder::DayFirst, '.'}));
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(SystemDateStyle(), (DateStyle{DateOrder::MonthFirst, '/'}));
  // The C locale names no region: the texts' language decides.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  {
    const Language french("fr");
    EXPECT_EQ(SystemDateStyle(), (DateStyle{DateOrder::DayFirst, '/'}));
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_TIME");
}

TEST_F(LocalDatesTest, ADateTypedTheLocalWayCountsDownToItAndIsSavedMonthFirst) {
  struct Case {
    const char* region;
    const char* typed;
    std::optional<LocalDateTime> due;
    const char* saved;  // the file's text, without its CR LF
  };
  const LocalDateTime may10 = MakeLocal(2027, 5, 10);
  const Case cases[] = {
      {"de_DE", "10.05.2027", may10, "05/10/2027"},
      {"fr_FR", "10/05/2027", may10, "05/10/2027"},
      {"es_ES", "10/05/2027", may10, "05/10/2027"},
      {"en_GB", "07/06/2027", MakeLocal(2027, 6, 7), "06/07/2027"},
      // The design's reading, and the text kept exactly as typed.
      {"en_US", "10/05/2027", MakeLocal(2027, 10, 5), "10/05/2027"},
      {"en_US", " 5/10/27 ", MakeLocal(2027, 5, 10), " 5/10/27 "},
      {"de_DE", "2027-05-10", may10, "05/10/2027"},
      {"de_DE", "10.5.27 14:30", MakeLocal(2027, 5, 10, 14, 30), "05/10/2027 14:30"},
      // What is no date in the region is saved as typed.
      {"de_DE", "soon", std::nullopt, "soon"},
      // A date only month first is that date in the window too, as in the
      // file and for `tovalin`.
      {"de_DE", "10.13.2027", MakeLocal(2027, 10, 13), "10/13/2027"},
      {"fr_FR", "05/13/2027", MakeLocal(2027, 5, 13), "05/13/2027"},
      {"fr_FR", "", std::nullopt, ""},
  };
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " \"" + c.typed + "\"");
    fs::remove(dueFile());
    setDates(Region(c.region));
    start();
    QTest::keyClicks(design().Text1, QString::fromUtf8(c.typed));
    EXPECT_EQ(program->pregnancy().due(), c.due);
    tick();
    EXPECT_EQ(readFile(dueFile()), std::string(c.saved) + "\r\n");
    if (c.due == may10) {
      // 1 March to 10 May 2027: 70 days.
      EXPECT_EQ(design().Label2->text(), "70 Days");
    }
    program.reset();
  }
}

TEST_F(LocalDatesTest, TheSavedDateComesBackInTheRegionsOrder) {
  struct Case {
    const char* region;
    const char* file;
    const char* shown;
  };
  const Case cases[] = {
      {"de_DE", "05/10/2027\r\n", "10.05.2027"},
      {"fr_FR", "05/10/2027\r\n", "10/05/2027"},
      {"fr_FR", "5/10/27 14:30\r\n", "10/05/2027 14:30"},
      {"sv_SE", "05/10/2027\r\n", "2027-05-10"},
      {"en_US", "5/10/27\r\n", "5/10/27"},  // as saved, as the design has it
      {"de_DE", "soon\r\n", "soon"},
      {"de_DE", "2027-05-10\r\n", "10.05.2027"},
  };
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.file);
    setDates(Region(c.region));
    writeFile(dueFile(), c.file);
    start();
    EXPECT_EQ(design().Text1->text().toStdString(), c.shown);
    // Nothing was typed: the file is left as it was.
    tick();
    EXPECT_EQ(readFile(dueFile()), c.file);
    program.reset();
  }
}

// The window and `tovalin` take the region's order from the same reading of
// the time locale: the box shows the saved date as the panel's tooltip
// writes it, for every locale, installed or not (one not installed falls
// back alike on both sides).
TEST_F(LocalDatesTest, TheBoxAndTheCommandLineWriteTheSameOrder) {
  struct Case {
    const char* locale;
    const char* shown;  // empty: whatever the tooltip says, where the locale may be missing
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "15.06.2027"}, {"fr_FR.UTF-8", "15/06/2027"}, {"en_US.UTF-8", "06/15/2027"},
      {"en_ZA.UTF-8", ""},           {"en_DK.UTF-8", ""},           {"hu_HU.UTF-8", ""},
      {"sv_SE.UTF-8", ""},           {"en_CA.UTF-8", ""},
  };
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  ::unsetenv("LC_ALL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ::setenv("LC_TIME", c.locale, 1);
    setDates(SystemDateStyle());
    writeFile(dueFile(), "06/15/2027\r\n");
    start();
    const std::string shown = design().Text1->text().toStdString();
    if (*c.shown) {
      EXPECT_EQ(shown, c.shown);
    }
    const auto status = ComputeStatus("06/15/2027", now);
    ASSERT_TRUE(status);
    const std::string tooltip = StatusTooltip(*status, SessionRegion());
    EXPECT_NE(tooltip.find("Due " + shown), std::string::npos) << tooltip;
    program.reset();
  }
  ::unsetenv("LC_TIME");
}

TEST_F(LocalDatesTest, ThePromptNamesTheRegionsOrder) {
  const struct {
    const char* region;
    const char* language;
    const char* prompt;
  } cases[] = {
      {"en_US", "en", "Enter Baby Due Date as MM/DD/YYYY"},
      {"en_GB", "en", "Enter Baby Due Date as DD/MM/YYYY"},
      {"de_DE", "de", "Termin als TT.MM.JJJJ"},
      {"fr_FR", "fr", "Terme\u00a0: JJ/MM/AAAA"},
      {"es_ES", "es", "Parto: DD/MM/AAAA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    const Language language(c.language);
    setDates(Region(c.region));
    start();
    EXPECT_EQ(design().Label15->text().toStdString(), c.prompt);
    EXPECT_TRUE(design().Text1->accessibleDescription().contains(DateForm(Region(c.region))));
    program.reset();
  }
}

TEST_F(LocalDatesTest, ADateThatReadsTwoWaysIsShownInWordsWhenTheFocusLeaves) {
  struct Case {
    const char* region;
    const char* typed;
    const char* words;  // shown beside the box; empty: nothing shown
  };
  const Case cases[] = {
      {"fr_FR", "10/05/2027", "Monday, May 10, 2027"},
      {"de_DE", "07.06.2027", "Monday, June 7, 2027"},
      {"de_DE", "13.05.2027", ""},  // no other reading
      {"de_DE", "05.05.2027", ""},  // the same day either way
      {"de_DE", "2027-05-10", ""},  // ISO: one reading
      {"en_US", "05/10/2027", ""},  // the design's box says nothing new
  };
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.typed);
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    fs::remove(dueFile());
    setDates(Region(c.region));
    start();
    QToolTip::hideText();
    QTest::keyClicks(design().Text1, QString::fromLatin1(c.typed));
    tick();
    program->focusRelease().check();
    EXPECT_EQ(form().focusWidget(), form().countdownSummary());
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(), c.words);
    // The tooltip and the description always carry the date read, in words.
    EXPECT_TRUE(design().Text1->toolTip().endsWith(QStringLiteral("2027")));
    EXPECT_TRUE(design().Text1->accessibleDescription().startsWith(design().Text1->toolTip()));
    QToolTip::hideText();
    program.reset();
    QLocale::setDefault(before);
  }
}

TEST_F(LocalDatesTest, EnterOrLeavingTheBoxShowsTheWordsAtOnce) {
  const struct {
    const char* what;
    std::function<void(Design&)> finish;
  } ways[] = {
      {"Enter", [](Design& d) { QTest::keyClick(d.Text1, Qt::Key_Return); }},
      {"Tab", [](Design& d) { QTest::keyClick(d.Text1, Qt::Key_Tab); }},
  };
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    fs::remove(dueFile());
    setDates(Region("fr_FR"));
    start();
    Design d = design();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.window));
    d.Text1->setFocus();
    QToolTip::hideText();
    QTest::keyClicks(d.Text1, QStringLiteral("10/05/2027"));
    EXPECT_FALSE(QToolTip::isVisible());
    // No tick and no timer: the words show as the typing ends.
    way.finish(d);
    QCoreApplication::processEvents();
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(),
              "Monday, May 10, 2027");
    QToolTip::hideText();
    program.reset();
    QLocale::setDefault(before);
  }
}

TEST_F(LocalDatesTest, ARestoredDateIsNotSaidAgainWhenTheFocusLeaves) {
  setDates(Region("de_DE"));
  writeFile(dueFile(), "05/10/2027\r\n");  // reads two ways, but was not typed now
  now = MakeLocal(2027, 3, 1, 10, 0, 0);
  start();
  QToolTip::hideText();
  tick();
  program->focusRelease().check();
  EXPECT_EQ(design().Text1->text(), "10.05.2027");
  EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

TEST_F(LocalDatesTest, TheCalculatorsDateGoesIntoTheBoxInTheRegionsOrder) {
  setDates(Region("de_DE"));
  start();  // today is 2025-03-01
  PlanAhead& plan = program->planAhead();
  plan.showCalculator();
  DueDateCalculatorDialog* dialog = plan.calculator();
  ASSERT_NE(dialog, nullptr);
  dialog->method->setCurrentIndex(0);  // the last period
  // The fields read and show dates in the region's order too.
  EXPECT_EQ(dialog->periodDate->placeholderText(), "DD.MM.YYYY");
  dialog->periodDate->setText(QStringLiteral("08.09.2024"));
  dialog->cycle->setValue(28);
  EXPECT_TRUE(dialog->answer->text().contains(QStringLiteral("15.06.2025")))
      << dialog->answer->text().toStdString();
  ASSERT_TRUE(dialog->useButton->isEnabled());
  dialog->useButton->click();
  EXPECT_EQ(design().Text1->text(), "15.06.2025");
  EXPECT_EQ(program->pregnancy().due(), MakeLocal(2025, 6, 15));
  tick();
  EXPECT_EQ(readFile(dueFile()), "06/15/2025\r\n");
}

TEST_F(LocalDatesTest, TheDateOfBirthIsTypedInTheRegionsOrderAndKeptMonthFirst) {
  setDates(Region("de_DE"));
  writeFile(dueFile(), "03/15/2025\r\n");
  now = MakeLocal(2025, 3, 3, 8);
  start();
  tick();
  program->birthRecord().recordAction->trigger();
  QLineEdit* box = Find<QLineEdit>(&form(), "birthDate");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "03.03.2025");  // today, as the region writes it
  box->setText("01.03.2025 14:30");
  Find<QDialogButtonBox>(&form(), "buttons")->button(QDialogButtonBox::Ok)->click();
  // 1 March, not 3 January (which the pregnancy's dates would refuse anyway).
  EXPECT_EQ(readFile(dueFile().parent_path() / "tvlb.bbd"), "03/01/2025 14:30\r\n");
  EXPECT_EQ(form().leftLabels()[0]->text(), "2 Days");
  EXPECT_TRUE(program->birthRecord().takeBackAction->toolTip().contains("01.03.2025"));
  EXPECT_EQ(form().bornLine()->text(), "Born 01.03.2025 at 38 weeks 0 days");
}

}  // namespace
}  // namespace tovalin::test
