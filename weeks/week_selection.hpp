// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>

#include "core/pregnancy_length.hpp"
#include "core/snapshot.hpp"
#include "shell/environment.hpp"

namespace tovalin {

class Form1;
class Pregnancy;
class WeekTexts;

// The week list: choosing a week shows its text; the program selects the
// current week by itself. While there is neither a due date nor a week's
// text, as on a first start, a link in the empty text offers the due-date
// calculator.
class WeekSelection : public QObject {
  Q_OBJECT
 public:
  WeekSelection(Form1& form, const Environment& env, const WeekTexts& texts,
                const Pregnancy& pregnancy);

  // Selects the current week of the snapshot and shows its text; after the
  // due date's week (40, or 41 where the due date is at 41 weeks) the time
  // past the due date and its text. Leaves both alone when it gives no week
  // from 1 on. After the birth selects none and shows a text for the weeks
  // after it.
  void selectCurrentWeek(const Snapshot& snapshot);

  // The text box's text after the birth.
  static QString afterBirthText(const Snapshot& snapshot);

  // Once a tick: when a new week has begun and the list still shows the week
  // that was current, moves on to the new week and its text. A week chosen
  // by hand stays until the window is next activated. The list's tooltip
  // says how far the pregnancy is.
  void follow(const Snapshot& snapshot);

 signals:
  // A week was chosen, by the user or the program (0: none).
  void weekShown(int week);
  // The link in the empty text was clicked: the calculator is wanted.
  void calculatorAsked();

 private:
  void offerCalculator();
  void onSelection();
  void showWeek(int week);
  // Lists the weeks up to the due date's, then the time past it.
  void fitList(PregnancyLength length);

  Form1& form_;
  const Environment& env_;
  const WeekTexts& texts_;
  const Pregnancy& pregnancy_;
  int current_ = 0;  // the current week the program last saw; 0 before any
  int dueWeek_ = 0;  // the due date's week the list holds
  QString gestation_;
};

}  // namespace tovalin
