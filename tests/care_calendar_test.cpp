// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <sstream>

#include "care/care_calendar.hpp"
#include "care/care_dialog.hpp"
#include "care/care_texts.hpp"
#include "core/care.hpp"
#include "core/care_done.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/settings.hpp"
#include "tests/fixture.hpp"
#include "tests/temp_folder.hpp"

namespace tovalin::test {
namespace {

using std::chrono::days;

// A pack of the test's own, with a step of each kind of window: one from
// the start ("by"), one running to the birth, a short one, a leave date that
// comes earlier from the third child on, and a check-up that follows the
// birth.
std::vector<CareItem> TestCare(const CareFacts& f) {
  const LocalDate birth = f.birth.value_or(f.due);
  const LocalDate leave = f.due - days{f.childrenBefore >= 2 ? 56 : 42};
  return {
      care::Item("booking", CareKind::Appointment, f.start, care::AtWeek(f.start, 10),
                 "Booking appointment", "The first appointment with the midwife.",
                 "https://example.org/booking"),
      care::Item("whooping-cough", CareKind::Vaccination, care::AtWeek(f.start, 16), birth,
                 "Whooping cough vaccine", "Protects the baby in its first weeks.",
                 "https://example.org/pertussis", !f.birth.has_value()),
      care::Item("anomaly-scan", CareKind::Screening, care::AtWeek(f.start, 18),
                 care::AtWeek(f.start, 20, 6), "Anomaly scan", "Checks how the baby grows.",
                 "https://example.org/anomaly"),
      care::Item("leave-start", CareKind::Leave, leave, leave, "Maternity leave begins",
                 "Six weeks before the due date.", "https://example.org/leave"),
      care::Item("newborn-check", CareKind::Checkup, birth, birth + days{3}, "Newborn check",
                 "A check of the baby's eyes, heart and hips.", "https://example.org/newborn",
                 !f.birth.has_value()),
  };
}

// The same steps whatever the children.
std::vector<CareItem> SameForAllCare(const CareFacts& f) {
  CareFacts few = f;
  few.childrenBefore = 0;
  return TestCare(few);
}

const Country kTestPack{.code = "test", .territory = "", .length = PregnancyLength::Weeks40,
                        .english = "en_US", .care = &TestCare};
std::vector<CareItem> NoCare(const CareFacts&) { return {}; }

const Country kEmptyPack{.code = "empty", .territory = "", .length = PregnancyLength::Weeks40,
                         .english = "en_US", .care = &NoCare};
const Country kPlainPack{.code = "plain", .territory = "", .length = PregnancyLength::Weeks40,
                         .english = "en_US", .care = &SameForAllCare};

// Due on Saturday 20 March 2027: the start is 13 June 2026, 16+0 is 3
// October, 18+0 to 20+6 is 17 October to 6 November.
const LocalDateTime kDue = MakeLocal(2027, 3, 20);

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CareCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.clock = [this] { return now; };
    env_.dataFolder = folder_.path() / "data";
    env_.configHome = folder_.path() / "config";
    env_.dialogs = &dialogs;
    env_.openUrl = [this](const QUrl& url, std::function<void(bool)> done) {
      opened.push_back(url);
      done(browserWorks);
    };
  }

  // The main window and the care calendar, as a new start of the program
  // makes them.
  CareCalendar& start() {
    calendar.reset();
    form.reset();
    settings.reset();
    settings = std::make_unique<Settings>(env_.configHome);
    form = std::make_unique<Form1>();
    calendar = std::unique_ptr<CareCalendar>(
        new CareCalendar(*form, *form->careLine(), env_, *settings, [this]() -> const Country& {
          return *pack;
        }));
    return *calendar;
  }

  // The moment `now`, the due date and the birth shown, as a tick shows them.
  void follow(const DueDate& due = kDue, const BirthMoment& birth = std::nullopt) {
    calendar->follow(TakeSnapshot(due, now, birth));
  }

  CareDialog& open() {
    calendar->show();
    EXPECT_NE(calendar->dialog(), nullptr);
    return *calendar->dialog();
  }

