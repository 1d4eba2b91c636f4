// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/week_selection.hpp"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "core/birth.hpp"
#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/translate.hpp"
#include "shell/week_texts.hpp"

namespace tovalin {

WeekSelection::WeekSelection(Form1& form, const Environment& env, const WeekTexts& texts,
                             const Pregnancy& pregnancy)
    : QObject(&form), form_(form), env_(env), texts_(texts), pregnancy_(pregnancy) {
  fitList(PregnancyLength::Weeks40);
  connect(form_.weekList(), &QComboBox::currentIndexChanged, this, &WeekSelection::onSelection);
  connect(form_.calculateLink(), &Label::clicked, this, &WeekSelection::calculatorAsked);
  connect(form_.weekText(), &QPlainTextEdit::textChanged, this, &WeekSelection::offerCalculator);
  connect(&pregnancy_, &Pregnancy::changed, this, &WeekSelection::offerCalculator);
  offerCalculator();
}

void WeekSelection::offerCalculator() {
  // While there is neither a due date nor a week's text, as on a first
  // start, the empty text offers the calculator.
  form_.calculateLink()->setVisible(pregnancy_.text().isEmpty() &&
                                    form_.weekText()->document()->isEmpty());
}

void WeekSelection::fitList(PregnancyLength length) {
  const int due = DueWeek(length);
  if (due == dueWeek_) return;
  QComboBox* list = form_.weekList();
  const int shown = list->currentIndex() + 1;
  const QSignalBlocker quiet(list);
  while (list->count() > kLastListedWeek) list->removeItem(list->count() - 1);
  for (int week = kLastListedWeek + 1; week <= due; ++week) {
    list->addItem(QString::fromStdString(WeekKey(week, env_.separators)));
  }
  list->addItem(QTr("Past the Due Date"));
  dueWeek_ = due;
  // A week that is still listed stays selected; the time past the due date
  // stays selected as such.
  if (shown > kLastListedWeek) list->setCurrentIndex(std::min(shown - 1, due));
}

void WeekSelection::showWeek(int week) {
  const QString& text = week > dueWeek_ ? texts_.pastDue() : texts_.text(week);
  form_.weekText()->setPlainText(WeekTexts::forDisplay(text));
}

void WeekSelection::onSelection() {
  // The list holds "Week 1" up to the due date's week in order, then the
  // time past the due date: the item's place is its week, the last item
  // stands for every week after the due date's; nothing selected gives 0.
  const int week = form_.weekList()->currentIndex() + 1;
  if (week != 0) showWeek(week);
  // The baby's heart goes on at its pace of the last weeks.
  emit weekShown(std::min(week, kLastListedWeek));
}

QString WeekSelection::afterBirthText(const Snapshot& snapshot) {
  const GestationalAge& at = *snapshot.bornAt;
  QString text = QTr("Your baby is here, born at %1 and %2.")
                     .arg(QString::fromStdString(Fill(TrN("%1 week", "%1 weeks", at.weeks),
                                                      {std::to_string(at.weeks)})),
                          QString::fromStdString(
                              Fill(TrN("%1 day", "%1 days", at.days), {std::to_string(at.days)})));
  text += QStringLiteral("\n\n");
  text +=
      QTr("Tovalin now counts your baby's age: the first group shows it from the moment of "
          "birth, in completed days, weeks and months.");
  text += QLatin1Char(' ');
  text += snapshot.preterm()
              ? QTr("Your baby came before 37 weeks, so the second group shows the corrected age: "
                    "the age counted from the due date. Doctors use it to follow the growth and "
                    "development of a baby born early until about two years of age.")
              : QTr("The second group shows the time since the due date.");
  text += QStringLiteral("\n\n");
  text +=
      QTr("In the weeks after the birth, some signs in you or in your baby need a midwife or "
          "doctor straight away, and some the emergency number. When to Get Help (F1) lists "
          "them. If something feels wrong, call, even if it is not on the list.");
  text += QStringLiteral("\n\n");
  text += QTr("The weeks of the pregnancy stay in the list above to read back.");
  return text;
}

void WeekSelection::follow(const Snapshot& snapshot) {
  const QString gestation =
      snapshot.phase == Phase::Born
          ? QString::fromStdString(BornLine(*snapshot.born, *snapshot.bornAt, env_.dates))
          : QString::fromStdString(GestationSummary(snapshot));
  if (gestation != gestation_) {
    gestation_ = gestation;
    form_.weekList()->setToolTip(gestation);
  }
  // After the birth the list stays where the user leaves it.
  if (snapshot.phase == Phase::Born) return;
  fitList(snapshot.length);
  const auto& week = snapshot.week;
  if (!week || *week == current_) return;
  const int shown = form_.weekList()->currentIndex() + 1;
  const bool showsTheWeekThatWasCurrent =
      current_ != 0 && (shown == current_ || (shown > dueWeek_ && current_ > dueWeek_));
  current_ = *week;
  if (showsTheWeekThatWasCurrent) selectCurrentWeek(snapshot);
}

void WeekSelection::selectCurrentWeek(const Snapshot& snapshot) {
  if (snapshot.phase == Phase::Born) {
    // No week is current any more: none is selected, and the text box tells
    // of the birth.
    current_ = 0;
    form_.weekList()->setCurrentIndex(-1);
    form_.weekText()->setPlainText(afterBirthText(snapshot));
    return;
  }
  const auto& week = snapshot.week;
  if (!week) return;
  fitList(snapshot.length);
  current_ = *week;
  QComboBox* list = form_.weekList();
  // Every week after the due date's shows the time past the due date, as
  // long as a pregnancy can go on (to 44 weeks); a date further back is no
  // pregnancy of now.
  if (*week > dueWeek_ && *week > kLatestBirthDays / 7) return;
  const int index = *week > dueWeek_
                        ? dueWeek_
                        : list->findText(QString::fromStdString(WeekKey(*week, env_.separators)),
                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  if (list->currentIndex() != index) {
    list->setCurrentIndex(index);  // the selection shows the week's text
  } else {
    showWeek(index + 1);
  }
}

}  // namespace tovalin
