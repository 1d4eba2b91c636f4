// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/birth_record.hpp"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/birth.hpp"
#include "core/date_format.hpp"
#include "core/due_date.hpp"
#include "duedate/due_date_entry.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

BirthRecord::BirthRecord(Form1& form, const Environment& env, Pregnancy& pregnancy)
    : QObject(&form), form_(form), env_(env), pregnancy_(pregnancy) {
  recordAction = new QAction(QTr("The Baby Is Here..."), this);
  recordAction->setObjectName(QStringLiteral("recordBirth"));
  takeBackAction = new QAction(QTr("Take Back the Date of Birth"), this);
  takeBackAction->setObjectName(QStringLiteral("takeBackBirth"));
  connect(recordAction, &QAction::triggered, this, &BirthRecord::ask);
  connect(takeBackAction, &QAction::triggered, this, [this] {
    // Taking it back hides the baby's age: asked first.
    if (!env_.dialogs->confirm(&form_,
                               QTr("The baby's age will no longer be shown. The date can be "
                                   "recorded again."),
                               QTr("Take Back"))) {
      return;
    }
    if (const auto change = pregnancy_.takeBackBirth(); !change.done) tell(change.problem);
  });
  connect(&pregnancy_, &Pregnancy::birthChanged, this, &BirthRecord::update);
  update();
}

void BirthRecord::update() {
  const bool born = pregnancy_.birth().has_value();
  takeBackAction->setVisible(born);
  takeBackAction->setToolTip(
      born ? QTr("Recorded: %1").arg(TypedForm(pregnancy_.birthText(), env_.dates)) : QString());
}

void BirthRecord::tell(const QString& text) {
  env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &form_, QTr("The Baby Is Here"),
                        text);
}

bool BirthRecord::record(const QString& text) {
  const QString title = QTr("The Baby Is Here");
  const auto birth = ReadTypedDate(text, env_.dates);
  if (!birth) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &form_, title,
                          // TRANSLATORS: %2 is how a date is typed, e.g. "MM/DD/YYYY".
                          QTr("\"%1\" is not a date. Write the date of birth as %2, "
                              "optionally with the time of day, such as 2:30 PM.")
                              .arg(text, DateForm(env_.dates)));
    return false;
  }
  if (const auto refusal =
          CheckBirth(pregnancy_.due(), *birth, env_.clock(), pregnancy_.length())) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &form_, title,
                          QString::fromStdString(BirthRefusalText(*refusal)));
    return false;
  }
  // The file keeps the month/day/year form, whatever the region.
  const auto change = pregnancy_.recordBirth(SavedForm(text.trimmed(), env_.dates));
  if (!change.done) tell(change.problem);
  return change.done;
}

void BirthRecord::ask() {
  if (!dialog_) {
    dialog_ = new QDialog(&form_);
    dialog_->setObjectName(QStringLiteral("birthDialog"));
    dialog_->setWindowTitle(QTr("The Baby Is Here"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog_);
    auto* label = new QLabel(
        // TRANSLATORS: %1 is how a date is typed, e.g. "MM/DD/YYYY".
        QTr("Date of birth, as %1, and the time if you like (such as 2:30 PM):")
            .arg(DateForm(env_.dates)),
        dialog_);
    label->setWordWrap(true);
    layout->addWidget(label);
    dateBox_ = new QLineEdit(dialog_);
    dateBox_->setObjectName(QStringLiteral("birthDate"));
    dateBox_->setMaxLength(Form1::kDueDateMaxLength);
    label->setBuddy(dateBox_);
    layout->addWidget(dateBox_);
    // The date in words, as the due-date box shows it.
    connect(dateBox_, &QLineEdit::textChanged, dateBox_,
            [box = dateBox_.data(), dates = env_.dates](const QString& t) {
              const auto read = ReadTypedDate(t, dates);
              box->setToolTip(read ? DueDateEntry::inWords(DateOf(*read)) : QString());
            });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog_);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog_, [this] {
      if (record(dateBox_->text())) dialog_->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    const QString today = pregnancy_.birth() ? TypedForm(pregnancy_.birthText(), env_.dates)
                                             : ShownDate(DateOf(env_.clock()), env_.dates);
    dateBox_->setText(today);
    dateBox_->selectAll();
  }
  dialog_->open();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace tovalin