  QTreeWidgetItem* row(const char* title) {
    const auto found =
        calendar->dialog()->list()->findItems(QString::fromLatin1(title), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << title;
    return found.isEmpty() ? nullptr : found.first();
  }

  fs::path ticksFile() const { return env_.dataFolder / kCareDoneFileName; }
  fs::path env_folder() const { return env_.dataFolder; }
  void setDates(const DateStyle& style) { env_.dates = style; }

  LocalDateTime now = MakeLocal(2026, 10, 20, 9, 0, 0);
  const Country* pack = &kTestPack;
  bool browserWorks = true;
  std::vector<QUrl> opened;
  RecordingDialogs dialogs;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<Form1> form;
  std::unique_ptr<CareCalendar> calendar;

  ~CareCalendarTest() override {
    calendar.reset();
    form.reset();
  }

  TempFolder folder_;
  Environment env_;
};

TEST_F(CareCalendarTest, TheLineAboveTheWeeksTextFollowsTheClock) {
  struct Case {
    LocalDateTime now;
    BirthMoment birth;
    DateStyle style;
    const char* done;  // a tick, or none
    const char* line;  // empty: no line
  };
  const DateStyle german{DateOrder::DayFirst, '.'};
  const Case cases[] = {
      // From the start: said "by" its last week.
      {MakeLocal(2026, 7, 1), {}, {}, nullptr,
       "Now: Booking appointment, by 10+0 weeks (06/13 to 08/22)"},
      // Nothing runs: the next to begin, with its years, as it ends in the next.
      {MakeLocal(2026, 9, 1), {}, {}, nullptr,
       "Next: Whooping cough vaccine, 16+0 to 40+0 weeks (10/03/2026 to 03/20/2027)"},
      // Two run: the one that ends first.
      {MakeLocal(2026, 10, 17), {}, {}, nullptr,
       "Now: Anomaly scan, 18+0 to 20+6 weeks (10/17 to 11/06)"},
      {MakeLocal(2026, 11, 6, 23, 59, 59), {}, german, nullptr,
       "Now: Anomaly scan, 18+0 to 20+6 weeks (17.10. to 06.11.)"},
      {MakeLocal(2026, 11, 7), {}, {}, nullptr,
       "Now: Whooping cough vaccine, 16+0 to 40+0 weeks (10/03/2026 to 03/20/2027)"},
      // A step ticked done gives way; leave is told in dates only.
      {MakeLocal(2027, 1, 10), {}, {}, "whooping-cough", "Next: Maternity leave begins, 02/06"},
      // After the birth the check-up follows the date of birth.
      {MakeLocal(2027, 3, 19), MakeLocal(2027, 3, 18), {}, "whooping-cough",
       "Now: Newborn check, 03/18 to 03/21"},
      {MakeLocal(2027, 3, 21), MakeLocal(2027, 3, 18), german, "whooping-cough",
       "Now: Newborn check, 18.03. to 21.03."},
      // Everything over: no line.
      {MakeLocal(2027, 3, 22), MakeLocal(2027, 3, 18), {}, "newborn-check", ""},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    fs::remove(ticksFile(), ec);
    if (c.done) {
      ASSERT_TRUE(SaveCareDone(env_folder(), CareDone{{c.done}, true, {}}));
    }
    setDates(c.style);
    start();
    now = c.now;
    follow(kDue, c.birth);
    Label* line = form->careLine();
    const std::string expected = c.line;
    EXPECT_EQ(line->isVisibleTo(form.get()), !expected.empty()) << expected;
    EXPECT_EQ(line->accessibleName().toStdString(), expected);
    if (!expected.empty()) {
      EXPECT_EQ(line->toolTip().toStdString(), expected);
      // As much as the window's width takes, from the start of the line.
      EXPECT_TRUE(QString::fromStdString(expected).startsWith(
          line->text().remove(QChar(0x2026))))
          << line->text().toStdString();
      EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    }
  }
}

TEST(CareTexts, WeeksAreToldForThePregnancyAndDatesForTheRest) {
  const LocalDate start = DateOf(kDue) - days{280};
  const LocalDate due = DateOf(kDue);
  const LocalDate born = due - days{10};
  const auto at = [start](int weeks, int d = 0) { return care::AtWeek(start, weeks, d); };
  struct Case {
    const char* what;
    CareKind kind;
    LocalDate from, to;
    bool expected;
    std::optional<LocalDate> birth;
    const char* weeks;
  };
  const Case cases[] = {
      {"a scan", CareKind::Screening, at(18), at(20, 6), false, {}, "18+0 to 20+6 weeks"},
      {"from the start", CareKind::Appointment, start, at(10), false, {}, "by 10+0 weeks"},
      {"one day", CareKind::Appointment, at(25), at(25), false, {}, "25+0 weeks"},
      {"past the due date", CareKind::Appointment, at(41), at(41), false, {}, "41+0 weeks"},
      {"to the expected birth", CareKind::Vaccination, at(16), due, true, {}, "16+0 to 40+0 weeks"},
      {"to the birth", CareKind::Vaccination, at(16), born, false, born, "16+0 to 38+4 weeks"},
      {"a check-up expected at the birth", CareKind::Checkup, due, due + days{3}, true, {}, ""},
      {"a check-up after the birth", CareKind::Checkup, born, born + days{3}, false, born, ""},
      {"a test after the birth", CareKind::Screening, born + days{5}, born + days{8}, false, born,
       ""},
      {"leave", CareKind::Leave, due - days{42}, due - days{42}, false, {}, ""},
      {"a deadline", CareKind::Deadline, at(25), at(25), false, {}, ""},
      {"before the start", CareKind::Appointment, start - days{7}, at(2), false, {}, ""},
  };
  for (const Case& c : cases) {
    CareItem item;
    item.kind = c.kind;
    item.from = c.from;
    item.to = c.to;
    item.expected = c.expected;
    EXPECT_EQ(WeeksText(item, CareTime{start, due, c.birth}).toStdString(), c.weeks) << c.what;
  }
}

TEST(CareTexts, DayAndMonthFollowTheRegion) {
  const LocalDate date = DateOf(MakeLocal(2026, 11, 9));
  struct Case {
    DateStyle style;
    const char* shown;
  };
  const Case cases[] = {
      {{DateOrder::MonthFirst, '/'}, "11/09"},
      {{DateOrder::DayFirst, '.'}, "09.11."},
      {{DateOrder::DayFirst, '/'}, "09/11"},
      {{DateOrder::YearFirst, '-'}, "11-09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayAndMonth(date, c.style).toStdString(), c.shown) << c.shown;
  }
}

TEST_F(CareCalendarTest, TheLineChangesWhenTheDayDoesAndGoesWithoutADueDate) {
  start();
  now = MakeLocal(2026, 10, 16, 23, 59, 59);
  follow();
  EXPECT_EQ(form->careLine()->accessibleName().toStdString(),
            "Now: Whooping cough vaccine, 16+0 to 40+0 weeks (10/03/2026 to 03/20/2027)");
  now += std::chrono::seconds{1};  // midnight: the scan begins
  follow();
  EXPECT_EQ(form->careLine()->accessibleName().toStdString(),
            "Now: Anomaly scan, 18+0 to 20+6 weeks (10/17 to 11/06)");
  follow(std::nullopt);
  EXPECT_FALSE(form->careLine()->isVisibleTo(form.get()));
  follow();
  EXPECT_TRUE(form->careLine()->isVisibleTo(form.get()));
  // A pack without a care path shows no line either.
  pack = &kEmptyPack;
  follow();
  EXPECT_FALSE(form->careLine()->isVisibleTo(form.get()));
}

TEST_F(CareCalendarTest, TheListShowsEveryStepWithItsPlaceOnTheDay) {
  start();
  follow();  // 20 October 2026: 18+3
  CareDialog& dialog = open();
  QTreeWidget* list = dialog.list();
  ASSERT_EQ(list->topLevelItemCount(), 5);
  struct Expected {
    const char* title;
    const char* when;
    const char* weeks;
    const char* status;
    bool greyed, bold;
  };
  const Expected rows[] = {
      {"Booking appointment", "06/13/2026 to 08/22/2026", "by 10+0 weeks", "Over", true, false},
      {"Whooping cough vaccine", "10/03/2026 to 03/20/2027 (expected)", "16+0 to 40+0 weeks",
       "Now", false, true},
      {"Anomaly scan", "10/17/2026 to 11/06/2026", "18+0 to 20+6 weeks", "Now", false, true},
      {"Maternity leave begins", "02/06/2027", "", "Next", false, false},
      {"Newborn check", "03/20/2027 to 03/23/2027 (expected)", "", "", false, false},
  };
  const QBrush grey = list->palette().brush(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < 5; ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    const Expected& e = rows[i];
    EXPECT_EQ(item->text(CareDialog::ItemColumn).toStdString(), e.title);
    EXPECT_EQ(item->text(CareDialog::WhenColumn).toStdString(), e.when) << e.title;
    EXPECT_EQ(item->text(CareDialog::WeeksColumn).toStdString(), e.weeks) << e.title;
    EXPECT_EQ(item->text(CareDialog::StatusColumn).toStdString(), e.status) << e.title;
    EXPECT_EQ(item->foreground(CareDialog::WhenColumn) == grey, e.greyed) << e.title;
    EXPECT_EQ(item->font(CareDialog::ItemColumn).bold(), e.bold) << e.title;
    EXPECT_EQ(item->checkState(CareDialog::ItemColumn), Qt::Unchecked) << e.title;
    EXPECT_TRUE(item->flags() & Qt::ItemIsUserCheckable) << e.title;
  }
  // The step the window names is selected, its reason and page below.
  EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
  const QString details = dialog.details()->toPlainText();
  EXPECT_TRUE(details.contains(QStringLiteral("Checks how the baby grows."))) << details.toStdString();
  EXPECT_TRUE(details.contains(QStringLiteral("https://example.org/anomaly")));
  // The note to check with those who know the user's case.
  const auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains(QStringLiteral("midwife or doctor")));
  EXPECT_TRUE(note->text().contains(QStringLiteral("employer or insurer")));
  EXPECT_TRUE(
      dialog.findChild<QLabel*>(QStringLiteral("heading"))->text().contains("03/20/2027"));
}

TEST_F(CareCalendarTest, AScreenReaderHearsEachStepWithItsPlaceAndTick) {
  ASSERT_TRUE(SaveCareDone(env_folder(), CareDone{{"booking"}, true, {}}));
  start();
  follow();
  CareDialog& dialog = open();
  dialog.show();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.list());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(QAccessible::Name).toStdString(), "Care calendar");
  ASSERT_NE(list->tableInterface(), nullptr);
  struct Cell {
    int row;
    const char* name;
    bool checked;
  };
  const Cell cells[] = {
      {0, "Booking appointment, Over, done", true},
      {2, "Anomaly scan, Now", false},
      {4, "Newborn check", false},
  };
  for (const Cell& c : cells) {
    QAccessibleInterface* cell = list->tableInterface()->cellAt(c.row, CareDialog::ItemColumn);
    ASSERT_NE(cell, nullptr) << c.name;
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(cell->state().checkable, true) << c.name;
    EXPECT_EQ(cell->state().checked, c.checked) << c.name;
  }
  // The window's line says what it opens.
  EXPECT_EQ(form->careLine()->accessibleDescription().toStdString(), "Opens the care calendar");
}

