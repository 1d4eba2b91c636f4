// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/plan_ahead.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/calendar_export.hpp"
#include "core/care.hpp"
#include "core/due_date.hpp"
#include "duedate/due_date_calculator_dialog.hpp"
#include "duedate/milestone_export.hpp"
#include "shell/controls.hpp"
#include "shell/pregnancy.hpp"
#include "shell/region_dates.hpp"
#include "shell/settings.hpp"
#include "shell/translate.hpp"
#include "shell/week_texts.hpp"

namespace tovalin {

PlanAhead::PlanAhead(QWidget& window, const Environment& env, Pregnancy& pregnancy,
                     const WeekTexts& texts, const Settings& settings)
    : QObject(&window),
      window_(window),
      env_(env),
      pregnancy_(pregnancy),
      texts_(texts),
      settings_(settings) {
  calculateAction = new QAction(QTr("Calculate Due Date..."), this);
  exportAction = new QAction(QTr("Export Milestones to Calendar..."), this);
  connect(calculateAction, &QAction::triggered, this, &PlanAhead::showCalculator);
  connect(exportAction, &QAction::triggered, this, &PlanAhead::exportMilestones);
}

void PlanAhead::showCalculator() {
  if (calculator_) {
    calculator_->raise();
    calculator_->activateWindow();
    return;
  }
  // The fields start from the due date there is, if any.
  const DueDate& due = pregnancy_.due();
  calculator_ = new DueDateCalculatorDialog(DateOf(env_.clock()),
                                            due ? std::optional(DateOf(*due)) : std::nullopt,
                                            env_.dates, pregnancy_.length(), &window_);
  connect(&pregnancy_, &Pregnancy::changed, calculator_,
          [this] { calculator_->setPregnancyLength(pregnancy_.length()); });
  calculator_->setAttribute(Qt::WA_DeleteOnClose);
  connect(calculator_, &QDialog::accepted, this, [this] {
    // Shown in the due-date box, in the region's order, as if typed: the
    // usual entry handling runs. The dialog gives it month/day/year.
    if (calculator_ && !calculator_->result().isEmpty()) {
      pregnancy_.setSavedText(calculator_->result());
      emit dueDateTaken();
    }
  });
  calculator_->open();
}

void PlanAhead::exportMilestones() {
  const DueDate& due = pregnancy_.due();
  if (!due) {
    env_.dialogs->information(&window_, QTr("Export Milestones to Calendar"),
                              QTr("Type the due date first (%1), or work it out with "
                                  "\"Calculate Due Date\".")
                                  .arg(DateForm(env_.dates)));
    return;
  }
  // A date the calendar cannot hold is said before a file is asked for.
  if (const std::string refusal = CalendarRefusal(DateOf(*due), env_.dates, pregnancy_.length());
      !refusal.empty()) {
    env_.dialogs->warning(
        &window_, QTr("Export Milestones to Calendar"),
        QTr("The milestones cannot be exported: %1.").arg(QString::fromStdString(refusal)));
    return;
  }
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString file = env_.dialogs->saveFileName(
      &window_, QTr("Export Milestones to Calendar"),
      QDir(folder).filePath(QTr("Tovalin milestones.ics")), QTr("iCalendar files (*.ics)"));
  if (file.isEmpty()) return;
  // Files only: a pipe or a device could keep the window waiting.
  OutputWriting filesOnly;
  filesOnly.streams = false;
  // The care path goes with the milestones, as the list shows it.
  std::optional<LocalDate> born;
  if (pregnancy_.birth()) born = DateOf(*pregnancy_.birth());
  const std::vector<CareItem> care =
      CarePath(*env_.country, DateOf(*due), born, settings_.childrenBefore());
  const MilestoneExport done =
      ExportMilestones(DateOf(*due), texts_, env_.dataFolder, QFile::encodeName(file).toStdString(),
                       filesOnly, env_.dates, pregnancy_.length(), false, care);
  if (done.status != 0) {
    env_.dialogs->warning(&window_, QStringLiteral("Tovalin"),
                          QTr("The milestones could not be saved to\n%1:\n%2.")
                              .arg(file, QString::fromLocal8Bit(done.error.c_str())));
    return;
  }
  QString text = QTr("The milestones were saved to\n%1.\n\nOpen the file with your calendar "
                     "program to add them.")
                     .arg(file);
  if (!done.note.empty()) {
    text += QTr("\n\nNote: %1.").arg(QString::fromLocal8Bit(done.note.c_str()));
  }
  env_.dialogs->information(&window_, QTr("Export Milestones to Calendar"), text);
}

}  // namespace tovalin
