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
class Pregnancy;

// The due-date box: what is typed becomes the pregnancy's due date, read in
// the order of the user's region, and a due date set elsewhere (restored,
// worked out) shows in the box in that order. The prompt names the order.
// Every change of the box's text also handles the hidden credit word, shows
// or hides the prompt, restarts the focus release's period
// and puts the date it read in words into the box's tooltip and accessible
// description. Where the region writes the day first, a date that the other
// order reads as another day is shown in words beside the box as soon as
// the focus leaves it: 10.05.2027 is never taken for 5 October unseen.
class DueDateEntry : public QObject {
  Q_OBJECT
 public:
  DueDateEntry(Form1& form, const Environment& env, Pregnancy& pregnancy, FocusRelease& release);

  // Gives the box the keyboard focus when it is empty, so a date can be
  // typed at once.
  void focusIfEmpty();

  // Gives the box the keyboard focus, so that a screen reader says the date
  // in it.
  void focusBox();

  static const QString& creditWord();
  static QString creditText();

  // A date in words in the user's language ("Sunday, June 15, 2025",
  // "Sonntag, 15. Juni 2025"): the box's tooltip shows the date it read,
  // so that 06/07 and 07/06 cannot be confused unseen.
  static QString inWords(LocalDate date, const QLocale& locale = QLocale());

  // The prompt: "Enter Baby Due Date as MM/DD/YYYY", in the region's order.
  QString prompt() const;
  // The box's accessible description: "Type the due date as MM/DD/YYYY".
  QString typeAs() const;

 private:
  void onTextChanged(const QString& text);
  void onPregnancyChanged();
  void onReleased();

  Form1& form_;
  const Environment& env_;
  Pregnancy& pregnancy_;
  FocusRelease& release_;
  // The user typed in the box since the date was last said in words: a date
  // restored from the file, or set by the calculator, is not said again.
  bool typed_ = false;
};

}  // namespace tovalin
