// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "notes/form3.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "core/text_file.hpp"
#include "shell/controls.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// Marks a paragraph of the box that continues the line before it: a piece
// of a long line, not a line of its own.
constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

bool ContinuesLine(const QTextBlock& block) {
  return block.blockFormat().boolProperty(kContinuesLine);
}

// Where to cut `line` after `from` for a piece of about `length`: after a
// space near the end when there is one, never inside a character's
// surrogate pair.
qsizetype PieceEnd(const QString& line, qsizetype from, qsizetype length) {
  qsizetype end = from + length;
  if (end >= line.size()) return line.size();
  for (qsizetype at = end; at > end - length / 8; --at) {
    if (line[at - 1] == QLatin1Char(' ')) return at;
  }
  if (line[end - 1].isHighSurrogate()) --end;
  return end;
}

// The notes box. A line break the user types or pastes is a line of its
// own, never a piece of the line it was made in: the paragraph after it
// starts without the mark (a new paragraph would copy it).
class NotesBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
      QTextCursor cursor = textCursor();
      cursor.beginEditBlock();
      cursor.removeSelectedText();
      cursor.insertBlock(QTextBlockFormat());
      cursor.endEditBlock();
      setTextCursor(cursor);
      ensureCursorVisible();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText() || isReadOnly()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    bool first = true;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      if (!first) cursor.insertBlock(QTextBlockFormat());
      first = false;
      cursor.insertText(line);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
  }
};

}  // namespace

Form3::Form3(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QTr("Tovalin (My Notes)"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  // As laid out at the usual desktop font, larger with a larger one; the
  // user may resize it, down to about a third of its size.
  const double scale = DesktopFontScale();
  resize(Scaled(QRect(0, 0, kClientWidth, kClientHeight), scale).size());
  setMinimumSize(kClientWidth / 2, kClientHeight / 3);
  RepaintWhenExposed(*this);
  move(Px(4545), Px(3555));

  Text1 = new NotesBox(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(TwipsRect(0, 0, 4755, 5055));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text1->setFont(DesignFont(12 * scale, false));
  Text1->setTabChangesFocus(false);
  Text1->setAccessibleName(QTr("My notes"));
  // The box is white in every theme, so its text is black in every theme
  // too (a dark theme's light text would not read on it).
  QPalette palette = Text1->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::PlaceholderText, Qt::darkGray);
  Text1->setPalette(palette);
  // A hint, not text: what the user types is never glued to it, and an
  // empty box saves nothing of it.
  Text1->setPlaceholderText(QString::fromStdString(CrLfToLf(initialText().toStdString())));
}

void Form3::fill(const QString& text) {
  // The lines cut into pieces, each piece a paragraph; which paragraphs
  // continue a line is marked once the box holds them all.
  QString pieces;
  pieces.reserve(text.size() + text.size() / kPieceLength + 1);
  std::vector<int> continuing;  // paragraph numbers
  int paragraph = 0;
  bool firstLine = true;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!firstLine) {
      pieces += QLatin1Char('\n');
      ++paragraph;
    }
    firstLine = false;
    qsizetype from = 0;
    do {
      const qsizetype end = PieceEnd(line, from, kPieceLength);
      if (from > 0) {
        pieces += QLatin1Char('\n');
        continuing.push_back(++paragraph);
      }
      pieces += QStringView(line).mid(from, end - from);
      from = end;
    } while (from < line.size());
  }
  Text1->setPlainText(pieces);
  if (!continuing.empty()) {
    QTextDocument& document = *Text1->document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextBlockFormat piece;
    piece.setProperty(kContinuesLine, true);
    for (const int number : continuing) {
      cursor.setPosition(document.findBlockByNumber(number).position());
      cursor.mergeBlockFormat(piece);
    }
    cursor.endEditBlock();
    document.clearUndoRedoStacks();
  }
}

QString Form3::initialText() {
  // The catalogue holds plain line ends; the notes box keeps CR LF.
  return QTr("Use this area to keep notes about your \n"
             "pregnancy or for a list of questions you \n"
             "have for your doctor or anything else you want to keep notes about.\n")
      .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString Form3::notesText() const {
  // Each paragraph's raw text keeps every character as typed (toPlainText()
  // would turn no-break spaces into spaces); the pieces of a long line are
  // joined, and line breaks are written as CR LF.
  QString text;
  for (QTextBlock block = Text1->document()->begin(); block.isValid(); block = block.next()) {
    if (block != Text1->document()->begin() && !ContinuesLine(block)) text += QLatin1Char('\n');
    text += block.text();
  }
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return QString::fromStdString(LfToCrLf(text.toStdString()));
}

void Form3::setNotesText(const QString& text) {
  fill(QString::fromStdString(CrLfToLf(text.toStdString())));
  Text1->document()->setModified(true);
}

void Form3::showSavedNotes(const QString& text) {
  fill(QString::fromStdString(CrLfToLf(text.toStdString())));
  markSaved();
}

bool Form3::edited() const { return Text1->document()->isModified(); }

void Form3::markSaved() { Text1->document()->setModified(false); }

void Form3::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The box keeps its place: the window's width less the layout's margin on
  // the right, and a pixel past its bottom.
  constexpr int kRightMargin = kClientWidth - Px(4755);
  constexpr int kBelow = Px(5055) - kClientHeight;
  Text1->setGeometry(0, 0, width() - kRightMargin, height() + kBelow);
}

void Form3::closeEvent(QCloseEvent* event) {
  if (canClose && !canClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tovalin
