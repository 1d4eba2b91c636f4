// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "shell/environment.hpp"

class QAction;
class QDialog;
class QLineEdit;

namespace tovalin {

class Form1;
class Pregnancy;

// Recording the birth: "The Baby Is Here..." asks for the date, and
// optionally the time, of birth in the due date's grammar; once a birth is
// recorded, it can be taken back.
class BirthRecord : public QObject {
  Q_OBJECT
 public:
  BirthRecord(Form1& form, const Environment& env, Pregnancy& pregnancy);

  // The menu entries: record, and take back (shown once a birth is recorded).
  QList<QAction*> actions() const { return {recordAction, takeBackAction}; }

  // Opens the dialog, or brings an open one to the front.
  void ask();

  // Records the birth the text gives; a text that is no date, or a birth the
  // rules refuse, is told in a message and nothing is saved. Returns whether
  // it was recorded.
  bool record(const QString& text);

  QDialog* dialog() const { return dialog_; }
  QLineEdit* dateBox() const { return dateBox_; }

  QAction* recordAction;
  QAction* takeBackAction;

 private:
  void update();
  // A birth that could not be saved or taken back: said over the dialog, or
  // over the window.
  void tell(const QString& text);

  Form1& form_;
  const Environment& env_;
  Pregnancy& pregnancy_;
  QPointer<QDialog> dialog_;
  QPointer<QLineEdit> dateBox_;
};

}  // namespace tovalin