TEST_F(CareCalendarTest, ATickIsKeptPrivatelyAndSurvivesARestart) {
  start();
  follow();
  open();
  row("Anomaly scan")->setCheckState(CareDialog::ItemColumn, Qt::Checked);
  EXPECT_EQ(ReadAll(ticksFile()), "anomaly-scan\n");
  struct stat st {};
  ASSERT_EQ(::stat(ticksFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The window's line passes over the step done at once.
  EXPECT_TRUE(form->careLine()->accessibleName().startsWith("Now: Whooping cough vaccine"));
  row("Booking appointment")->setCheckState(CareDialog::ItemColumn, Qt::Checked);
  row("Anomaly scan")->setCheckState(CareDialog::ItemColumn, Qt::Unchecked);
  row("Anomaly scan")->setCheckState(CareDialog::ItemColumn, Qt::Checked);
  EXPECT_EQ(ReadAll(ticksFile()), "anomaly-scan\nbooking\n");
  EXPECT_TRUE(dialogs.shown.empty());

  start();  // a new start of the program
  follow();
  EXPECT_TRUE(form->careLine()->accessibleName().startsWith("Now: Whooping cough vaccine"));
  open();
  EXPECT_EQ(row("Anomaly scan")->checkState(CareDialog::ItemColumn), Qt::Checked);
  EXPECT_EQ(row("Booking appointment")->checkState(CareDialog::ItemColumn), Qt::Checked);
  EXPECT_EQ(row("Newborn check")->checkState(CareDialog::ItemColumn), Qt::Unchecked);
}

TEST_F(CareCalendarTest, ATickThatCannotBeSavedIsSaidAndNotShownAsDone) {
  start();
  follow();
  open();
  // The data folder cannot be made: a plain file stands where it goes.
  std::ofstream(env_folder().parent_path() / "blocked") << "x";
  env_.dataFolder = env_folder().parent_path() / "blocked" / "data";
  row("Anomaly scan")->setCheckState(CareDialog::ItemColumn, Qt::Checked);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind.toStdString(), "warning");
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("The tick could not be saved"))
      << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(row("Anomaly scan")->checkState(CareDialog::ItemColumn), Qt::Unchecked);
}

