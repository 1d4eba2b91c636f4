// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/accessible_text.hpp"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace tovalin {

namespace {

// A word piece starts or ends a word; the pieces between words (spaces,
// punctuation) run from the end of one word to the start of the next. Every
// break counts for characters and sentences.
bool Counts(QTextBoundaryFinder::BoundaryType type, QTextBoundaryFinder::BoundaryReasons reasons) {
  if (type != QTextBoundaryFinder::Word) return true;
  return (reasons & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

}  // namespace

TextSpan TextItemAt(const QString& text, int offset, QTextBoundaryFinder::BoundaryType type,
                    bool endTakesLast) {
  const int length = static_cast<int>(text.size());
  if (offset < 0 || offset > length) return {};
  if (offset == length) {
    if (!endTakesLast || length == 0) return {length, length};
    offset = length - 1;
  }
  QTextBoundaryFinder finder(type, text);
  if (!finder.isValid()) return {offset, offset + 1};

  // Back to the nearest break at or before the offset. Each step moves at
  // least one code unit back, so `length` steps reach the start.
  int start = 0;
  finder.setPosition(offset);
  if (finder.isAtBoundary() && Counts(type, finder.boundaryReasons())) {
    start = offset;
  } else {
    for (int step = 0; step < length; ++step) {
      const qsizetype at = finder.toPreviousBoundary();
      if (at <= 0) break;
      if (Counts(type, finder.boundaryReasons())) {
        start = static_cast<int>(at);
        break;
      }
    }
  }
  // On to the nearest break after it; each step moves at least one forward.
  int end = length;
  finder.setPosition(offset);
  for (int step = 0; step < length; ++step) {
    const qsizetype at = finder.toNextBoundary();
    if (at < 0 || at >= length) break;
    if (Counts(type, finder.boundaryReasons())) {
      end = static_cast<int>(at);
      break;
    }
  }
  return {start, end};
}

namespace {

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType type) {
  switch (type) {
    case QAccessible::WordBoundary:
      return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
      return QTextBoundaryFinder::Sentence;
    default:
      return QTextBoundaryFinder::Grapheme;
  }
}

// What every text control shares: the pieces of text at, before and after
// an offset, from the control's paragraphs and lines. No loop here; the
// bounded ones are in TextItemAt.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  using QAccessibleTextInterface::text;
  using QAccessibleWidget::text;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !readOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !readOnly();
    s.readOnly = readOnly();
    s.selectableText = true;
    return s;
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return answer(spanAt(position(offset), type), startOffset, endOffset);
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    const TextSpan at = spanAt(position(offset), type);
    if (at.start < 0) return answer(at, startOffset, endOffset);
    if (at.start == 0 || type == QAccessible::NoBoundary) {
      return answer({0, 0}, startOffset, endOffset);
    }
    return answer(spanAt(at.start - 1, type), startOffset, endOffset);
  }

  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    const TextSpan at = spanAt(position(offset), type);
    if (at.start < 0) return answer(at, startOffset, endOffset);
    const int length = characterCount();
    if (at.end >= length || type == QAccessible::NoBoundary) {
      return answer({length, length}, startOffset, endOffset);
    }
    return answer(spanAt(at.end, type), startOffset, endOffset);
  }

  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // One run without attributes over the whole text.
    const int length = characterCount();
    const bool inside = offset >= 0 && offset <= length;
    if (startOffset) *startOffset = inside ? 0 : -1;
    if (endOffset) *endOffset = inside ? length : -1;
    return {};
  }

  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }

  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, QString());
  }

  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

 protected:
  virtual bool readOnly() const = 0;
  // The paragraph that holds `offset`, with the line break that ends it;
  // at the end of the text, the last one.
  virtual TextSpan paragraphAt(int offset) const = 0;
  // Where the lines of a paragraph begin as the control shows them: the
  // first is the paragraph's start.
  virtual std::vector<int> lineStarts(TextSpan paragraph) const = 0;

  // An offset within the text, or -1 when it is outside: -1 asks for the end
  // and -2 for the caret, as assistive technology writes them.
  int clamp(int offset) const {
    const int length = characterCount();
    if (offset == -1) return length;
    if (offset == -2) return cursorPosition();
    return offset < 0 || offset > length ? -1 : offset;
  }

 private:
  int position(int offset) const { return clamp(offset); }

  TextSpan spanAt(int offset, QAccessible::TextBoundaryType type) const {
    const int length = characterCount();
    if (offset < 0 || offset > length) return {};
    switch (type) {
      case QAccessible::NoBoundary:
        return {0, length};
      case QAccessible::ParagraphBoundary:
        return paragraphAt(offset);
      case QAccessible::LineBoundary: {
        const TextSpan paragraph = paragraphAt(offset);
        const std::vector<int> starts = lineStarts(paragraph);
        const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        const int start = next == starts.begin() ? paragraph.start : *(next - 1);
        const int end = next == starts.end() ? paragraph.end : *next;
        return {start, end};
      }
      case QAccessible::CharBoundary:
      case QAccessible::WordBoundary:
      case QAccessible::SentenceBoundary: {
        const TextSpan paragraph = paragraphAt(offset);
        const TextSpan local = TextItemAt(
            text(paragraph.start, paragraph.end), offset - paragraph.start, FinderType(type),
            type != QAccessible::CharBoundary && paragraph.end == length);
        if (local.start < 0) return {};
        return {paragraph.start + local.start, paragraph.start + local.end};
      }
    }
    return {};
  }

  QString answer(TextSpan span, int* startOffset, int* endOffset) const {
    if (startOffset) *startOffset = span.start;
    if (endOffset) *endOffset = span.end;
    return span.start < 0 ? QString() : text(span.start, span.end);
  }
};

