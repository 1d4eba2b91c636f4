// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "weeks/plan_ahead.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include "core/calendar_export.hpp"
#include "core/due_date.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"
#include "weeks/due_date_calculator_dialog.hpp"
#include "weeks/milestone_export.hpp"

namespace tovalin {

PlanAhead::PlanAhead(Form1& form, const Environment& env, const WeekTexts& texts)
    : QObject(&form), form_(form), env_(env), texts_(texts) {
  calculateAction = new QAction(QTr("Calculate Due Date..."), this);
  exportAction = new QAction(QTr("Export Milestones to Calendar..."), this);
  connect(calculateAction, &QAction::triggered, this, &PlanAhead::showCalculator);
  connect(exportAction, &QAction::triggered, this, &PlanAhead::exportMilestones);

  // The right-click menu of the window, of the due-date box and of the
  // week's text: each box keeps its own editing entries above these.
  for (QWidget* control : std::initializer_list<QWidget*>{&form_, form_.Text1, form_.Text2}) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& at) { popup(control, at); });
  }
  // From the keyboard, on any control: Shift+F10 and the Menu key.
  auto* keys = new QAction(&form_);
  keys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  keys->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(keys);
  connect(keys, &QAction::triggered, this, [this] { popupForFocus(); });
}

void PlanAhead::popup(QWidget* control, const QPoint& at) {
  QMenu* base = nullptr;
  if (control == form_.Text1) base = form_.Text1->createStandardContextMenu();
  if (control == form_.Text2) base = form_.Text2->createStandardContextMenu(at);
  QMenu* m = menu(control, base);
  m->setAttribute(Qt::WA_DeleteOnClose);
  m->popup(control->mapToGlobal(at));
}

QMenu* PlanAhead::popupForFocus() {
  QWidget* focus = form_.focusWidget();
  // The hidden focus holder and controls out of sight: the window's menu at
  // its top-left corner.
  if (!focus || !focus->isVisible() || focus == form_.Text3) {
    popup(&form_, QPoint(Px(120), Px(120)));
  } else if (focus == form_.Text1 || focus == form_.Text2) {
    // At the text cursor, where a box's own menu opens.
    const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    popup(focus, cursor.isValid() ? cursor.bottomLeft() : QPoint(0, focus->height()));
  } else {
    popup(&form_, focus->mapTo(&form_, QPoint(0, focus->height())));
  }
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu) {
    // Opened from the keyboard: the first entry is marked, so that Enter
    // takes it and the arrows move on from it.
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
        menu->setActiveAction(a);
        break;
      }
    }
  }
  return menu;
}

QMenu* PlanAhead::menu(QWidget* parent, QMenu* base) const {
  QMenu* m = base ? base : new QMenu(parent);
  if (base) m->addSeparator();
  m->addAction(calculateAction);
  m->addAction(exportAction);
  if (!extra_.isEmpty()) {
    m->addSeparator();
    m->addActions(extra_);
  }
  m->setToolTipsVisible(true);  // a disabled entry says why
  return m;
}

void PlanAhead::showCalculator() {
  if (calculator_) {
    calculator_->raise();
    calculator_->activateWindow();
    return;
  }
  calculator_ = new DueDateCalculatorDialog(DateOf(env_.clock()), &form_);
  calculator_->setAttribute(Qt::WA_DeleteOnClose);
  connect(calculator_, &QDialog::accepted, this, [this] {
    // Typed into the box as the user would: the usual entry handling runs.
    if (calculator_ && !calculator_->result().isEmpty()) {
      form_.Text1->setText(calculator_->result());
    }
  });
  calculator_->open();
}

void PlanAhead::exportMilestones() {
  const auto due = ParseDueDate(form_.Text1->text().toStdString());
  if (!due) {
    env_.dialogs->information(&form_, QTr("Export Milestones to Calendar"),
                              QTr("Type the due date first (MM/DD/YYYY), or work it out with "
                                  "\"Calculate Due Date\"."));
    return;
  }
  // A date the calendar cannot hold is said before a file is asked for.
  if (const std::string refusal = CalendarRefusal(DateOf(*due)); !refusal.empty()) {
    env_.dialogs->warning(
        &form_, QTr("Export Milestones to Calendar"),
        QTr("The milestones cannot be exported: %1.").arg(QString::fromStdString(refusal)));
    return;
  }
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString file = env_.dialogs->saveFileName(
      &form_, QTr("Export Milestones to Calendar"),
      QDir(folder).filePath(QTr("Tovalin milestones.ics")), QTr("iCalendar files (*.ics)"));
  if (file.isEmpty()) return;
  // Files only: a pipe or a device could keep the window waiting.
  OutputWriting filesOnly;
  filesOnly.streams = false;
  const MilestoneExport done = ExportMilestones(DateOf(*due), texts_, env_.dataFolder,
                                                QFile::encodeName(file).toStdString(), filesOnly);
  if (done.status != 0) {
    env_.dialogs->warning(&form_, QStringLiteral("Tovalin"),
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
  env_.dialogs->information(&form_, QTr("Export Milestones to Calendar"), text);
}

}  // namespace tovalin