TEST_F(CareCalendarTest, ABadTicksFileIsSaidAndNeverSavedOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a line that is no step", [](const fs::path& f) { std::ofstream(f) << "booking\nrm -rf /\n"; }},
      {"a NUL byte",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("book\0ing\n", 9); }},
      {"a file too large",
       [](const fs::path& f) { std::ofstream(f) << std::string(kCareDoneFileCap + 1, 'a'); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    fs::remove_all(ticksFile(), ec);
    fs::create_directories(env_folder());
    c.make(ticksFile());
    const std::string before = fs::is_regular_file(ticksFile()) ? ReadAll(ticksFile()) : "";
    dialogs.shown.clear();
    start();
    follow();
    CareDialog& dialog = open();
    EXPECT_TRUE(dialog.problem()->isVisibleTo(&dialog)) << c.what;
    EXPECT_TRUE(dialog.problem()->text().contains(QString::fromStdString(ticksFile().string())))
        << c.what << ": " << dialog.problem()->text().toStdString();
    // No tick can be set, and one asked for all the same is refused.
    for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i) {
      EXPECT_FALSE(dialog.list()->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable) << c.what;
    }
    emit dialog.doneToggled("anomaly-scan", true);
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.shown[0].kind.toStdString(), "warning") << c.what;
    EXPECT_EQ(KindOf(ticksFile()), c.what == std::string("a folder") ? 'd' : '-') << c.what;
    if (fs::is_regular_file(ticksFile())) {
      EXPECT_EQ(ReadAll(ticksFile()), before) << c.what;
    }
  }
}

