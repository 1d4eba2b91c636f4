// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBrowser>

#include "duedate/birth_record.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/plan_ahead.hpp"
#include "fixture.hpp"
#include "help/warning_signs.hpp"
#include "notes/form3.hpp"
#include "notes/notes.hpp"
#include "shell/accessible_text.hpp"

namespace tovalin::test {
namespace {

struct Piece {
  QString text;
  int start;
  int end;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << '"' << p.text.toStdString() << "\" [" << p.start << ", " << p.end << ')';
}

enum class Ask { At, Before, After };

Piece Query(QAccessibleTextInterface* text, Ask ask, int offset,
            QAccessible::TextBoundaryType type) {
  Piece p{{}, -7, -7};
  switch (ask) {
    case Ask::At:
      p.text = text->textAtOffset(offset, type, &p.start, &p.end);
      break;
    case Ask::Before:
      p.text = text->textBeforeOffset(offset, type, &p.start, &p.end);
      break;
    case Ask::After:
      p.text = text->textAfterOffset(offset, type, &p.start, &p.end);
      break;
  }
  return p;
}

constexpr QAccessible::TextBoundaryType kTypes[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

const char* Name(QAccessible::TextBoundaryType type) {
  switch (type) {
    case QAccessible::CharBoundary:
      return "character";
    case QAccessible::WordBoundary:
      return "word";
    case QAccessible::SentenceBoundary:
      return "sentence";
    case QAccessible::LineBoundary:
      return "line";
    case QAccessible::ParagraphBoundary:
      return "paragraph";
    case QAccessible::NoBoundary:
      return "whole text";
  }
  return "?";
}

// Every offset of a text control, the end included, with every kind of
// piece, at, before and after it: each answer is the control's own text
// between the offsets it gives, holds the offset, and the pieces of one
// kind follow each other without gap or overlap.
void ExpectSoundEverywhere(QWidget* control) {
  SCOPED_TRACE(control->objectName().toStdString() + " (" + control->metaObject()->className() +
               ")");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(iface, nullptr);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  // Qt's own boundary code can spin for good; only the bounded one is asked.
  ASSERT_TRUE(IsSafeTextAccessible(iface));
  const int length = text->characterCount();
  const QString all = text->text(0, length);
  ASSERT_EQ(all.size(), length);
  for (const auto type : kTypes) {
    SCOPED_TRACE(Name(type));
    // The pieces from the start tile the text; every piece moves on, so
    // `length` steps reach the end.
    QString joined;
    int at = 0;
    for (int step = 0; step <= length && at < length; ++step) {
      const Piece p = Query(text, Ask::At, at, type);
      ASSERT_EQ(p.start, at) << p;
      ASSERT_GT(p.end, at) << p;
      joined += p.text;
      at = p.end;
    }
    EXPECT_EQ(joined, all);
    for (int offset = 0; offset <= length; ++offset) {
      SCOPED_TRACE("offset " + std::to_string(offset));
      const Piece here = Query(text, Ask::At, offset, type);
      ASSERT_GE(here.start, 0) << here;
      ASSERT_LE(here.end, length) << here;
      ASSERT_EQ(here.text, all.mid(here.start, here.end - here.start)) << here;
      ASSERT_LE(here.start, offset) << here;
      ASSERT_TRUE(offset < here.end || offset == length) << here;
      const Piece before = Query(text, Ask::Before, offset, type);
      const Piece after = Query(text, Ask::After, offset, type);
      if (here.start == 0 || type == QAccessible::NoBoundary) {
        EXPECT_TRUE(before.text.isEmpty()) << before;
      } else {
        EXPECT_EQ(before.end, here.start) << before;
        EXPECT_LT(before.start, before.end) << before;
        EXPECT_EQ(before.text, all.mid(before.start, before.end - before.start)) << before;
      }
      if (here.end >= length || type == QAccessible::NoBoundary) {
        EXPECT_EQ(after, (Piece{QString(), length, length}));
      } else {
        EXPECT_EQ(after.start, here.end) << after;
        EXPECT_GT(after.end, after.start) << after;
        EXPECT_EQ(after.text, all.mid(after.start, after.end - after.start)) << after;
      }
    }
    // Outside the text: nothing, and no offsets.
    for (const int outside : {length + 1, -3}) {
      for (const Ask ask : {Ask::At, Ask::Before, Ask::After}) {
        EXPECT_EQ(Query(text, ask, outside, type), (Piece{QString(), -1, -1}));
      }
    }
  }
}

// Every control of a window that offers text to assistive technology.
void ExpectEveryTextControlSound(QWidget* window, int atLeast) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  int checked = 0;
  for (QWidget* w : widgets) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || !iface->textInterface()) continue;
    ++checked;
    ExpectSoundEverywhere(w);
  }
  EXPECT_GE(checked, atLeast) << window->objectName().toStdString();
}

