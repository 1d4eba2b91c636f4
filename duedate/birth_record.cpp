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
#include "shell/birth.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/translate.hpp"

namespace tovalin {

BirthRecord::BirthRecord(Form1& form, const Environment& env, const Pregnancy& pregnancy,
                         Birth& birth)
    : QObject(&form), form_(form), env_(env), pregnancy_(pregnancy), birth_(birth) {
  recordAction = new QAction(QTr("The Baby Is Here..."), this);
  recordAction->setObjectName(QStringLiteral("recordBirth"));
  takeBackAction = new QAction(QTr("Take Back the Date of Birth"), this);
  takeBackAction->setObjectName(QStringLiteral("takeBackBirth"));
  connect(recordAction, &QAction::triggered, this, &BirthRecord::ask);
  connect(takeBackAction, &QAction::triggered, this, [this] { (void)birth_.takeBack(); });
  connect(&birth_, &Birth::changed, this, &BirthRecord::update);
  update();
}

void BirthRecord::update() {
  const bool born = birth_.moment().has_value();
  takeBackAction->setVisible(born);
  takeBackAction->setToolTip(born ? QTr("Recorded: %1").arg(birth_.text()) : QString());
}

bool BirthRecord::record(const QString& text) {
  const QString title = QTr("The Baby Is Here");
  const auto birth = ParseDueDate(text.toStdString());
  if (!birth) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &form_, title,
                          QTr("\"%1\" is not a date. Write the date of birth as MM/DD/YYYY, "
                              "optionally with the time of day, such as 03/01/2025 2:30 PM.")
                              .arg(text));
    return false;
  }
  if (const auto refusal = CheckBirth(pregnancy_.due(), *birth, env_.clock())) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &form_, title,
                          QString::fromStdString(BirthRefusalText(*refusal)));
    return false;
  }
  return birth_.record(text.trimmed());
}

void BirthRecord::ask() {
  if (!dialog_) {
    dialog_ = new QDialog(&form_);
    dialog_->setObjectName(QStringLiteral("birthDialog"));
    dialog_->setWindowTitle(QTr("The Baby Is Here"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog_);
    auto* label = new QLabel(
        QTr("Date of birth, as MM/DD/YYYY, and the time if you like (such as 2:30 PM):"), dialog_);
    label->setWordWrap(true);
    layout->addWidget(label);
    dateBox_ = new QLineEdit(dialog_);
    dateBox_->setObjectName(QStringLiteral("birthDate"));
    dateBox_->setMaxLength(Form1::kDueDateMaxLength);
    label->setBuddy(dateBox_);
    layout->addWidget(dateBox_);
    // The date in words, as the due-date box shows it.
    connect(dateBox_, &QLineEdit::textChanged, dateBox_, [box = dateBox_.data()](const QString& t) {
      const auto read = ParseDueDate(t.toStdString());
      box->setToolTip(read ? DueDateEntry::inWords(DateOf(*read)) : QString());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog_);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog_, [this] {
      if (record(dateBox_->text())) dialog_->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    const QString today = QString::fromStdString(
        birth_.moment() ? birth_.text().toStdString() : UsDateText(DateOf(env_.clock())));
    dateBox_->setText(today);
    dateBox_->selectAll();
  }
  dialog_->open();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace tovalin
