// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QLocale>
#include <QObject>

#include "core/calendar.hpp"
#include "shell/environment.hpp"

namespace tovalin {

class Form1;
class FocusRelease;
class WeekSelection;

// The reaction to every change of the due-date box: the hidden credit word,
// the prompt or the progress display, the focus release's period and the
// current week.
class DueDateEntry : public QObject {
  Q_OBJECT
 public:
  DueDateEntry(Form1& form, const Environment& env, FocusRelease& release, WeekSelection& weeks);

  void onTextChanged();

  static const QString& creditWord();
  static QString creditText();

  // A date in words in the user's language ("Sunday, June 15, 2025",
  // "Sonntag, 15. Juni 2025"): the box's tooltip shows the date it read,
  // so that 06/07 and 07/06 cannot be confused unseen.
  static QString inWords(LocalDate date, const QLocale& locale = QLocale());

 private:
  Form1& form_;
  const Environment& env_;
  FocusRelease& release_;
  WeekSelection& weeks_;
};

}  // namespace tovalin
