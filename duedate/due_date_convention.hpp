// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>

#include "core/pregnancy_length.hpp"
#include "shell/environment.hpp"
#include "shell/settings.hpp"

class QAction;
class QActionGroup;

namespace tovalin {

class Form1;
class Pregnancy;

// Which week the due date falls at: two entries of the right-click menu,
// "Due Date at 40 Weeks" and "Due Date at 41 Weeks (France)", one of them
// checked. Until the user picks one, the region decides (41 in France); a
// pick is kept in the settings and holds from then on. The entry prompt's
// tooltip says which one is in use.
class DueDateConvention : public QObject {
  Q_OBJECT
 public:
  // Until the user chooses, the environment's region decides. `settings`:
  // the program's one settings object, where the choice is kept.
  DueDateConvention(Form1& form, const Environment& env, Pregnancy& pregnancy, Settings& settings);

  QList<QAction*> actions() const { return {weeks40Action, weeks41Action}; }

  // What the user picks from the menu: used from now on and saved.
  void choose(PregnancyLength length);

  QAction* weeks40Action;
  QAction* weeks41Action;

  // The prompt's tooltip for a length.
  static QString promptTip(PregnancyLength length);

 private:
  void show(PregnancyLength length);

  Form1& form_;
  const Environment& env_;
  Pregnancy& pregnancy_;
  Settings& settings_;
  QActionGroup* group_;
  WarnOnce told_;
};

}  // namespace tovalin
