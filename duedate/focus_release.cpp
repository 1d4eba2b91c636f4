// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/focus_release.hpp"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "shell/controls.hpp"
#include "shell/form1.hpp"

namespace tovalin {

namespace {
constexpr int kLaterPeriodMs = 10000;
}

FocusRelease::FocusRelease(Form1& form)
    : QObject(&form),
      box_(form.dueDateBox()),
      timer_(MakeTimer(QString::fromLatin1(Form1::kFocusReleaseTimerName), this, 1500, false)) {
  form.dueDateBox()->setMouseTracking(true);
  form.dueDateBox()->installEventFilter(this);
  connect(timer_, &QTimer::timeout, this, &FocusRelease::check);
}

void FocusRelease::restart() {
  timer_->stop();
  timer_->start();
}

void FocusRelease::check() {
  if (outOfRange_) return;
  emit leaving();
  timer_->setInterval(kLaterPeriodMs);
  timer_->stop();
  emit released();
}

bool FocusRelease::eventFilter(QObject* watched, QEvent* event) {
  // Moving the pointer over the box only enables the timer: a period that
  // already runs goes on.
  // The box and the timer are held here, not read from the window: the
  // window's members are gone while its children are being destroyed.
  if (watched == box_ && event->type() == QEvent::MouseMove && timer_ && !timer_->isActive()) {
    timer_->start();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tovalin
