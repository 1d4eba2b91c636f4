// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QTest>

#include "app/activation.hpp"
#include "fixture.hpp"
#include "notes/notes.hpp"
#include "weeks/week_selection.hpp"
#include "shell/week_texts.hpp"

namespace tovalin::test {
namespace {

using WeeksTest = ProgramTest;

struct Expected {
  int paragraphs;
  int length;
};
// Paragraph counts and approximate lengths of the English texts of weeks 1
// to 40; the translations keep the paragraphs.
constexpr Expected kExpected[40] = {
    {3, 193}, {3, 193}, {6, 524}, {5, 750}, {7, 1085}, {4, 635}, {5, 578}, {8, 841},
    {5, 562}, {6, 736}, {5, 660}, {5, 594}, {2, 196}, {5, 402}, {2, 304}, {3, 307},
    {3, 247}, {4, 490}, {3, 338}, {3, 255}, {3, 277}, {2, 178}, {3, 312}, {2, 230},
    {3, 286}, {4, 380}, {2, 238}, {3, 238}, {3, 295}, {3, 304}, {2, 275}, {2, 179},
    {2, 158}, {2, 206}, {2, 192}, {2, 196}, {4, 408}, {3, 219}, {3, 210}, {4, 311}};

// The paragraphs of a text after its heading and blank line; empty when the
// text does not begin with the heading or end a sentence with CR LF.
QStringList Paragraphs(const QString& text, const QString& heading) {
  if (!text.startsWith(heading + "\r\n\r\n")) return {};
  if (!text.endsWith(QStringLiteral(".\r\n")) && !text.endsWith(QStringLiteral(":\r\n"))) return {};
  return text.mid(heading.size() + 4).chopped(2).split(QStringLiteral("\r\n\r\n"));
}

TEST(WeekTextsStore, EveryTextKeepsTheLayout) {
  const Expected* expected = kExpected;
  const WeekTexts store("en");
  for (int week = 1; week <= 40; ++week) {
    SCOPED_TRACE(week);
    const QString text = store.text(week);
    const QString heading =
        week <= 2 ? QStringLiteral("Week 1+2: ") : QStringLiteral("Week %1: ").arg(week);
    ASSERT_TRUE(text.startsWith(heading + "\r\n\r\n"));
    ASSERT_TRUE(text.endsWith(QStringLiteral(".\r\n")) || text.endsWith(QStringLiteral(":\r\n")));
    const QStringList paragraphs =
        text.mid(heading.size() + 4).chopped(2).split(QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(paragraphs.size(), expected[week - 1].paragraphs);
    for (const QString& p : paragraphs) {
      EXPECT_FALSE(p.trimmed().isEmpty());
      EXPECT_FALSE(p.contains(QLatin1Char('\r')) || p.contains(QLatin1Char('\n')));
    }
    EXPECT_LE(std::abs(text.size() - expected[week - 1].length), expected[week - 1].length / 10);
    for (const QChar c : text) {
      EXPECT_TRUE((c >= QLatin1Char(' ') && c.unicode() < 127) || c == QLatin1Char('\r') ||
                  c == QLatin1Char('\n'));
    }
    EXPECT_EQ(store.named(QStringLiteral("w%1").arg(week)), text);
  }
  EXPECT_EQ(store.text(1), store.text(2));
  for (const char* name : {"w0", "w42", "w07", "W7", "w", "week7"}) {
    EXPECT_TRUE(store.named(QString::fromLatin1(name)).isEmpty()) << name;
  }
  EXPECT_TRUE(store.text(0).isEmpty());
  EXPECT_TRUE(store.text(42).isEmpty());
}

TEST(WeekTextsStore, EveryTranslationKeepsTheLayout) {
  const struct {
    const char* language;
    const char* week;   // the heading's word
    const char* colon;  // after the number: French puts a no-break space before it
  } languages[] = {{"de", "Woche", ": "}, {"es", "Semana", ": "}, {"fr", "Semaine", "\u00a0: "}};
  const WeekTexts english("en");
  for (const auto& l : languages) {
    const WeekTexts store(l.language);
    const QString word = QString::fromLatin1(l.week);
    const QString colon = QString::fromUtf8(l.colon);
    for (int week = 1; week <= 40; ++week) {
      SCOPED_TRACE(std::string(l.language) + " week " + std::to_string(week));
      const QString text = store.text(week);
      const QString heading =
          (week <= 2 ? word + QStringLiteral(" 1+2") : word + QStringLiteral(" %1").arg(week)) +
          colon;
      const QStringList paragraphs = Paragraphs(text, heading);
      EXPECT_EQ(paragraphs.size(), kExpected[week - 1].paragraphs) << text.left(60).toStdString();
      for (const QString& p : paragraphs) {
        EXPECT_FALSE(p.trimmed().isEmpty());
        EXPECT_FALSE(p.contains(QLatin1Char('\r')) || p.contains(QLatin1Char('\n')));
      }
      // Written in the language, not a leftover or a fragment: another text
      // than the English one, of a comparable length.
      EXPECT_NE(text, english.text(week));
      EXPECT_GE(text.size() * 2, kExpected[week - 1].length);
      EXPECT_LE(text.size(), kExpected[week - 1].length * 2);
      // Read as UTF-8 without a broken byte or a control character.
      for (const QChar c : text) {
        EXPECT_TRUE((c.isPrint() && c != QChar::ReplacementCharacter) || c == QLatin1Char('\r') ||
                    c == QLatin1Char('\n'));
      }
    }
    EXPECT_EQ(store.text(1), store.text(2));
  }
  // A language without texts of its own reads the English ones.
  const WeekTexts italian("it");
  for (int week = 1; week <= 40; ++week) EXPECT_EQ(italian.text(week), english.text(week));
}

TEST_F(WeeksTest, ChoosingAWeekShowsItsTextAndSetsThePace) {
  start();
  const Design f = design();
  struct Case {
    int week;
    int interval;  // 0: the heart is switched off
  };
  const Case cases[] = {{1, 0},    {2, 0},    {3, 0},    {4, 0},    {5, 188},
                        {18, 188}, {19, 200}, {23, 200}, {24, 212}, {31, 212},
                        {32, 237}, {35, 237}, {36, 250}, {40, 250}};
  const WeekTexts& store = program->weekTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    f.Combo1->setCurrentIndex(-1);
    f.Timer3->setInterval(999);
    f.Check1->setChecked(true);
    f.Text1->setFocus();
    f.Combo1->setCurrentIndex(c.week - 1);
    EXPECT_EQ(f.Text2->toPlainText(), WeekTexts::forDisplay(store.text(c.week)));
    EXPECT_FALSE(f.Text2->toPlainText().contains(QLatin1Char('\r')));
    if (c.interval == 0) {
      EXPECT_FALSE(f.Check1->isChecked());
      EXPECT_FALSE(f.Timer3->isActive());
      EXPECT_EQ(f.Timer3->interval(), 999);
      // The program unticked the box: the focus stays where the user is.
      EXPECT_EQ(f->focusWidget(), f.Text1);
    } else {
      EXPECT_TRUE(f.Check1->isChecked());
      EXPECT_TRUE(f.Timer3->isActive());  // a beating heart goes on at the new pace
      EXPECT_EQ(f.Timer3->interval(), c.interval);
      EXPECT_EQ(f->focusWidget(), f.Text1);
    }
  }
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 40: \n\n")));
}

TEST_F(WeeksTest, TheDueDatesWeekAndTheTimePastItAreSelectedWithTheirTexts) {
  struct Case {
    const char* what;
    PregnancyLength length;
    int days;          // since the start of the pregnancy
    const char* item;  // the list's selection
    int week;          // its text: 0 for the time past the due date
  };
  // Due Saturday 06/21/2025: the week list's Sunday weeks begin a day after
  // the start, so that 40+3 falls in the week that holds 41+0.
  const Case cases[] = {
      {"France, 40+3 SA", PregnancyLength::Weeks41, 283, "Week 41", 41},
      {"France, the due date at 41+0 SA", PregnancyLength::Weeks41, 287, "Week 41", 41},
      {"France, 41+2 SA, past the due date", PregnancyLength::Weeks41, 289, "Past the Due Date", 0},
      {"40 weeks, 39+6", PregnancyLength::Weeks40, 279, "Week 40", 40},
      {"40 weeks, 40+3", PregnancyLength::Weeks40, 283, "Past the Due Date", 0},
      {"40 weeks, 41+2", PregnancyLength::Weeks40, 289, "Past the Due Date", 0},
      {"40 weeks, 43+6", PregnancyLength::Weeks40, 307, "Past the Due Date", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.reset();
    regionLength = c.length;
    const QDate date =
        QDate(2025, 6, 21).addDays(c.days - PregnancyDays(c.length));
    now = MakeLocal(date.year(), date.month(), date.day(), 12);
    writeFile(dueFile(), "06/21/2025\r\n");
    start();
    const Design f = design();
    // The list holds the weeks to the due date's, then the time past it.
    EXPECT_EQ(f.Combo1->count(), DueWeek(c.length) + 1);
    EXPECT_EQ(f.Combo1->itemText(f.Combo1->count() - 1), "Past the Due Date");
    EXPECT_EQ(f.Combo1->currentText(), c.item);
    const WeekTexts& store = program->weekTexts();
    EXPECT_EQ(f.Text2->toPlainText(),
              WeekTexts::forDisplay(c.week ? store.text(c.week) : store.pastDue()));
    EXPECT_FALSE(f.Text2->toPlainText().isEmpty());
  }
  // A week later the time past the due date stays selected.
  now = MakeLocal(2025, 7, 5, 12);
  tick();
  EXPECT_EQ(design().Combo1->currentText(), "Past the Due Date");
  // Choosing it by hand shows its text; the heart keeps the pace of the last weeks.
  const Design f = design();
  f.Combo1->setCurrentIndex(10);
  f.Check1->setChecked(true);
  f.Combo1->setCurrentIndex(f.Combo1->count() - 1);
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Past the Due Date: ")));
  EXPECT_TRUE(f.Timer3->isActive());
  EXPECT_EQ(f.Timer3->interval(), 250);
}

TEST_F(WeeksTest, AnEmptySelectionStopsTheHeartAndKeepsTheText) {
  start();
  const Design f = design();
  f.Combo1->setCurrentIndex(19);
  f.Check1->setChecked(true);
  const QString shown = f.Text2->toPlainText();
  f.Combo1->setCurrentIndex(-1);
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_FALSE(f.Timer3->isActive());
  EXPECT_EQ(f.Text2->toPlainText(), shown);
}

TEST_F(WeeksTest, TypingADateKeyByKey) {
  start();  // now: 03/01/2025, week 24 of a pregnancy due 06/15/2025
  const Design f = design();
  const QString date = QStringLiteral("06/15/2025");
  for (int i = 0; i < date.size(); ++i) {
    QTest::keyClick(f.Text1, date[i].toLatin1());
    SCOPED_TRACE(f.Text1->text().toStdString());
    EXPECT_TRUE(f.Label15->isHidden());
    EXPECT_FALSE(f.ProgressBar1->isHidden());
    EXPECT_FALSE(f.Label14->isHidden());
    EXPECT_TRUE(f.Timer2->isActive());
    // "06/15/20" already reads as 2020, long past: nothing is selected.
    EXPECT_EQ(f.Combo1->currentIndex(), i + 1 < date.size() ? -1 : 23);
  }
  EXPECT_EQ(f.Combo1->currentText(), "Week 24");
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 24: ")));

  // Deleting it all brings the prompt back; the week stays.
  f.Text1->selectAll();
  QTest::keyClick(f.Text1, Qt::Key_Delete);
  EXPECT_EQ(f.Text1->text(), "");
  EXPECT_FALSE(f.Label15->isHidden());
  EXPECT_TRUE(f.ProgressBar1->isHidden());
  EXPECT_TRUE(f.Label14->isHidden());
  EXPECT_EQ(f.Combo1->currentText(), "Week 24");
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 24: ")));
}

TEST_F(WeeksTest, EveryChangeRestartsTheFocusPeriod) {
  start();
  const Design f = design();
  f.Timer2->setInterval(10000);
  f.Timer2->stop();
  QTest::keyClick(f.Text1, '0');
  EXPECT_TRUE(f.Timer2->isActive());
  EXPECT_GT(f.Timer2->remainingTime(), 9000);
}

TEST_F(WeeksTest, ADateOutOfThePregnancyLeavesTheSelectionAlone) {
  start();
  const Design f = design();
  f.Combo1->setCurrentIndex(9);
  const QString text = f.Text2->toPlainText();
  for (const char* due : {"06/15/2026", "06/15/2020", "soon", "06/15/202"}) {
    f.Text1->setText(QString::fromLatin1(due));
    EXPECT_EQ(f.Combo1->currentText(), "Week 10") << due;
    EXPECT_EQ(f.Text2->toPlainText(), text) << due;
  }
  // Browsing, then editing the date: the current week comes back.
  f.Text1->setText(QStringLiteral("06/15/2025"));
  EXPECT_EQ(f.Combo1->currentText(), "Week 24");
}

TEST_F(WeeksTest, TheCreditWordShowsItsMessageAndClearsTheBox) {
  start();
  const Design f = design();
  f.Combo1->setCurrentIndex(4);
  QString textWhileShown;
  dialogs.whileShown = [&] { textWhileShown = f.Text1->text(); };
  QTest::keyClicks(f.Text1, QStringLiteral("lutrafesk"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "information");
  EXPECT_EQ(dialogs.shown[0].title, "Tovalin");
  EXPECT_FALSE(dialogs.shown[0].text.isEmpty());
  EXPECT_EQ(textWhileShown, "lutrafesk");
  EXPECT_EQ(f.Text1->text(), "");
  EXPECT_FALSE(f.Label15->isHidden());
  EXPECT_TRUE(f.ProgressBar1->isHidden());
  EXPECT_TRUE(f.Label14->isHidden());
  EXPECT_EQ(f.Combo1->currentText(), "Week 5");

  for (const char* other : {"Lutrafesk", "LUTRAFESK", " lutrafesk", "lutrafesk.", "lutrafeskx"}) {
    f.Text1->setText(QString::fromLatin1(other));
    EXPECT_EQ(f.Text1->text(), QString::fromLatin1(other));
  }
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(WeeksTest, StartingWithASavedDateInWeek12) {
  now = MakeLocal(2024, 12, 4, 8, 0, 0);  // a Wednesday in week 12 of a pregnancy due 06/18/2025
  writeFile(dueFile(), "06/18/2025\r\n");
  start();
  const Design f = design();
  EXPECT_EQ(f.Text1->text(), "06/18/2025");
  EXPECT_NE(f->focusWidget(), f.Text1);
  EXPECT_TRUE(f.Label15->isHidden());
  EXPECT_FALSE(f.ProgressBar1->isHidden());
  EXPECT_FALSE(f.Label14->isHidden());
  EXPECT_EQ(f.Combo1->currentText(), "Week 12");
  EXPECT_EQ(f.Text2->toPlainText(),
            WeekTexts::forDisplay(program->weekTexts().text(12)));
  EXPECT_EQ(f.Timer3->interval(), 188);
  EXPECT_FALSE(f.Timer3->isActive());
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_EQ(f->windowTitle(), "Tovalin");
}

TEST_F(WeeksTest, AFileHoldingOnlyALineEndStartsLikeTheFirstTime) {
  writeFile(dueFile(), "\r\n");
  start();
  const Design f = design();
  EXPECT_EQ(f.Text1->text(), "");
  EXPECT_EQ(f->focusWidget(), f.Text1);
  EXPECT_FALSE(f.Label15->isHidden());
  EXPECT_TRUE(f.ProgressBar1->isHidden());
  EXPECT_EQ(f.Combo1->currentIndex(), -1);
  EXPECT_EQ(f.Text2->toPlainText(), "");
}

TEST_F(WeeksTest, AMinimisedStartShowsTheDaysLeftInTheTitle) {
  now = MakeLocal(2025, 3, 7, 18, 0, 0);
  writeFile(dueFile(), "06/15/2025\r\n");
  create();
  form().setWindowState(Qt::WindowMinimized);
  program->activation().run();
  EXPECT_EQ(form().windowTitle(), "100 Days til Baby");
}

TEST_F(WeeksTest, ComingBackFromTheNotesReselectsTheCurrentWeek) {
  now = MakeLocal(2025, 3, 1, 9, 0, 0);
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  const Design f = design();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  ASSERT_EQ(f.Combo1->currentText(), "Week 24");
  f.Combo1->setCurrentIndex(29);  // browsing to week 30
  tick();
  program->notes().open();
  Form3* notes = program->notes().window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
  EXPECT_EQ(f.Combo1->currentText(), "Week 30");  // nothing runs while the notes are active
  notes->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.Combo1->currentText() == "Week 24"; }));
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 24: ")));
}

TEST_F(WeeksTest, TheListMovesOnWhenANewWeekBeginsUnlessAWeekWasChosenByHand) {
  now = MakeLocal(2025, 3, 1, 23, 59, 59);  // the last second of week 24 (due 06/15/2025)
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  const Design f = design();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  ASSERT_EQ(f.Combo1->currentText(), "Week 24");
  tick();
  EXPECT_EQ(f.Combo1->currentText(), "Week 24");
  now = MakeLocal(2025, 3, 2, 0, 0, 0);  // Sunday midnight: week 25 begins
  tick();
  EXPECT_EQ(f.Combo1->currentText(), "Week 25");
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 25: ")));

  f.Combo1->setCurrentIndex(29);         // browsing to week 30
  now = MakeLocal(2025, 3, 9, 0, 0, 1);  // week 26 begins
  tick();
  EXPECT_EQ(f.Combo1->currentText(), "Week 30");
  EXPECT_TRUE(f.Text2->toPlainText().startsWith(QStringLiteral("Week 30: ")));
}

TEST_F(WeeksTest, MessagesAndListsPassingOverTheWindowDoNotReselect) {
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  const Design f = design();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window));
  f.Combo1->setCurrentIndex(29);
  f.Combo1->showPopup();
  QTest::qWait(50);
  f.Combo1->hidePopup();
  QTest::qWait(50);
  EXPECT_EQ(f.Combo1->currentText(), "Week 30");
}

}  // namespace
}  // namespace tovalin::test
