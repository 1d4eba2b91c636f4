// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/due_date_calculator_dialog.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <iterator>

#include "core/due_date_calculator.hpp"
#include "shell/dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// A date counts as a dating input this far back at most.
constexpr int kLongestBackDays = 44 * 7;

struct MethodText {
  DatingMethod method;
  const char* name;
  const char* dateLabel;
};

constexpr MethodText kMethods[] = {
    {DatingMethod::LastPeriod, N_("First day of the last period"), N_("First day of the period:")},
    {DatingMethod::Conception, N_("Conception date"), N_("Conception date:")},
    {DatingMethod::Transfer3, N_("Embryo transfer, day-3 embryo"), N_("Transfer date:")},
    {DatingMethod::Transfer5, N_("Embryo transfer, day-5 embryo"), N_("Transfer date:")},
    {DatingMethod::Scan, N_("Dating scan"), N_("Scan date:")},
    // kPeriodAndScan: the period's first day, and the scan in rows of its own.
    {DatingMethod::LastPeriod, N_("Last period and a dating scan"), N_("First day of the period:")},
};
static_assert(std::size(kMethods) == DueDateCalculatorDialog::kPeriodAndScan + 1);

QString DateText(LocalDate date) { return QString::fromStdString(UsDateText(date)); }

// A core sentence as the dialog shows it: a capital and a full stop.
QString Sentence(const std::string& words) {
  QString said = QString::fromStdString(words);
  if (!said.isEmpty()) said[0] = said[0].toUpper();
  return said + QLatin1Char('.');
}

}  // namespace

