// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/due_date_calculator_dialog.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/due_date.hpp"
#include "core/due_date_calculator.hpp"
#include "duedate/due_date_entry.hpp"
#include "shell/dates.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// A date counts as a dating input this far back at most.
constexpr int kLongestBackDays = 44 * 7;

// Which fields each method reads.
struct MethodText {
  DatingMethod method;
  const char* name;
  bool withPeriod = false;  // the period beside a scan
};

constexpr MethodText kMethods[] = {
    {DatingMethod::LastPeriod, N_("First day of the last period")},
    {DatingMethod::Conception, N_("Conception date")},
    {DatingMethod::Transfer3, N_("Embryo transfer, day-3 embryo")},
    {DatingMethod::Transfer5, N_("Embryo transfer, day-5 embryo")},
    {DatingMethod::Scan, N_("Dating scan")},
    {DatingMethod::CrownRump, N_("Dating scan, crown-rump length (CRL)")},
    {DatingMethod::Scan, N_("Last period and a dating scan"), true},
    {DatingMethod::CrownRump, N_("Last period and a crown-rump length (CRL)"), true},
};
static_assert(std::size(kMethods) == DueDateCalculatorDialog::kPeriodAndCrownRump + 1);
static_assert(kMethods[DueDateCalculatorDialog::kScan].method == DatingMethod::Scan);
static_assert(kMethods[DueDateCalculatorDialog::kCrownRump].method == DatingMethod::CrownRump);
static_assert(kMethods[DueDateCalculatorDialog::kPeriodAndScan].withPeriod);

QString DateText(LocalDate date) { return QString::fromStdString(UsDateText(date)); }

// A core sentence as the dialog shows it: a capital and a full stop.
QString Sentence(const std::string& words) {
  QString said = QString::fromStdString(words);
  if (!said.isEmpty()) said[0] = said[0].toUpper();
  return said + QLatin1Char('.');
}

// The crown-rump length in mm, to a tenth, that Robinson and Fleming's
// formula dates to `ageDays`; empty when none in 10 to 84 mm does.
std::optional<double> CrownRumpAt(int ageDays) {
  if (ageDays < CrownRumpAgeDays(kShortestCrownRumpMm) ||
      ageDays > CrownRumpAgeDays(kLongestCrownRumpMm)) {
    return std::nullopt;
  }
  const double root = (ageDays - 23.73) / 8.052;
  // In tenths of a mm; the rounded length may date to the next day, a tenth
  // more or less dates to less than a day apart.
  auto tenths = std::lround(root * root * 10);
  while (CrownRumpAgeDays(tenths / 10.0) < ageDays) ++tenths;
  while (CrownRumpAgeDays(tenths / 10.0) > ageDays) --tenths;
  return std::clamp(tenths / 10.0, kShortestCrownRumpMm, kLongestCrownRumpMm);
}

}  // namespace

