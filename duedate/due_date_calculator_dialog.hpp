// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDialog>
#include <optional>

#include "core/calendar.hpp"
#include "core/due_date_calculator.hpp"
#include "core/pregnancy_length.hpp"

class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tovalin {

// "Calculate Due Date": works out the due date from the last period, a
// conception or embryo-transfer date or a dating scan, and offers it for the
// due-date box. Dates in the future or more than 44 weeks back get a word
// instead of a result. Given the period and a scan together, it shows both
// due dates and the one the redating rule keeps, preselected; the person may
// pick the other.
class DueDateCalculatorDialog : public QDialog {
  Q_OBJECT
 public:
  DueDateCalculatorDialog(LocalDate today, QWidget* parent = nullptr);

  // The method list's entry for the period and a scan together.
  static constexpr int kPeriodAndScan = 5;

  // The week the due date falls at: 40 unless set (the rules then give a
  // date a week later); recalculates.
  void setPregnancyLength(PregnancyLength length);

  // The due date as the box takes it, "06/15/2025"; empty while there is none.
  // With the period and a scan: the date whose button is checked.
  QString result() const { return result_; }

  QComboBox* method;
  QDateEdit* date;  // the period's first day, or the single method's date
  QLabel* dateLabel;
  QSpinBox* cycle;
  QLabel* cycleLabel;
  QDateEdit* scanDate;  // with the period and a scan
  QLabel* scanDateLabel;
  QSpinBox* scanWeeks;
  QSpinBox* scanDays;
  QLabel* scanLabel;
  QRadioButton* byPeriod;  // with the period and a scan: both dates,
  QRadioButton* byScan;    // the rule's choice checked
  QLabel* answer;
  QLabel* decides;  // the midwife or doctor decides the date
  QPushButton* useButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void recalculate();
  // Why `picked` cannot be used, or nothing.
  QString refusal(const QString& what, LocalDate picked) const;
  void showChoice();

  LocalDate today_;
  PregnancyLength length_ = PregnancyLength::Weeks40;
  QString result_;
  std::optional<DueDateChoice> choice_;  // with the period and a scan
};

}  // namespace tovalin
