// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/due_date_entry.hpp"

#include <QDate>
#include <QLineEdit>
#include <chrono>

#include "countdown/focus_release.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/progress_bar.hpp"
#include "shell/translate.hpp"
#include "weeks/week_selection.hpp"

namespace tovalin {

DueDateEntry::DueDateEntry(Form1& form, const Environment& env, FocusRelease& release,
                           WeekSelection& weeks)
    : QObject(&form), form_(form), env_(env), release_(release), weeks_(weeks) {
  connect(form_.Text1, &QLineEdit::textChanged, this, &DueDateEntry::onTextChanged);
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

void DueDateEntry::onTextChanged() {
  if (form_.Text1->text() == creditWord()) {
    env_.dialogs->information(&form_, QStringLiteral("Tovalin"), creditText());
    // Clearing the box runs this reaction again, whole, for the empty box.
    form_.Text1->setText(QString());
  }

  const bool empty = form_.Text1->text().isEmpty();
  form_.ProgressBar1->setVisible(!empty);
  form_.Label14->setVisible(!empty);
  form_.Label15->setVisible(empty);

  release_.restart();
  const Reading reading = ReadNow(env_, form_.Text1->text());
  const QString read = reading.due ? inWords(DateOf(*reading.due)) : QString();
  if (form_.Text1->toolTip() != read) form_.Text1->setToolTip(read);
  weeks_.selectCurrentWeek(reading);
}

QString DueDateEntry::inWords(LocalDate date, const QLocale& locale) {
  const std::chrono::year_month_day ymd{date};
  const QDate qdate(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                    static_cast<int>(unsigned(ymd.day())));
  return locale.toString(qdate, QLocale::LongFormat);
}

}  // namespace tovalin