DueDateCalculatorDialog::DueDateCalculatorDialog(LocalDate today, std::optional<LocalDate> saved,
                                                 const DateStyle& dates, PregnancyLength length,
                                                 QWidget* parent)
    : QDialog(parent), today_(today), dates_(dates), length_(length) {
  setWindowTitle(QTr("Calculate Due Date"));
  // A small fixed dialog: a close button, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("CalculateDueDate"));

  method = new QComboBox(this);
  for (const MethodText& m : kMethods) method->addItem(QTr(m.name));
  form_ = new QFormLayout;
  form_->addRow(QTr("Start from:"), method);

  periodDate = dateField(new QLabel(QTr("First day of the period:"), this));
  cycle = new QSpinBox(this);
  cycle->setRange(kShortestCycle, kLongestCycle);
  cycle->setValue(28);
  cycle->setSuffix(QTr(" days"));
  auto* cycleLabel = new QLabel(QTr("Usual cycle length:"), this);
  cycleLabel->setBuddy(cycle);
  form_->addRow(cycleLabel, cycle);
  conceptionDate = dateField(new QLabel(QTr("Conception date:"), this));
  transfer3Date = dateField(new QLabel(QTr("Transfer date:"), this));
  transfer5Date = dateField(new QLabel(QTr("Transfer date:"), this));
  scanDate = dateField(new QLabel(QTr("Scan date:"), this));

  scanWeeks = new QSpinBox(this);
  scanWeeks->setRange(0, 45);
  scanWeeks->setValue(12);
  scanWeeks->setSuffix(QTr(" weeks"));
  scanDays = new QSpinBox(this);
  scanDays->setRange(0, 6);
  scanDays->setSuffix(QTr(" days"));
  auto* scanRow = new QWidget(this);
  auto* scanRowLayout = new QHBoxLayout(scanRow);
  scanRowLayout->setContentsMargins(0, 0, 0, 0);
  scanRowLayout->addWidget(scanWeeks);
  scanRowLayout->addWidget(scanDays);
  auto* scanLabel = new QLabel(QTr("The scan showed:"), this);
  scanLabel->setBuddy(scanWeeks);
  form_->addRow(scanLabel, scanRow);

  // Wider than the lengths that date a pregnancy, so that one outside them
  // can be typed and gets a word.
  crownRump = new QDoubleSpinBox(this);
  crownRump->setRange(0, 999.9);
  crownRump->setDecimals(1);
  crownRump->setValue(45);
  crownRump->setSuffix(QStringLiteral(" mm"));
  auto* crownRumpLabel = new QLabel(QTr("Crown-rump length (CRL):"), this);
  crownRumpLabel->setBuddy(crownRump);
  form_->addRow(crownRumpLabel, crownRump);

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

  auto* buttons = new QDialogButtonBox(this);
  useButton = buttons->addButton(QTr("Use This Date"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addWidget(byPeriod);
  layout->addWidget(byScan);
  layout->addWidget(answer);
  layout->addWidget(decides);
  layout->addWidget(buttons);
  // Rows come and go with the method: the dialog takes the size they need.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The keyboard goes through the fields in the order they are read.
  const QList<QWidget*> order{method,        periodDate,    cycle,    conceptionDate,
                              transfer3Date, transfer5Date, scanDate, scanWeeks,
                              scanDays,      crownRump,     byPeriod, byScan};
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // The first field has the focus when the dialog opens (see showEvent).
  method->setFocus(Qt::TabFocusReason);

  // The saved pregnancy, worked back to each kind of date: every field then
  // gives the saved due date again, and "Use This Date" changes nothing
  // until a field is changed.
  if (saved) {
    const DatingDates back = DatingDatesFor(*saved, length);
    showDate(periodDate, back.period);
    showDate(conceptionDate, back.conception);
    showDate(transfer3Date, back.transfer3);
    showDate(transfer5Date, back.transfer5);
    showDate(scanDate, today);
    const auto ageDays = static_cast<int>((today - back.period).count());
    if (ageDays >= 0 && ageDays <= scanWeeks->maximum() * 7 + 6) {
      scanWeeks->setValue(ageDays / 7);
      scanDays->setValue(ageDays % 7);
    }
    if (const auto mm = CrownRumpAt(ageDays)) crownRump->setValue(*mm);
  }

  connect(method, &QComboBox::currentIndexChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(cycle, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(scanWeeks, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(scanDays, &QSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(crownRump, &QDoubleSpinBox::valueChanged, this, &DueDateCalculatorDialog::recalculate);
  connect(byPeriod, &QRadioButton::toggled, this, &DueDateCalculatorDialog::showChoice);
  recalculate();
}

QLineEdit* DueDateCalculatorDialog::dateField(QLabel* label) {
  auto* field = new QLineEdit(this);
  field->setPlaceholderText(dateForm());
  label->setBuddy(field);
  form_->addRow(label, field);
  // A calendar to pick from, for the mouse; the date picked is shown as typed.
  QAction* pick =
      field->addAction(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                        style()->standardIcon(QStyle::SP_FileDialogDetailedView)),
                       QLineEdit::TrailingPosition);
  pick->setObjectName(QStringLiteral("pickDate"));
  pick->setToolTip(QTr("Pick the date from a calendar"));
  connect(pick, &QAction::triggered, this, [this, field] {
    auto* menu = new QMenu(field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setMaximumDate(ToQDate(today_));
    calendar->setSelectedDate(ToQDate(readDate(field->text()).value_or(today_)));
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar);
    menu->addAction(holder);
    const auto take = [this, field, menu](QDate date) {
      showDate(field, FromQDate(date));
      menu->close();
    };
    connect(calendar, &QCalendarWidget::clicked, menu, take);
    connect(calendar, &QCalendarWidget::activated, menu, take);
    menu->popup(field->mapToGlobal(QPoint(0, field->height())));
    calendar->setFocus();
  });
  connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
    // The date understood, in words, so that 06/07 and 07/06 cannot be
    // confused unseen.
    const auto date = readDate(text);
    field->setToolTip(date ? DueDateEntry::inWords(*date) : QString());
    recalculate();
  });
  return field;
}

std::optional<LocalDate> DueDateCalculatorDialog::readDate(const QString& text) const {
  const auto moment = ReadTypedDate(text, dates_);
  if (!moment) return std::nullopt;
  return DateOf(*moment);
}

void DueDateCalculatorDialog::showDate(QLineEdit* field, LocalDate date) {
  field->setText(ShownDate(date, dates_));
}

QString DueDateCalculatorDialog::dateForm() const { return DateForm(dates_); }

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

std::optional<LocalDate> DueDateCalculatorDialog::usable(QLineEdit* field, const QString& what,
                                                         QString* said) const {
  const auto date = readDate(field->text());
  if (!date) {
    *said = QTr("%1 is not a date yet: type it as %2.").arg(what, dateForm());
    return std::nullopt;
  }
  *said = refusal(what, *date);
  if (!said->isEmpty()) return std::nullopt;
  return date;
}

void DueDateCalculatorDialog::setPregnancyLength(PregnancyLength length) {
  if (length == length_) return;
  length_ = length;
  recalculate();
}

void DueDateCalculatorDialog::recalculate() {
  const int index = std::max(0, method->currentIndex());
  const MethodText& m = kMethods[index];
  const bool both = m.withPeriod;
  const bool period = m.method == DatingMethod::LastPeriod || both;
  form_->setRowVisible(periodDate, period);
  form_->setRowVisible(cycle, period);
  form_->setRowVisible(conceptionDate, m.method == DatingMethod::Conception);
  form_->setRowVisible(transfer3Date, m.method == DatingMethod::Transfer3);
  form_->setRowVisible(transfer5Date, m.method == DatingMethod::Transfer5);
  form_->setRowVisible(scanDate,
                       m.method == DatingMethod::Scan || m.method == DatingMethod::CrownRump);
  form_->setRowVisible(scanWeeks->parentWidget(), m.method == DatingMethod::Scan);
  form_->setRowVisible(crownRump, m.method == DatingMethod::CrownRump);

  result_.clear();
  choice_.reset();
  DatingInput input;
  input.method = m.method;
  input.cycleDays = cycle->value();
  input.scanWeeks = scanWeeks->value();
  input.scanDays = scanDays->value();
  input.crownRumpMm = crownRump->value();
  QString said;
  if (!both) {
    QLineEdit* field = periodDate;
    QString what = QTr("The period's first day");
    switch (m.method) {
      case DatingMethod::LastPeriod:
        break;
      case DatingMethod::Conception:
        field = conceptionDate;
        what = QTr("The conception date");
        break;
      case DatingMethod::Transfer3:
      case DatingMethod::Transfer5:
        field = m.method == DatingMethod::Transfer3 ? transfer3Date : transfer5Date;
        what = QTr("The transfer date");
        break;
      case DatingMethod::Scan:
      case DatingMethod::CrownRump:
        field = scanDate;
        what = QTr("The scan's date");
        break;
    }
    if (const auto date = usable(field, what, &said)) {
      input.date = *date;
      const DueDateResult got = CalculateDueDate(input, length_);
      if (got.due) {
        result_ = DateText(*got.due);
        said = QTr("Due date: %1").arg(ShownDate(*got.due, dates_));
        if (length_ == PregnancyLength::Weeks41) {
          said += QStringLiteral("\n") + QTr("Counted at 41 weeks, as in France.");
        }
      } else {
        said = Sentence(got.refusal);
      }
    }
  } else {
    DatingInput periodInput = input;
    periodInput.method = DatingMethod::LastPeriod;
    const auto periodDay = usable(periodDate, QTr("The period's first day"), &said);
    const auto scanDay = periodDay ? usable(scanDate, QTr("The scan's date"), &said) : std::nullopt;
    if (periodDay && scanDay) {
      periodInput.date = *periodDay;
      input.date = *scanDay;
      const DueDateChoiceResult got = ChooseDueDate(periodInput, input, length_);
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
    byPeriod->setText(QTr("By the period: %1%2")
                          .arg(ShownDate(c.periodDue, dates_), takesScan ? QString() : ruleChoice));
    byScan->setText(QTr("By the scan: %1%2")
                        .arg(ShownDate(c.scanDue, dates_), takesScan ? ruleChoice : QString()));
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
