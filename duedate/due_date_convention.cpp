// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/due_date_convention.hpp"

#include <QAction>
#include <QActionGroup>

#include "core/countries/country.hpp"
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
  // The packs whose conventions the two lengths are name them.
  const Country& at40 = LengthConvention(PregnancyLength::Weeks40);
  const Country& at41 = LengthConvention(PregnancyLength::Weeks41);
  weeks40Action = new QAction(QTr(at40.lengthMenu), group_);
  weeks41Action = new QAction(QTr(at41.lengthMenu), group_);
  for (QAction* a : {weeks40Action, weeks41Action}) a->setCheckable(true);
  weeks40Action->setToolTip(QTr(at40.lengthTip));
  weeks41Action->setToolTip(QTr(at41.lengthTip));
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
  return QTr(LengthConvention(length).lengthPrompt);
}

void DueDateConvention::show(PregnancyLength length) {
  (length == PregnancyLength::Weeks41 ? weeks41Action : weeks40Action)->setChecked(true);
  form_.datePrompt()->setToolTip(promptTip(length));
  pregnancy_.setLength(length);
}

}  // namespace tovalin
