// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QPointer>

#include "shell/environment.hpp"
#include "weeks/due_date_calculator_dialog.hpp"

class QAction;
class QMenu;

namespace tovalin {

class DueDateCalculatorDialog;
class Form1;
class WeekTexts;

// The right-click menu of the due-date box and of the window: working out
// the due date from other dates, and the milestones as a calendar file.
class PlanAhead : public QObject {
  Q_OBJECT
 public:
  PlanAhead(Form1& form, const Environment& env, const WeekTexts& texts);

  // Opens "Calculate Due Date"; "Use This Date" puts its date into the box.
  void showCalculator();
  DueDateCalculatorDialog* calculator() const { return calculator_; }

  // Asks where to save and writes the milestones of the box's due date.
  void exportMilestones();

  // The entries, after the box's own editing entries when `base` is given.
  QMenu* menu(QWidget* parent, QMenu* base = nullptr) const;

  // More entries for both menus, after a separator.
  void addMenuActions(const QList<QAction*>& actions) { extra_ += actions; }

  // Opens the menu for the control that has the keyboard focus, as
  // Shift+F10 and the Menu key do; the menu that shows is returned.
  QMenu* popupForFocus();

  QAction* calculateAction;
  QAction* exportAction;

 private:
  Form1& form_;
  const Environment& env_;
  const WeekTexts& texts_;
  QPointer<DueDateCalculatorDialog> calculator_;
  QList<QAction*> extra_;

  void popup(QWidget* control, const QPoint& at);
};

}  // namespace tovalin
