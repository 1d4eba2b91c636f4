// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/week_selection.hpp"

#include <QComboBox>
#include <QPlainTextEdit>

#include "core/pregnancy_week.hpp"
#include "shell/form1.hpp"
#include "shell/week_texts.hpp"

namespace tovalin {

WeekSelection::WeekSelection(Form1& form, const Environment& env, const WeekTexts& texts)
    : QObject(&form), form_(form), env_(env), texts_(texts) {
  connect(form_.weekList(), &QComboBox::currentIndexChanged, this, &WeekSelection::onSelection);
}

void WeekSelection::showWeek(int week) {
  form_.weekText()->setPlainText(WeekTexts::forDisplay(texts_.text(week)));
}

void WeekSelection::onSelection() {
  // The list holds "Week 1" ... "Week 40" in order: the item's place is its
  // week; nothing selected gives 0.
  const int week = form_.weekList()->currentIndex() + 1;
  if (week != 0) showWeek(week);
  emit weekShown(week);
}

void WeekSelection::follow(const Snapshot& snapshot) {
  if (const QString gestation = QString::fromStdString(GestationSummary(snapshot));
      gestation != gestation_) {
    gestation_ = gestation;
    form_.weekList()->setToolTip(gestation);
  }
  const auto& week = snapshot.week;
  if (!week || *week == current_) return;
  const bool showsTheWeekThatWasCurrent =
      current_ != 0 && form_.weekList()->currentIndex() + 1 == current_;
  current_ = *week;
  if (showsTheWeekThatWasCurrent) selectCurrentWeek(snapshot);
}

void WeekSelection::selectCurrentWeek(const Snapshot& snapshot) {
  const auto& week = snapshot.week;
  if (!week) return;
  current_ = *week;
  QComboBox* list = form_.weekList();
  const int index = list->findText(QString::fromStdString(WeekKey(*week, env_.separators)),
                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  if (list->currentIndex() != index) {
    list->setCurrentIndex(index);  // the selection shows the week's text
  } else {
    showWeek(*week);
  }
}

}  // namespace tovalin
