// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/week_selection.hpp"

#include <QComboBox>
#include <QPlainTextEdit>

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
  const auto& week = snapshot.week;
  if (!week || *week == current_) return;
  const bool showsTheWeekThatWasCurrent =
      current_ != 0 && form_.weekList()->currentIndex() + 1 == current_;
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
