// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/due_date_entry.hpp"

#include <QLineEdit>
#include <QToolTip>
#include <utility>

#include "duedate/focus_release.hpp"
#include "shell/controls.hpp"
#include "shell/dates.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {
// How long the date in words stays beside the box after the focus left it.
constexpr int kWordsShownMs = 6000;
}  // namespace

DueDateEntry::DueDateEntry(Form1& form, const Environment& env, Pregnancy& pregnancy,
                           FocusRelease& release)
    : QObject(&form), form_(form), env_(env), pregnancy_(pregnancy), release_(release) {
  form_.datePrompt()->setCaption(prompt());
  form_.dueDateBox()->setAccessibleDescription(typeAs());
  connect(form_.dueDateBox(), &QLineEdit::textChanged, this, &DueDateEntry::onTextChanged);
  connect(form_.dueDateBox(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  connect(&pregnancy_, &Pregnancy::changed, this, &DueDateEntry::onPregnancyChanged);
  connect(&release_, &FocusRelease::released, this, &DueDateEntry::onReleased);
  // Tab, a click elsewhere or Enter: the date in words shows at once, once
  // the focus has moved (a tooltip shown before would close with the move).
  connect(form_.dueDateBox(), &QLineEdit::editingFinished, this, &DueDateEntry::onReleased,
          Qt::QueuedConnection);
}

QString DueDateEntry::prompt() const {
  return QTr("Enter Baby Due Date as %1").arg(DateForm(env_.dates));
}

QString DueDateEntry::typeAs() const {
  return QTr("Type the due date as %1").arg(DateForm(env_.dates));
}

const QString& DueDateEntry::creditWord() {
  static const QString word = QStringLiteral("lutrafesk");
  return word;
}

QString DueDateEntry::creditText() {
  return QTr(
      "Tovalin was made with care by its developers, for every family "
      "counting the days until their baby arrives.");
}

void DueDateEntry::focusIfEmpty() {
  if (pregnancy_.text().isEmpty()) form_.dueDateBox()->setFocus();
}

void DueDateEntry::focusBox() { form_.dueDateBox()->setFocus(Qt::OtherFocusReason); }

void DueDateEntry::onPregnancyChanged() {
  // Set elsewhere: shown in the box as if typed, so the box's own handling
  // runs.
  if (form_.dueDateBox()->text() != pregnancy_.text()) {
    form_.dueDateBox()->setText(pregnancy_.text());
  }
}

void DueDateEntry::onTextChanged(const QString& text) {
  pregnancy_.setText(text);
  if (text == creditWord()) {
    env_.dialogs->information(&form_, QStringLiteral("Tovalin"), creditText());
    // Clearing the box runs this reaction again, whole, for the empty box.
    form_.dueDateBox()->setText(QString());
  }

  // The countdown's bar takes the prompt's place.
  form_.datePrompt()->setVisible(pregnancy_.text().isEmpty());

  release_.restart();
  const auto& due = pregnancy_.due();
  const QString read = due ? inWords(DateOf(*due)) : QString();
  if (form_.dueDateBox()->toolTip() != read) form_.dueDateBox()->setToolTip(read);
  const QString description = due ? read + QStringLiteral(". ") + typeAs() : typeAs();
  if (form_.dueDateBox()->accessibleDescription() != description) {
    form_.dueDateBox()->setAccessibleDescription(description);
  }
}

void DueDateEntry::onReleased() {
  // The month-first order is the one the box always read: it says nothing
  // new there.
  if (!std::exchange(typed_, false)) return;
  if (env_.dates.order == DateOrder::MonthFirst || !pregnancy_.due()) return;
  // A text that reads two ways, or only month first in a region that writes
  // the day or the year first: the date it counts to, in words.
  const std::string text = pregnancy_.text().toStdString();
  if (!OtherReading(text, env_.dates.order) && !ReadOnlyMonthFirst(text, env_.dates.order)) return;
  QLineEdit* box = form_.dueDateBox();
  QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box, QRect(),
                     kWordsShownMs);
}

QString DueDateEntry::inWords(LocalDate date, const QLocale& locale) {
  return DateInWords(date, locale);
}

}  // namespace tovalin
