// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "core/tick.hpp"

namespace tovalin {

class Form1;

// Takes the keyboard focus out of the due-date box after a quiet period,
// once the pointer has moved over it or its text has changed; waits while
// the due date is out of range, so that it can be put right.
class FocusRelease : public QObject {
  Q_OBJECT
 public:
  explicit FocusRelease(Form1& form);

  // Starts the quiet period afresh (every change of the box's text).
  void restart();

  // The check at the end of a period.
  void check();

  // The progress state of the latest snapshot.
  void setProgressState(ProgressState state) { outOfRange_ = state == ProgressState::OutOfRange; }

  QTimer* timer() const { return timer_; }

 signals:
  // The quiet period ended: the focus is to leave the box now, for where it
  // rests (the countdown summary).
  void leaving();
  // The focus left the box at the end of a quiet period.
  void released();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> box_;  // compared only: it may be half destroyed
  QPointer<QTimer> timer_;
  bool outOfRange_ = false;
};

}  // namespace tovalin
