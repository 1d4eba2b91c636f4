// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "countdown/countdown.hpp"

#include "core/status.hpp"
#include "core/tick.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/progress_bar.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Countdown::Countdown(Form1& form, const Environment& env)
    : QObject(&form), form_(form), env_(env) {}

void Countdown::applyTitle(const Snapshot& snapshot) {
  if (form_.isMinimized()) {
    if (const auto title = MinimisedTitle(snapshot.tick)) {
      form_.setWindowTitle(QString::fromStdString(*title));
    }
  } else {
    form_.setWindowTitle(QStringLiteral("Tovalin"));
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
  if (const QString gestation = QString::fromStdString(GestationSummary(snapshot));
      gestation != gestation_) {
    gestation_ = gestation;
    form_.progressBar()->setToolTip(gestation);
  }
  nameSummary(snapshot);
  const TickTexts texts = FormatTickTexts(snapshot.tick, env_.separators);
  const auto left = form_.leftLabels();
  const auto passed = form_.passedLabels();
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i]->setCaption(QString::fromStdString(texts.left[i]));
    passed[i]->setCaption(QString::fromStdString(texts.passed[i]));
  }
  // The snapshot has judged the progress: the bar only shows it.
  (void)form_.progressBar()->setValue(snapshot.progress.bar);
  form_.progressCaption()->setCaption(
      snapshot.progress.state == ProgressState::OutOfRange
          ? QTr(kOutOfRangeCaption)
          : QString::fromStdString(ProgressCaption(snapshot.progress.percentage, env_.separators)));
}

}  // namespace tovalin