// A one-line box: a QLineEdit, or the box inside a spin box.
class LineAccessible : public TextAccessible {
 public:
  LineAccessible(QWidget* widget, QLineEdit* edit, QAccessible::Role role)
      : TextAccessible(widget, role), edit_(edit) {}

  bool isValid() const override { return TextAccessible::isValid() && edit_; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shown();
    return TextAccessible::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value && !readOnly()) {
      edit_->setText(text);
      return;
    }
    TextAccessible::setText(t, text);
  }

  QAccessible::State state() const override {
    QAccessible::State s = TextAccessible::state();
    s.passwordEdit = edit_->echoMode() != QLineEdit::Normal;
    return s;
  }

  int characterCount() const override { return static_cast<int>(shown().size()); }

  QString text(int startOffset, int endOffset) const override {
    const QString all = shown();
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
    return all.mid(startOffset, endOffset - startOffset);
  }

  int cursorPosition() const override { return edit_->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (const int at = clamp(position); at >= 0) edit_->setCursorPosition(at);
  }

  int selectionCount() const override { return edit_->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    const bool any = index == 0 && edit_->hasSelectedText();
    *startOffset = any ? edit_->selectionStart() : 0;
    *endOffset = any ? edit_->selectionEnd() : 0;
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    const int start = clamp(startOffset), end = clamp(endOffset);
    if (index != 0 || start < 0 || end < 0) return;
    edit_->setSelection(start, end - start);
  }
  void removeSelection(int index) override {
    if (index == 0) edit_->deselect();
  }

  QRect characterRect(int offset) const override {
    const QString all = shown();
    if (offset < 0 || offset >= all.size()) return {};
    // Where the shown text lies in the box: after the frame and margins, at
    // the box's alignment.
    const QFontMetrics metrics(edit_->font());
    const QRect inside = edit_->contentsRect().marginsRemoved(edit_->textMargins());
    const int whole = metrics.horizontalAdvance(all);
    int left = inside.left();
    if (edit_->alignment() & Qt::AlignHCenter) left += (inside.width() - whole) / 2;
    if (edit_->alignment() & Qt::AlignRight) left = inside.right() - whole;
    const int x = left + metrics.horizontalAdvance(all.left(offset));
    const int width = metrics.horizontalAdvance(all.mid(offset, 1));
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    return QRect(edit_->mapToGlobal(QPoint(x, top)), QSize(width, metrics.height()));
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = edit_->mapFromGlobal(point);
    if (!edit_->rect().contains(local)) return -1;
    return edit_->cursorPositionAt(local);
  }

  void scrollToSubstring(int, int) override {}  // one line: the box follows its caret

  void replaceText(int startOffset, int endOffset, const QString& text) override {
    const int start = clamp(startOffset), end = clamp(endOffset);
    if (readOnly() || start < 0 || end < start) return;
    // As typing would: the box's length limit and its change notices apply.
    edit_->setSelection(start, end - start);
    edit_->insert(text);
  }

 protected:
  bool readOnly() const override { return edit_->isReadOnly(); }
  TextSpan paragraphAt(int) const override { return {0, characterCount()}; }
  std::vector<int> lineStarts(TextSpan) const override { return {0}; }

  // What the box shows: its text, or for a password the marks in its place.
  QString shown() const {
    return edit_->echoMode() == QLineEdit::Normal ? edit_->text() : edit_->displayText();
  }

  QLineEdit* edit() const { return edit_; }

 private:
  QPointer<QLineEdit> edit_;
};

