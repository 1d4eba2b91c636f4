// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <string>
#include <vector>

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

// The page's text of one variant, and its list of urgent signs in the baby:
// the first list after the baby's heading. The plain text has ordinary
// spaces where the page has no-break ones.
struct HelpPage {
  QString text;
  QString urgentForBaby;
  QString rest;  // everything after the urgent list
};
HelpPage PageOf(const std::string& variant) {
  const QString html = WarningSigns::pageHtml(variant);
  HelpPage page;
  QTextDocument document;
  document.setHtml(html);
  page.text = document.toPlainText();
  const qsizetype baby = html.indexOf(QLatin1String("id=\"after-birth-baby\""));
  const qsizetype open = html.indexOf(QLatin1String("<ul>"), baby);
  const qsizetype close = html.indexOf(QLatin1String("</ul>"), open);
  if (baby < 0 || open < 0 || close < 0) return page;
  QTextDocument urgent;
  urgent.setHtml(html.mid(open, close - open + 5));
  page.urgentForBaby = urgent.toPlainText();
  QTextDocument rest;
  rest.setHtml(html.mid(close));
  page.rest = rest.toPlainText();
  return page;
}

TEST(HelpPageVariants, UrgentBabySignsComeFirstAndEveryWarningIsThere) {
  const struct {
    const char* variant;
    std::vector<const char*> urgentForBaby;  // in the list that says "now"
    std::vector<const char*> notUrgent;      // must not be left in the later list
    std::vector<const char*> everywhere;     // ectopic pregnancy, vomiting, headache
  } cases[] = {
      {"en_GB",
       {"under 3 months", "38", "unusually cold", "36", "grunts", "sucks in under the ribs"},
       {"under 3 months", "unusually cold", "grunts"},
       {"ectopic pregnancy", "tip of your shoulder", "fluids down for 24 hours", "dehydration",
        "the same day", "headache with changes in your sight (such as blurring or flashing "
                        "lights) or with vomiting"}},
      {"en_US",
       {"under 3 months", "100.4", "unusually cold", "96.8", "grunts", "sucks in under the ribs"},
       {"under 3 months", "unusually cold", "grunts"},
       {"ectopic pregnancy", "tip of your shoulder", "fluids down for 24 hours", "dehydration",
        "the same day", "or with vomiting"}},
      // German paediatricians say a baby under 3 months with fever is seen the same day.
      {"de",
       {"kalt", "36", "stöhnt", "unter den Rippen"},
       {"kalt anfühlt", "stöhnt"},
       {"Eileiterschwangerschaft", "Schulterspitze", "24 Stunden", "Austrocknung",
        "noch am selben Tag", "oder mit Erbrechen"}},
      {"fr",
       {"moins de 3 mois", "38", "froid", "36", "geint", "sous les côtes"},
       {"moins de 3 mois", "froid au toucher", "geint"},
       {"grossesse extra-utérine", "pointe de l’épaule", "24 heures", "déshydratation",
        "le jour même", "ou avec des vomissements"}},
      {"es",
       {"menos de 3 meses", "38", "frío", "36", "se queja", "bajo las costillas"},
       {"menos de 3 meses", "frío al tacto", "se queja"},
       {"embarazo ectópico", "punta del hombro", "24 horas", "deshidratación", "ese mismo día",
        "o con vómitos"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const HelpPage page = PageOf(c.variant);
    ASSERT_FALSE(page.urgentForBaby.isEmpty());
    for (const char* words : c.urgentForBaby) {
      EXPECT_TRUE(page.urgentForBaby.contains(QString::fromUtf8(words))) << words;
    }
    for (const char* words : c.notUrgent) {
      EXPECT_FALSE(page.rest.contains(QString::fromUtf8(words))) << words;
    }
    for (const char* words : c.everywhere) {
      EXPECT_TRUE(page.text.contains(QString::fromUtf8(words))) << words;
    }
  }
  // German keeps the same day for a fever under 3 months, outside the urgent list.
  EXPECT_TRUE(PageOf("de").rest.contains(QString::fromUtf8("jünger als 3 Monate")));
}

TEST(HelpPageVariants, EachSideOfTheAtlanticReadsItsOwnEnglish) {
  const HelpPage us = PageOf("en_US");
  const HelpPage gb = PageOf("en_GB");
  for (const char* words : {"911", "labor and delivery unit", "OB-GYN", "belly", "988"}) {
    EXPECT_TRUE(us.text.contains(QLatin1String(words))) << words;
    EXPECT_FALSE(gb.text.contains(QLatin1String("labor and delivery"))) << words;
  }
  for (const char* words : {"999", "NHS 111", "tummy", "maternity unit", "GP", "A&E"}) {
    EXPECT_TRUE(gb.text.contains(QLatin1String(words))) << words;
    EXPECT_FALSE(us.text.contains(QLatin1String(words))) << words;
  }
  // "en" is the British original, and a variant without a page reads it too.
  EXPECT_EQ(WarningSigns::pageHtml("en"), WarningSigns::pageHtml("en_GB"));
  EXPECT_EQ(WarningSigns::pageHtml("it"), WarningSigns::pageHtml("en_GB"));
}

TEST(WeekTextVariants, EctopicSignsWeek41AndPastTheDueDateInEveryVariant) {
  const struct {
    const char* variant;
    const char* ectopic;  // weeks 4 to 12 point to it
    const char* help;     // the help page's name
  } cases[] = {
      {"en_GB", "ectopic pregnancy", "When to Get Help"},
      {"en_US", "ectopic pregnancy", "When to Get Help"},
      {"de", "Eileiterschwangerschaft", "Wann Sie Hilfe holen sollten"},
      {"fr", "grossesse extra-utérine", "Quand demander de l’aide"},
      {"es", "embarazo ectópico", "Cuándo pedir ayuda"},
  };
  const WeekTexts british("en_GB");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const WeekTexts store(c.variant);
    for (int week = 4; week <= 12; ++week) {
      EXPECT_TRUE(store.text(week).contains(QString::fromUtf8(c.ectopic))) << week;
      EXPECT_TRUE(store.text(week).contains(QString::fromUtf8(c.help))) << week;
    }
    for (int week : {3, 13}) EXPECT_FALSE(store.text(week).contains(QString::fromUtf8(c.ectopic)));
    for (const QString& text : {store.text(41), store.pastDue()}) {
      EXPECT_GT(text.size(), 200);
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.help)));
      EXPECT_TRUE(text.contains(QLatin1String("42")));  // what 42 weeks means there
    }
    if (std::string(c.variant) != "en_GB") {
      EXPECT_NE(store.pastDue(), british.pastDue());
      EXPECT_NE(store.text(41), british.text(41));
    }
  }
  // US English where the words differ, the originals elsewhere.
  const WeekTexts us("en_US");
  for (int week = 1; week <= 41; ++week) {
    SCOPED_TRACE(week);
    for (const char* british_only : {"tummy", "maternity unit,", "labour", "colour", "centimetre"}) {
      EXPECT_FALSE(us.text(week).contains(QLatin1String(british_only))) << british_only;
    }
  }
  EXPECT_TRUE(us.text(27).contains(QLatin1String("labor and delivery unit")));
  EXPECT_EQ(us.text(13), british.text(13));
  EXPECT_TRUE(us.pastDue().contains(QLatin1String("nonstress test")));
  EXPECT_TRUE(british.pastDue().contains(QLatin1String("membrane sweep")));
  EXPECT_TRUE(WeekTexts("de").text(21).contains(QString::fromUtf8("24. bis 25. Woche")));
  EXPECT_FALSE(WeekTexts("fr").text(23).contains(QString::fromUtf8("tous y réagissent")));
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
