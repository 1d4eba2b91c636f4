// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDialog>
#include <optional>

#include "core/calendar.hpp"
#include "core/due_date_calculator.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tovalin {

// "Calculate Due Date": works out the due date from the last period, a
// conception or embryo-transfer date or a dating scan (weeks and days, or a
// crown-rump length), and offers it for the due-date box. Dates in the future
// or more than 44 weeks back get a word instead of a result. Given the period
// and a scan together, it shows both due dates and the one the redating rule
// keeps, preselected; the person may pick the other.
//
// The dates are plain text fields read as the due-date box reads its text,
// each with the date it understood in words as its tooltip. Each kind of date
// has a field of its own, so that a date typed for one method never stands
// for another's. With a saved due date the fields start from it, counted back
// at the length in use (the period's first day at the start of the pregnancy,
// the scan's weeks as the status line has them, and so on), so that "Use This
// Date" gives the same date again; else the dates start empty.
class DueDateCalculatorDialog : public QDialog {
  Q_OBJECT
 public:
  // `dates`: how the region writes a date; the fields read and show dates so.
  // `length`: the week the due date falls at.
  explicit DueDateCalculatorDialog(LocalDate today, std::optional<LocalDate> saved = std::nullopt,
                                   const DateStyle& dates = {},
                                   PregnancyLength length = PregnancyLength::Weeks40,
                                   QWidget* parent = nullptr);

  // Entries of the method list that tests and callers pick by number.
  static constexpr int kScan = 4;
  static constexpr int kCrownRump = 5;
  static constexpr int kPeriodAndScan = 6;
  static constexpr int kPeriodAndCrownRump = 7;

  // The week the due date falls at: 40 unless set (the rules then give a
  // date a week later); recalculates.
  void setPregnancyLength(PregnancyLength length);

  // The due date as the box takes it, "06/15/2025"; empty while there is none.
  // With the period and a scan: the date whose button is checked.
  QString result() const { return result_; }

  // Every date field's text is read here, and only here: the due-date box's
  // grammar. Empty when the text is no date.
  std::optional<LocalDate> readDate(const QString& text) const;

  QComboBox* method;
  QLineEdit* periodDate;  // the last period's first day, alone or beside a scan
  QSpinBox* cycle;
  QLineEdit* conceptionDate;
  QLineEdit* transfer3Date;  // a day-3 embryo's transfer
  QLineEdit* transfer5Date;  // a day-5 embryo's transfer
  QLineEdit* scanDate;       // a scan's, alone or beside the period
  QSpinBox* scanWeeks;
  QSpinBox* scanDays;
  QDoubleSpinBox* crownRump;  // mm
  QRadioButton* byPeriod;     // with the period and a scan: both dates,
  QRadioButton* byScan;       // the rule's choice checked
  QLabel* answer;
  QLabel* decides;  // the midwife or doctor decides the date
  QPushButton* useButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* dateField(QLabel* label);
  // Shows a date in a field as it is typed there.
  void showDate(QLineEdit* field, LocalDate date);
  // How a date is typed into a field, e.g. "MM/DD/YYYY".
  QString dateForm() const;
  // The date a field holds, or why it cannot be used (`said`).
  std::optional<LocalDate> usable(QLineEdit* field, const QString& what, QString* said) const;
  void recalculate();
  // Why `picked` cannot be used, or nothing.
  QString refusal(const QString& what, LocalDate picked) const;
  void showChoice();

  QFormLayout* form_;
  LocalDate today_;
  DateStyle dates_;
  PregnancyLength length_ = PregnancyLength::Weeks40;
  QString result_;
  std::optional<DueDateChoice> choice_;  // with the period and a scan
};

}  // namespace tovalin