// A spin box: its number as a value, its box as text.
class SpinBoxAccessible : public LineAccessible, public QAccessibleValueInterface {
 public:
  SpinBoxAccessible(QAbstractSpinBox* box, QLineEdit* edit)
      : LineAccessible(box, edit, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && (spin() || doubleSpin())) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return LineAccessible::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return box()->text();
    return LineAccessible::text(t);
  }

  QVariant currentValue() const override {
    return spin() ? QVariant(spin()->value()) : QVariant(doubleSpin()->value());
  }
  void setCurrentValue(const QVariant& value) override {
    if (spin()) spin()->setValue(value.toInt());
    if (doubleSpin()) doubleSpin()->setValue(value.toDouble());
  }
  QVariant maximumValue() const override {
    return spin() ? QVariant(spin()->maximum()) : QVariant(doubleSpin()->maximum());
  }
  QVariant minimumValue() const override {
    return spin() ? QVariant(spin()->minimum()) : QVariant(doubleSpin()->minimum());
  }
  QVariant minimumStepSize() const override {
    return spin() ? QVariant(spin()->singleStep()) : QVariant(doubleSpin()->singleStep());
  }

  QStringList actionNames() const override {
    return QStringList{increaseAction(), decreaseAction()} + LineAccessible::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == increaseAction()) {
      box()->stepUp();
    } else if (name == decreaseAction()) {
      box()->stepDown();
    } else {
      LineAccessible::doAction(name);
    }
  }

 protected:
  bool readOnly() const override { return box()->isReadOnly(); }

 private:
  QAbstractSpinBox* box() const { return static_cast<QAbstractSpinBox*>(widget()); }
  QSpinBox* spin() const { return qobject_cast<QSpinBox*>(widget()); }
  QDoubleSpinBox* doubleSpin() const { return qobject_cast<QDoubleSpinBox*>(widget()); }
};

// A box of paragraphs: QPlainTextEdit, QTextEdit and QTextBrowser.
class DocumentAccessible : public TextAccessible {
 public:
  explicit DocumentAccessible(QAbstractScrollArea* area)
      : TextAccessible(area, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return text(0, characterCount());
    return TextAccessible::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = TextAccessible::state();
    s.multiLine = true;
    return s;
  }

  int characterCount() const override {
    // The document ends in a paragraph mark of its own that holds no text.
    return std::max(0, document()->characterCount() - 1);
  }

  QString text(int startOffset, int endOffset) const override {
    const int length = characterCount();
    if (startOffset < 0 || endOffset < startOffset || startOffset > length) return {};
    QTextCursor cursor(document());
    cursor.setPosition(startOffset);
    cursor.setPosition(std::min(endOffset, length), QTextCursor::KeepAnchor);
    // Paragraph and line marks read as the line breaks they are; each is
    // one code unit, so the offsets stay.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
  }

  int cursorPosition() const override { return textCursor().position(); }
  void setCursorPosition(int position) override {
    const int at = clamp(position);
    if (at < 0) return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(at);
    setTextCursor(cursor);
  }

