// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "countdown/countdown.hpp"

#include "core/birth.hpp"
#include "core/status.hpp"
#include "core/tick.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/progress_bar.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Countdown::Countdown(Form1& form, const Environment& env, const Pregnancy& pregnancy)
    : QObject(&form), form_(form), env_(env), pregnancy_(pregnancy) {
  connect(&pregnancy_, &Pregnancy::changed, this, &Countdown::showProgressIfDue);
}

void Countdown::showProgressIfDue() {
  // The bar and its caption take the entry prompt's place while there is a
  // due date's text; after the birth, its line keeps that place.
  const bool shown = !pregnancy_.text().isEmpty() && !born_;
  form_.progressBar()->setVisible(shown);
  form_.progressCaption()->setVisible(shown);
}

void Countdown::holdFocus() { form_.countdownSummary()->setFocus(Qt::OtherFocusReason); }

void Countdown::applyTitle(const Snapshot& snapshot) {
  if (form_.isMinimized()) {
    if (snapshot.phase == Phase::Born && snapshot.babyAge[0]) {
      form_.setWindowTitle(QString::fromStdString(DaysOldTitle(*snapshot.babyAge[0])));
    } else if (const auto title = MinimisedTitle(snapshot.tick)) {
      form_.setWindowTitle(QString::fromStdString(*title));
    }
  } else {
    form_.setWindowTitle(QStringLiteral("Tovalin"));
  }
}

void Countdown::showBorn(const Snapshot& snapshot) {
  if (!born_) {
    born_ = true;
    form_.leftGroup()->setTitle(QTr("Baby's Age"));
    form_.bornLine()->show();
  }
  // A due date typed meanwhile shows the bar again: the line keeps its place.
  if (form_.progressBar()->isVisible()) form_.progressBar()->hide();
  if (form_.progressCaption()->isVisible()) form_.progressCaption()->hide();
  QString passedTitle = snapshot.preterm() ? QTr("Corrected Age") : QTr("Since Due Date");
  if (const auto corrected = snapshot.correctedGestation()) {
    // Before the due date the corrected age reads as a gestational age:
    // "Corrected 36+0", "Âge corrigé 36 SA".
    passedTitle = QString::fromStdString(CorrectedGestation(*corrected));
    if (!passedTitle.isEmpty()) passedTitle[0] = passedTitle[0].toUpper();
  }
  if (form_.passedGroup()->title() != passedTitle) form_.passedGroup()->setTitle(passedTitle);
  const QString line =
      QString::fromStdString(BornLine(*snapshot.born, *snapshot.bornAt, env_.dates));
  if (form_.bornLine()->text() != line) {
    form_.bornLine()->setCaption(line);
    form_.bornLine()->setAccessibleName(line);
  }
  const QString age = QString::fromStdString(AgeWords(snapshot.babyAge[0].value_or(0)));
  if (form_.bornLine()->toolTip() != age) form_.bornLine()->setToolTip(age);
  TickValues values;
  values.left = snapshot.babyAge;
  values.passed = snapshot.sinceDue;
  values.passedComputed = true;
  showValues(FormatTickTexts(values, env_.separators));
}

void Countdown::leaveBorn() {
  born_ = false;
  form_.leftGroup()->setTitle(QTr("Time Left"));
  form_.passedGroup()->setTitle(QTr("Time Passed"));
  form_.bornLine()->hide();
  showProgressIfDue();
}

void Countdown::showValues(const TickTexts& texts) {
  const auto left = form_.leftLabels();
  const auto passed = form_.passedLabels();
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i]->setCaption(QString::fromStdString(texts.left[i]));
    passed[i]->setCaption(QString::fromStdString(texts.passed[i]));
  }
}

void Countdown::nameSummary(const Snapshot& snapshot) {
  // What a screen reader says when the focus rests on the countdown.
  const std::string words = DaysAndWeek(snapshot);
  const QString summary = words.empty() ? QTr("Time left")
                                        // TRANSLATORS: %1 is e.g. "106 days to go · Week 24".
                                        : QTr("Time left: %1").arg(QString::fromStdString(words));
  if (form_.countdownSummary()->accessibleName() != summary) {
    form_.countdownSummary()->setAccessibleName(summary);
  }
}

void Countdown::show(const Snapshot& snapshot) {
  applyTitle(snapshot);
  if (snapshot.phase == Phase::Born) {
    showBorn(snapshot);
    return;
  }
  if (born_) leaveBorn();
  if (const QString gestation = QString::fromStdString(GestationSummary(snapshot));
      gestation != gestation_) {
    gestation_ = gestation;
    form_.progressBar()->setToolTip(gestation);
  }
  nameSummary(snapshot);
  showValues(FormatTickTexts(snapshot.tick, env_.separators));
  // The snapshot has judged the progress: the bar only shows it, over the
  // days of the pregnancy it counts.
  form_.progressBar()->setRange(PregnancyRange(snapshot.length));
  (void)form_.progressBar()->setValue(snapshot.progress.bar);
  form_.progressCaption()->setCaption(
      snapshot.progress.state == ProgressState::OutOfRange
          ? QTr(kOutOfRangeCaption)
          : QString::fromStdString(ProgressCaption(snapshot.progress.percentage, env_.separators)));
}

}  // namespace tovalin
