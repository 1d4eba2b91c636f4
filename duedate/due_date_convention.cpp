// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/due_date_convention.hpp"

#include <QAction>
#include <QActionGroup>

#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/translate.hpp"

namespace tovalin {

DueDateConvention::DueDateConvention(Form1& form, const Environment& env, Pregnancy& pregnancy,
                                     Settings& settings)
    : QObject(&form),
      form_(form),
      env_(env),
      pregnancy_(pregnancy),
      settings_(settings),
      group_(new QActionGroup(this)) {
  weeks40Action = new QAction(QTr("Due Date at 40 Weeks"), group_);
  weeks41Action = new QAction(QTr("Due Date at 41 Weeks (France)"), group_);
  for (QAction* a : {weeks40Action, weeks41Action}) a->setCheckable(true);
  weeks40Action->setToolTip(
      QTr("The due date falls 40 weeks (280 days) after the first day of the last period, as "
          "in most countries."));
  weeks41Action->setToolTip(
      QTr("The due date falls 41 weeks (287 days) after the first day of the last period, as "
          "French maternity units count it (41 SA)."));
  group_->setExclusive(true);
  connect(weeks40Action, &QAction::triggered, this, [this] { choose(PregnancyLength::Weeks40); });
  connect(weeks41Action, &QAction::triggered, this, [this] { choose(PregnancyLength::Weeks41); });
  show(settings_.pregnancyLength().value_or(env.regionLength));
}

void DueDateConvention::choose(PregnancyLength length) {
  show(length);
  if (settings_.setPregnancyLength(length)) {
    told_.forget();
    return;
  }
  told_.warn(*env_.dialogs, &form_,
             QTr("Tovalin cannot save its settings to\n%1.\n\nThe choice holds until "
                 "Tovalin ends. Check that the folder exists and that you may write to it.")
                 .arg(PathText(settings_.file())));
}

QString DueDateConvention::promptTip(PregnancyLength length) {
  return length == PregnancyLength::Weeks41
             ? QTr("Due date at 41 weeks, as in France: 287 days after the first day of the "
                   "last period. The right-click menu changes it.")
             : QTr("Due date at 40 weeks: 280 days after the first day of the last period. "
                   "The right-click menu changes it.");
}

void DueDateConvention::show(PregnancyLength length) {
  (length == PregnancyLength::Weeks41 ? weeks41Action : weeks40Action)->setChecked(true);
  form_.datePrompt()->setToolTip(promptTip(length));
  pregnancy_.setLength(length);
}

}  // namespace tovalin
