// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>

#include "core/snapshot.hpp"
#include "core/tick.hpp"
#include "shell/environment.hpp"

namespace tovalin {

class Form1;
class Pregnancy;

// The countdown's display: the time left and passed, the progress bar and
// its caption, the birth's line, and the window's title, for one snapshot.
// The bar shows while the pregnancy has a due date's text.
class Countdown : public QObject {
  Q_OBJECT
 public:
  Countdown(Form1& form, const Environment& env, const Pregnancy& pregnancy);

  // Shows one moment as the snapshot gives it.
  void show(const Snapshot& snapshot);

  // Names the countdown summary (where the focus rests) for a screen
  // reader: the days to go and the week.
  void nameSummary(const Snapshot& snapshot);

  // The title: the days left while minimised, "Tovalin" otherwise.
  void applyTitle(const Snapshot& snapshot);

  // Gives the keyboard focus to the countdown summary, where it rests when
  // it leaves the boxes.
  void holdFocus();

 private:
  void showProgressIfDue();

  Form1& form_;
  const Environment& env_;
  const Pregnancy& pregnancy_;
  QString gestation_;
  bool born_ = false;  // the window shows the baby's age
  // The baby's age in the groups and the birth in the bar's place; undone
  // when the birth is taken back.
  void showBorn(const Snapshot& snapshot);
  void leaveBorn();
  // The twelve values in the two groups' labels.
  void showValues(const TickTexts& texts);
};

}  // namespace tovalin