TEST_F(CareCalendarTest, ThePdfHoldsTheListForTheMidwife) {
  ASSERT_TRUE(SaveCareDone(env_folder(), CareDone{{"booking"}, true, {}}));
  start();
  follow();
  open();
  const fs::path pdf = env_folder().parent_path() / "care.pdf";
  dialogs.saveAnswer = QString::fromStdString(pdf.string());
  calendar->dialog()->pdfButton()->click();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");
  ASSERT_EQ(dialogs.shown.size(), 2u);  // where to save, then where it went
  EXPECT_EQ(dialogs.shown[1].kind.toStdString(), "information");

  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QProcess run;
  run.start(pdftotext, {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                        QStringLiteral("-")});
  ASSERT_TRUE(run.waitForFinished(30000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  // One line of text for the checks, whatever the table's wrapping.
  const QString text = QString::fromUtf8(run.readAllStandardOutput()).simplified();
  for (const char* expected :
       {"Care Calendar", "Worked out from the due date 03/20/2027.", "Printed on 10/20/2026.",
        "Check them with your midwife or doctor", "Booking appointment", "Whooping cough vaccine",
        "Anomaly scan", "Maternity leave begins", "Newborn check", "10/17/2026 to 11/06/2026",
        "18+0 to 20+6 weeks", "Checks how the baby grows.", "https://example.org/anomaly",
        "done", "Over", "Next"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                << text.toStdString();
  }
}

TEST_F(CareCalendarTest, APdfThatCannotBeWrittenIsSaid) {
  start();
  follow();
  open();
  // Cancelled: nothing written, nothing said.
  dialogs.saveAnswer.clear();
  calendar->dialog()->pdfButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // A folder that is not there.
  const fs::path pdf = env_folder().parent_path() / "missing" / "care.pdf";
  dialogs.saveAnswer = QString::fromStdString(pdf.string());
  calendar->dialog()->pdfButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[2].kind.toStdString(), "warning");
  EXPECT_TRUE(dialogs.shown[2].text.contains(QString::fromStdString(pdf.string())));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(CareCalendarTest, TheChildrenChoiceShowsWhereItChangesTheDatesAndIsKept) {
  pack = &kPlainPack;
  start();
  follow();
  EXPECT_FALSE(open().childrenChoice()->isVisibleTo(calendar->dialog()));

  pack = &kTestPack;
  start();
  follow();
  CareDialog& dialog = open();
  QComboBox* children = dialog.childrenChoice();
  ASSERT_TRUE(children->isVisibleTo(&dialog));
  EXPECT_EQ(children->currentIndex(), 0);
  EXPECT_EQ(row("Maternity leave begins")->text(CareDialog::WhenColumn).toStdString(),
            "02/06/2027");
  EXPECT_EQ(children->count(), 3);  // none, one, two or more
  children->setFocus();
  QTest::keyClick(children, Qt::Key_Down);  // one: the same leave
  EXPECT_EQ(row("Maternity leave begins")->text(CareDialog::WhenColumn).toStdString(),
            "02/06/2027");
  EXPECT_EQ(settings->childrenBefore(), 1);
  QTest::keyClick(children, Qt::Key_Down);  // two or more
  EXPECT_EQ(children->currentIndex(), 2);
  EXPECT_EQ(row("Maternity leave begins")->text(CareDialog::WhenColumn).toStdString(),
            "01/23/2027");
  EXPECT_EQ(settings->childrenBefore(), 2);

  start();  // kept for the next start
  follow();
  EXPECT_EQ(open().childrenChoice()->currentIndex(), 2);
  EXPECT_EQ(row("Maternity leave begins")->text(CareDialog::WhenColumn).toStdString(),
            "01/23/2027");
}

TEST_F(CareCalendarTest, TheKeyboardReachesTheListAndItsPages) {
  start();
  follow();
  // Enter on the line opens the list with the focus in it.
  form->show();
  form->careLine()->setFocus();
  QTest::keyClick(form->careLine(), Qt::Key_Return);
  ASSERT_NE(calendar->dialog(), nullptr);
  CareDialog* dialog = calendar->dialog();
  EXPECT_TRUE(dialog->isVisible());
  // Enter on a step opens its official page.
  QTest::keyClick(dialog->list(), Qt::Key_Return);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString().toStdString(), "https://example.org/anomaly");
  dialog->openButton()->click();
  ASSERT_EQ(opened.size(), 2u);
  // A browser that cannot be started is said.
  browserWorks = false;
  dialog->openButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("https://example.org/anomaly"));
  // Esc closes the list.
  QTest::keyClick(dialog->list(), Qt::Key_Escape);
  EXPECT_TRUE(!calendar->dialog() || !calendar->dialog()->isVisible());
}

// The menus of the running program offer the list.
class CareMenuTest : public ProgramTest {};

TEST_F(CareMenuTest, TheMenusOfferTheCareCalendar) {
  start();
  std::unique_ptr<QMenu> menu(program->contextMenu().menu(&form()));
  QStringList entries;
  for (const QAction* a : menu->actions()) entries << a->text();
  EXPECT_TRUE(entries.contains(QStringLiteral("Care Calendar..."))) << entries.join('|').toStdString();
  // The line sits above the week's text, inside its group, and comes after
  // the heartbeat box in the Tab order.
  const Design f = design();
  Label* line = f->careLine();
  EXPECT_EQ(line->parentWidget(), f.Frame3);
  EXPECT_LE(line->geometry().bottom(), f.Text2->geometry().top());
  EXPECT_EQ(f.Check1->nextInFocusChain(), line);
}

}  // namespace
}  // namespace tovalin::test
