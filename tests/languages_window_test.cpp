// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The window in each shipped language: no English caption left over, the
// weekly texts and the help page in the language, and the due date read
// back in words.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTranslator>

#include "desktop/companion.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/due_date_entry.hpp"
#include "fixture.hpp"
#include "help/links.hpp"
#include "help/warning_signs.hpp"
#include "language.hpp"
#include "notes/form3.hpp"
#include "shell/translate.hpp"
#include "shell/week_texts.hpp"

namespace tovalin::test {
namespace {

LocalDate D(int y, unsigned m, unsigned d) {
  return LocalDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// Speaks a language the way a session does: its texts and its locale.
class Session {
 public:
  explicit Session(const char* language) : language_(language) {
    QLocale::setDefault(QLocale(QString::fromLatin1(language)));
    qtTexts_ = InstallQtTranslations(qApp);
  }
  ~Session() {
    if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_);
    delete qtTexts_;
    QLocale::setDefault(before_);
  }

 private:
  const QLocale before_;  // constructed first: the locale before the session
  Language language_;
  QTranslator* qtTexts_ = nullptr;
};

// Every text the user reads in the window, its menus, the calculator dialog,
// the About box and the notes' first text.
QSet<QString> Captions(Form1& form) {
  QSet<QString> out;
  const auto add = [&out](const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty()) out.insert(t);
  };
  const auto fromWidgets = [&add](const QWidget& top) {
    add(top.windowTitle());
    for (const QWidget* w : top.findChildren<QWidget*>()) {
      add(w->accessibleName());
      add(w->accessibleDescription());
      add(w->toolTip());
      if (auto* l = qobject_cast<const QLabel*>(w)) add(l->text());
      if (auto* g = qobject_cast<const QGroupBox*>(w)) add(g->title());
      if (auto* b = qobject_cast<const QAbstractButton*>(w)) add(b->text());
      if (auto* s = qobject_cast<const QSpinBox*>(w)) add(s->suffix());
      if (auto* c = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
      }
    }
    for (const QAction* a : top.findChildren<QAction*>()) {
      add(a->text());
      add(a->toolTip());
    }
  };
  fromWidgets(form);
  DueDateCalculatorDialog calculator(D(2025, 3, 1));
  fromWidgets(calculator);
  add(Links::aboutText());
  add(Form3::initialText());
  add(DueDateEntry::creditText());
  return out;
}

using LanguagesWindowTest = ProgramTest;

TEST_F(LanguagesWindowTest, NoEnglishCaptionIsLeftOver) {
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  const QSet<QString> english = Captions(form());
  ASSERT_TRUE(english.contains(QStringLiteral("Time Left")));
  program.reset();
  // The program's name and the About link's "?" read the same everywhere;
  // a few words are spelt alike in English and the language.
  const QSet<QString> same = {QStringLiteral("Tovalin"), QStringLiteral("?")};
  const struct {
    const char* language;
    const char* caption;  // one the window must show
    QSet<QString> alike;
  } cases[] = {{"de", "Verbleibende Zeit", {}},
               {"es", "Tiempo restante", {}},
               {"fr", "Temps restant", {QStringLiteral("Minutes"), QStringLiteral("Menu")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const Session session(c.language);
    start();
    const QSet<QString> captions = Captions(form());
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c.caption)));
    // A few English captions share one translation; most have their own.
    EXPECT_GE(captions.size() * 10, english.size() * 9);
    for (const QString& caption : captions) {
      if (same.contains(caption) || c.alike.contains(caption)) continue;
      EXPECT_FALSE(english.contains(caption)) << "left in English: " << caption.toStdString();
    }
    program.reset();
  }
}

TEST_F(LanguagesWindowTest, TheDueDateBoxSaysTheDateItReadInWords) {
  struct Case {
    const char* language;
    const char* typed;
    const char* tooltip;  // empty: no date was read
  };
  const Case cases[] = {
      {"en", "06/07/2025", "Saturday, June 7, 2025"},
      {"en", "07/06/2025", "Sunday, July 6, 2025"},
      {"de", "06/07/2025", "Samstag, 7. Juni 2025"},
      {"de", "06/07/2025 10:30", "Samstag, 7. Juni 2025"},
      {"es", "06/07/2025", "s\u00e1bado, 7 de junio de 2025"},
      {"fr", "06/07/2025", "samedi 7 juin 2025"},
      {"de", "31/12/2025", ""},
      {"fr", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.typed);
    const Session session(c.language);
    start();
    design().Text1->setText(QStringLiteral("01/01/2025"));  // a tooltip to replace
    design().Text1->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(design().Text1->toolTip().toStdString(), c.tooltip);
    program.reset();
  }
}

TEST_F(LanguagesWindowTest, TheTrayCountsInTheLanguage) {
  const struct {
    const char* language;
    const char* due;
    const char* tooltip;
  } cases[] = {
      {"de", "06/15/2025", "noch 106 Tage \u00b7 Woche 24"},
      {"de", "03/02/2025", "noch 1 Tag \u00b7 Woche 39"},
      {"es", "06/15/2025", "faltan 106 d\u00edas \u00b7 Semana 24"},
      {"fr", "03/02/2025", "encore 1 jour \u00b7 Semaine 39"},
      {"fr", "03/01/2025", "terme aujourd\u2019hui \u00b7 Semaine 40"},
      // Past the due date the tray says what the status line says.
      {"de", "02/27/2025", "2 Tage \u00fcber dem Termin"},
  };
  trayAvailable = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.due);
    const Session session(c.language);
    start();
    Companion& companion = program->companion();
    companion.trayAction->setChecked(true);
    ASSERT_NE(companion.trayIcon(), nullptr);
    design().Text1->setText(QString::fromLatin1(c.due));
    tick();
    EXPECT_EQ(companion.trayIcon()->toolTip().toStdString(), c.tooltip);
    program.reset();
  }
}

TEST_F(LanguagesWindowTest, WeeklyTextsAndTheHelpPageFollowTheLanguage) {
  const struct {
    const char* language;
    const char* heading;    // of week 24's text
    const char* helpWords;  // on the help page
  } cases[] = {{"de", "Woche 24: ", "Hebamme"},
               {"es", "Semana 24: ", "matrona"},
               {"fr", "Semaine 24\u00a0: ", "sage-femme"},
               {"it", "Week 24: ", "midwife"},
               {"fr_CA:de", "Semaine 24\u00a0: ", "sage-femme"}};
  writeFile(dueFile(), "06/15/2025\r\n");  // week 24 on 03/01/2025
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const Session session(c.language);
    start();
    // The raw text: toPlainText() would read the French no-break space as a blank.
    const QString shown = design().Text2->document()->toRawText();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.heading))) << shown.left(40).toStdString();
    QTextDocument page;
    page.setHtml(WarningSigns::pageHtml());
    EXPECT_TRUE(page.toPlainText().contains(QString::fromUtf8(c.helpWords)));
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("112")));
    program.reset();
  }
}

}  // namespace
}  // namespace tovalin::test