DueDateCalculatorDialog::DueDateCalculatorDialog(LocalDate today, QWidget* parent)
    : QDialog(parent), today_(today) {
  setWindowTitle(QTr("Calculate Due Date"));
  // A small fixed dialog: a close button, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("CalculateDueDate"));

  method = new QComboBox(this);
  for (const MethodText& m : kMethods) method->addItem(QTr(m.name));
  date = new QDateEdit(this);
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  date->setDate(ToQDate(today - std::chrono::days{70}));
  dateLabel = new QLabel(this);
  cycle = new QSpinBox(this);
  cycle->setRange(kShortestCycle, kLongestCycle);
  cycle->setValue(28);
  cycle->setSuffix(QTr(" days"));
  cycleLabel = new QLabel(QTr("Usual cycle length:"), this);
  scanDate = new QDateEdit(this);
  scanDate->setCalendarPopup(true);
  scanDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  scanDate->setDate(ToQDate(today));
  scanDateLabel = new QLabel(QTr("Scan date:"), this);
  scanWeeks = new QSpinBox(this);
  scanWeeks->setRange(0, 45);
  scanWeeks->setValue(12);
  scanWeeks->setSuffix(QTr(" weeks"));
  scanDays = new QSpinBox(this);
  scanDays->setRange(0, 6);
  scanDays->setSuffix(QTr(" days"));
  scanLabel = new QLabel(QTr("The scan showed:"), this);
  auto* scanRow = new QHBoxLayout;
  scanRow->addWidget(scanWeeks);
  scanRow->addWidget(scanDays);

  byPeriod = new QRadioButton(this);
  byScan = new QRadioButton(this);
  auto* choice = new QButtonGroup(this);
  choice->addButton(byPeriod);
  choice->addButton(byScan);
  answer = new QLabel(this);
  answer->setWordWrap(true);
  answer->setMinimumWidth(320);
  answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
  decides =
      new QLabel(QTr("Your midwife or doctor decides which date counts for your pregnancy."), this);
  decides->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(QTr("Start from:"), method);
  form->addRow(dateLabel, date);
  form->addRow(cycleLabel, cycle);
  form->addRow(scanDateLabel, scanDate);
  form->addRow(scanLabel, scanRow);
  dateLabel->setBuddy(date);
  cycleLabel->setBuddy(cycle);
  scanDateLabel->setBuddy(scanDate);
  scanLabel->setBuddy(scanWeeks);

  auto* buttons = new QDialogButtonBox(this);
  useButton = buttons->addButton(QTr("Use This Date"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(byPeriod);
  layout->addWidget(byScan);
  layout->addWidget(answer);
  layout->addWidget(decides);
  layout->addWidget(buttons);
  // Rows come and go with the method: the dialog takes the size they need.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The keyboard goes through the fields in the order they are read.
  QWidget::setTabOrder(method, date);
  QWidget::setTabOrder(date, cycle);
  QWidget::setTabOrder(cycle, scanDate);
  QWidget::setTabOrder(scanDate, scanWeeks);
  QWidget::setTabOrder(scanWeeks, scanDays);
  QWidget::setTabOrder(scanDays, byPeriod);
  QWidget::setTabOrder(byPeriod, byScan);
  // The first field has the focus when the dialog opens (see showEvent).
  method->setFocus(Qt::TabFocusReason);

  connect(method, &QComboBox::currentIndexChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(date, &QDateEdit::dateChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(cycle, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(scanDate, &QDateEdit::dateChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(scanWeeks, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(scanDays, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(byPeriod, &QRadioButton::toggled, this, &DueDateCalculatorDialog::showChoice);
  recalculate();
}

void DueDateCalculatorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The styles draw the focus mark only once the keyboard has moved the
  // focus; the dialog opens as if it had, so the first field shows it.
  setAttribute(Qt::WA_KeyboardFocusChange);
}

QString DueDateCalculatorDialog::refusal(const QString& what, LocalDate picked) const {
  if (picked > today_) {
    return QTr("%1 is in the future. Pick a date that has passed.").arg(what);
  }
  if (today_ - picked > std::chrono::days{kLongestBackDays}) {
    return QTr("%1 is more than 44 weeks ago, longer than a pregnancy lasts. Check the "
               "date.")
        .arg(what);
  }
  return {};
}

void DueDateCalculatorDialog::setPregnancyLength(PregnancyLength length) {
  if (length == length_) return;
  length_ = length;
  recalculate();
}

void DueDateCalculatorDialog::recalculate() {
  const int index = std::max(0, method->currentIndex());
  const MethodText& m = kMethods[index];
  const bool both = index == kPeriodAndScan;
  dateLabel->setText(QTr(m.dateLabel));
  const bool period = m.method == DatingMethod::LastPeriod;
  const bool scan = m.method == DatingMethod::Scan || both;
  cycleLabel->setVisible(period);
  cycle->setVisible(period);
  scanDateLabel->setVisible(both);
  scanDate->setVisible(both);
  scanLabel->setVisible(scan);
  scanWeeks->setVisible(scan);
  scanDays->setVisible(scan);

  result_.clear();
  choice_.reset();
  DatingInput input;
  input.method = m.method;
  input.date = FromQDate(date->date());
  input.cycleDays = cycle->value();
  input.scanWeeks = scanWeeks->value();
  input.scanDays = scanDays->value();
  QString said;
  if (!both) {
    said = refusal(QTr("That date"), input.date);
    if (said.isEmpty()) {
      const DueDateResult got = CalculateDueDate(input, length_);
      if (got.due) {
        result_ = DateText(*got.due);
        said = QTr("Due date: %1").arg(result_);
        if (length_ == PregnancyLength::Weeks41) {
          said += QStringLiteral("\n") + QTr("Counted at 41 weeks, as in France.");
        }
      } else {
        said = Sentence(got.refusal);
      }
    }
  } else {
    DatingInput scanInput = input;
    scanInput.method = DatingMethod::Scan;
    scanInput.date = FromQDate(scanDate->date());
    said = refusal(QTr("The period's first day"), input.date);
    if (said.isEmpty()) said = refusal(QTr("The scan's date"), scanInput.date);
    if (said.isEmpty()) {
      const DueDateChoiceResult got = ChooseDueDate(input, scanInput, length_);
      if (got.choice) {
        choice_ = *got.choice;
      } else {
        said = Sentence(got.refusal);
      }
    }
  }
  byPeriod->setVisible(choice_.has_value());
  byScan->setVisible(choice_.has_value());
  decides->setVisible(both);
  if (choice_) {
    const DueDateChoice& c = *choice_;
    const bool takesScan = c.chosen == DueDateSource::Scan;
    const QString ruleChoice = QTr(" (the rule's choice)");
    byPeriod->setText(
        QTr("By the period: %1%2").arg(DateText(c.periodDue), takesScan ? QString() : ruleChoice));
    byScan->setText(
        QTr("By the scan: %1%2").arg(DateText(c.scanDue), takesScan ? ruleChoice : QString()));
    const int apart = std::abs(c.differenceDays);
    const QString allowed = QTr("the %1 days allowed when the pregnancy is %2 weeks "
                                "along by the period")
                                .arg(c.allowedDays)
                                .arg(c.ageDays / 7);
    if (apart == 0) {
      said = QTr("Both give the same date.");
    } else if (takesScan) {
      said = QTr("They are %1 days apart, more than %2, so the usual rule takes the "
                 "scan's date.")
                 .arg(apart)
                 .arg(allowed);
    } else {
      said = QTrN("They are %1 day apart, within %2, so the usual rule keeps the period's date.",
                  "They are %1 days apart, within %2, so the usual rule keeps the period's date.",
                  apart)
                 .arg(apart)
                 .arg(allowed);
    }
    // Each new calculation offers the rule's choice first.
    (takesScan ? byScan : byPeriod)->setChecked(true);
    showChoice();
  }
  answer->setText(said);
  useButton->setEnabled(!result_.isEmpty());
}

void DueDateCalculatorDialog::showChoice() {
  if (!choice_) return;
  result_ = DateText(byScan->isChecked() ? choice_->scanDue : choice_->periodDue);
}

}  // namespace tovalin