using AccessibleTextTest = ProgramTest;

// What a screen reader is told about the due-date box, the question that
// froze the program (the word at the end of the box) among them.
TEST_F(AccessibleTextTest, TheDueDateBoxAnswersEveryPiece) {
  start();
  QLineEdit* box = form().dueDateBox();
  box->setText(QStringLiteral("04/20/2025"));
  box->setCursorPosition(3);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  // The whole date, by value and by text.
  EXPECT_EQ(iface->text(QAccessible::Value), "04/20/2025");
  EXPECT_EQ(text->text(0, text->characterCount()), "04/20/2025");
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_TRUE(iface->state().editable);

  const struct {
    Ask ask;
    int offset;
    QAccessible::TextBoundaryType type;
    Piece piece;
  } cases[] = {
      {Ask::At, 10, QAccessible::WordBoundary, {"2025", 6, 10}},
      {Ask::Before, 10, QAccessible::WordBoundary, {"/", 5, 6}},
      {Ask::After, 10, QAccessible::WordBoundary, {"", 10, 10}},
      {Ask::At, -1, QAccessible::WordBoundary, {"2025", 6, 10}},  // -1: the end
      {Ask::At, -2, QAccessible::WordBoundary, {"20", 3, 5}},     // -2: the caret
      {Ask::At, 0, QAccessible::WordBoundary, {"04", 0, 2}},
      {Ask::At, 2, QAccessible::WordBoundary, {"/", 2, 3}},
      {Ask::Before, 0, QAccessible::WordBoundary, {"", 0, 0}},
      {Ask::After, 0, QAccessible::WordBoundary, {"/", 2, 3}},
      {Ask::At, 10, QAccessible::CharBoundary, {"", 10, 10}},
      {Ask::Before, 10, QAccessible::CharBoundary, {"5", 9, 10}},
      {Ask::At, 9, QAccessible::CharBoundary, {"5", 9, 10}},
      {Ask::At, 10, QAccessible::SentenceBoundary, {"04/20/2025", 0, 10}},
      {Ask::At, 10, QAccessible::LineBoundary, {"04/20/2025", 0, 10}},
      {Ask::At, 0, QAccessible::LineBoundary, {"04/20/2025", 0, 10}},
      {Ask::Before, 5, QAccessible::LineBoundary, {"", 0, 0}},
      {Ask::After, 5, QAccessible::LineBoundary, {"", 10, 10}},
      {Ask::At, 4, QAccessible::NoBoundary, {"04/20/2025", 0, 10}},
      {Ask::At, 11, QAccessible::WordBoundary, {"", -1, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Query(text, c.ask, c.offset, c.type), c.piece)
        << Name(c.type) << " " << static_cast<int>(c.ask) << " offset " << c.offset;
  }
}

// Paragraphs, sentences, words and characters of the notes box, with a
// character made of two code units and one made of two characters.
TEST_F(AccessibleTextTest, TheNotesBoxAnswersByParagraphAndSentence) {
  start();
  program->notes().open();
  Form3* notes = program->notes().window();
  ASSERT_NE(notes, nullptr);
  const QString written = QStringLiteral(u"Ask the midwife. Bring the scan!\nBaby \U0001F476 cafe\u0301");
  notes->notesBox()->setPlainText(written);
  QAccessibleTextInterface* text =
      QAccessible::queryAccessibleInterface(notes->notesBox())->textInterface();
  ASSERT_NE(text, nullptr);
  const int length = static_cast<int>(written.size());
  ASSERT_EQ(text->characterCount(), length);
  const struct {
    Ask ask;
    int offset;
    QAccessible::TextBoundaryType type;
    Piece piece;
  } cases[] = {
      {Ask::At, 0, QAccessible::ParagraphBoundary, {"Ask the midwife. Bring the scan!\n", 0, 33}},
      {Ask::At, 32, QAccessible::ParagraphBoundary, {"Ask the midwife. Bring the scan!\n", 0, 33}},
      {Ask::At, 33, QAccessible::ParagraphBoundary, {QStringLiteral(u"Baby \U0001F476 cafe\u0301"), 33, length}},
      {Ask::After, 3, QAccessible::ParagraphBoundary, {QStringLiteral(u"Baby \U0001F476 cafe\u0301"), 33, length}},
      {Ask::At, 5, QAccessible::SentenceBoundary, {"Ask the midwife. ", 0, 17}},
      {Ask::After, 5, QAccessible::SentenceBoundary, {"Bring the scan!\n", 17, 33}},
      {Ask::At, 32, QAccessible::CharBoundary, {"\n", 32, 33}},
      {Ask::At, 38, QAccessible::CharBoundary, {QStringLiteral(u"\U0001F476"), 38, 40}},
      {Ask::At, 39, QAccessible::CharBoundary, {QStringLiteral(u"\U0001F476"), 38, 40}},
      {Ask::Before, length, QAccessible::CharBoundary, {QStringLiteral(u"e\u0301"), length - 2, length}},
      {Ask::At, length, QAccessible::WordBoundary, {QStringLiteral(u"cafe\u0301"), 41, length}},
      {Ask::At, 6, QAccessible::WordBoundary, {"the", 4, 7}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Query(text, c.ask, c.offset, c.type), c.piece)
        << Name(c.type) << " " << static_cast<int>(c.ask) << " offset " << c.offset;
  }
}

// Every text control of every window, every kind of piece at every offset.
TEST_F(AccessibleTextTest, EveryTextControlAnswersEveryOffset) {
  start();
  form().dueDateBox()->setText(QStringLiteral("04/20/2025"));  // shows week 37's text
  ASSERT_FALSE(form().weekText()->toPlainText().isEmpty());
  ExpectEveryTextControlSound(&form(), 2);

  program->notes().open();
  program->notes().window()->notesBox()->setPlainText(
      QStringLiteral(u"Questions:\n\nWhen to call? Kicks \U0001F476.\n  ends with spaces  "));
  ExpectEveryTextControlSound(program->notes().window(), 1);

  program->planAhead().showCalculator();
  DueDateCalculatorDialog* calculator = program->planAhead().calculator();
  ASSERT_NE(calculator, nullptr);
  calculator->periodDate->setText(QStringLiteral("09/08/2024"));
  // Five date fields and three spin boxes.
  ExpectEveryTextControlSound(calculator, 8);

  program->birthRecord().recordAction->trigger();
  QDialog* birth = Find<QDialog>(&form(), "birthDialog");
  ASSERT_NE(birth, nullptr);
  ExpectEveryTextControlSound(birth, 1);
  birth->reject();

  program->warningSigns().show();
  ExpectEveryTextControlSound(program->warningSigns().window(), 1);
}

// Every object a screen reader walks through has a role; the off-screen
// focus holder is not among them.
TEST_F(AccessibleTextTest, TheTreeHasNoRolelessObject) {
  start();
  QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(&form())};
  // Each interface is visited once; the window has some hundred objects.
  constexpr qsizetype kMost = 5000;
  for (qsizetype i = 0; i < queue.size() && i < kMost; ++i) {
    QAccessibleInterface* iface = queue.at(i);
    EXPECT_NE(iface->role(), QAccessible::NoRole) << iface->object()->objectName().toStdString();
    EXPECT_NE(iface->object(), form().focusHolder());
    for (int c = 0; c < iface->childCount(); ++c) {
      QAccessibleInterface* child = iface->child(c);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(iface->indexOfChild(child), c);
      queue.append(child);
    }
  }
  EXPECT_LT(queue.size(), kMost);
  EXPECT_GT(queue.size(), 20);
}

}  // namespace
}  // namespace tovalin::test
