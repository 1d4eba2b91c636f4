// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QPointer>

#include "duedate/due_date_calculator_dialog.hpp"
#include "shell/environment.hpp"

class QAction;
class QWidget;

namespace tovalin {

class DueDateCalculatorDialog;
class Pregnancy;
class Settings;
class WeekTexts;

// Two entries of the right-click menu: working out the due date from other
// dates, and the milestones as a calendar file.
class PlanAhead : public QObject {
  Q_OBJECT
 public:
  // `window`: the dialogs' and messages' parent.
  PlanAhead(QWidget& window, const Environment& env, Pregnancy& pregnancy, const WeekTexts& texts,
            const Settings& settings);

  // Opens "Calculate Due Date"; "Use This Date" makes its date the due date.
  void showCalculator();
  DueDateCalculatorDialog* calculator() const { return calculator_; }

  // Asks where to save and writes the milestones of the due date.
  void exportMilestones();

  QList<QAction*> actions() const { return {calculateAction, exportAction}; }

  QAction* calculateAction;
  QAction* exportAction;

 signals:
  // The calculator's date became the due date ("Use This Date").
  void dueDateTaken();

 private:
  QWidget& window_;
  const Environment& env_;
  Pregnancy& pregnancy_;
  const WeekTexts& texts_;
  const Settings& settings_;  // France's children born before, for the care path
  QPointer<DueDateCalculatorDialog> calculator_;
};

}  // namespace tovalin