  int selectionCount() const override { return textCursor().hasSelection() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    const QTextCursor cursor = textCursor();
    const bool any = index == 0 && cursor.hasSelection();
    *startOffset = any ? cursor.selectionStart() : 0;
    *endOffset = any ? cursor.selectionEnd() : 0;
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    const int start = clamp(startOffset), end = clamp(endOffset);
    if (index != 0 || start < 0 || end < 0) return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
  }
  void removeSelection(int index) override {
    if (index != 0) return;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
  }

  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    QTextCursor cursor(document());
    cursor.setPosition(offset);
    const QRect caret = cursorRect(cursor);
    const QFontMetrics metrics(cursor.charFormat().font());
    const int width = metrics.horizontalAdvance(text(offset, offset + 1));
    return QRect(area()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = area()->viewport()->mapFromGlobal(point);
    if (!area()->viewport()->rect().contains(local)) return -1;
    return cursorForPosition(local).position();
  }

  void scrollToSubstring(int startIndex, int endIndex) override {
    const int start = clamp(startIndex), end = clamp(endIndex);
    if (start < 0 || end < 0) return;
    // Scrolled as the caret would scroll it; the caret stays where it was.
    const QTextCursor kept = textCursor();
    QTextCursor cursor(document());
    for (const int at : {end, start}) {
      cursor.setPosition(at);
      setTextCursor(cursor);
      ensureCursorVisible();
    }
    setTextCursor(kept);
  }

  void replaceText(int startOffset, int endOffset, const QString& text) override {
    const int start = clamp(startOffset), end = clamp(endOffset);
    if (readOnly() || start < 0 || end < start) return;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text);
  }

 protected:
  bool readOnly() const override {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget())) return plain->isReadOnly();
    return static_cast<QTextEdit*>(widget())->isReadOnly();
  }

  TextSpan paragraphAt(int offset) const override {
    const int length = characterCount();
    QTextBlock block = document()->findBlock(offset);
    if (!block.isValid()) block = document()->lastBlock();
    return {block.position(), std::min(block.position() + block.length(), length)};
  }

  std::vector<int> lineStarts(TextSpan paragraph) const override {
    std::vector<int> starts{paragraph.start};
    const QTextBlock block = document()->findBlock(paragraph.start);
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    // A paragraph not laid out yet (far out of sight) counts as one line.
    const int lines = layout ? layout->lineCount() : 0;
    for (int i = 1; i < lines; ++i) {
      const int start = block.position() + layout->lineAt(i).textStart();
      if (start > starts.back() && start < paragraph.end) starts.push_back(start);
    }
    return starts;
  }

 private:
  QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }
  QPlainTextEdit* plain() const { return qobject_cast<QPlainTextEdit*>(widget()); }
  QTextEdit* rich() const { return qobject_cast<QTextEdit*>(widget()); }

  QTextDocument* document() const { return plain() ? plain()->document() : rich()->document(); }
  QTextCursor textCursor() const { return plain() ? plain()->textCursor() : rich()->textCursor(); }
  void setTextCursor(const QTextCursor& cursor) {
    plain() ? plain()->setTextCursor(cursor) : rich()->setTextCursor(cursor);
  }
  void ensureCursorVisible() {
    plain() ? plain()->ensureCursorVisible() : rich()->ensureCursorVisible();
  }
  QRect cursorRect(const QTextCursor& cursor) const {
    return plain() ? plain()->cursorRect(cursor) : rich()->cursorRect(cursor);
  }
  QTextCursor cursorForPosition(const QPoint& at) const {
    return plain() ? plain()->cursorForPosition(at) : rich()->cursorForPosition(at);
  }
};

}  // namespace

QAccessibleInterface* SafeTextAccessible(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (auto* box = qobject_cast<QAbstractSpinBox*>(object)) {
    auto* edit = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return edit ? new SpinBoxAccessible(box, edit) : nullptr;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    // The box inside a spin box is read through the spin box, as Qt does.
    if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) return nullptr;
    return new LineAccessible(edit, edit, QAccessible::EditableText);
  }
  if (qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object)) {
    return new DocumentAccessible(static_cast<QAbstractScrollArea*>(object));
  }
  return nullptr;
}

bool IsSafeTextAccessible(QAccessibleInterface* iface) {
  return dynamic_cast<TextAccessible*>(iface) != nullptr;
}

}  // namespace tovalin
