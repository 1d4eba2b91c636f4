// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "heartbeat/heartbeat.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "shell/controls.hpp"
#include "shell/form1.hpp"

namespace tovalin {

Heartbeat::Heartbeat(Form1& form)
    : QObject(&form),
      form_(form),
      timer_(MakeTimer(QString::fromLatin1(Form1::kHeartbeatTimerName), this, 1000, false)) {
  connect(timer_, &QTimer::timeout, this, &Heartbeat::beat);
  connect(form_.heartbeatBox(), &QCheckBox::toggled, this, &Heartbeat::onCheckChanged);
}

int Heartbeat::intervalForWeek(int week) {
  struct Band {
    int lastWeek;
    int intervalMs;
  };
  // The heart beats faster early in pregnancy: about 160 beats a minute
  // at 188 ms, 120 at 250 ms (a beat is two pictures).
  static constexpr Band kBands[] = {{4, 0}, {18, 188}, {23, 200}, {31, 212}, {35, 237}, {40, 250}};
  for (const Band& band : kBands) {
    if (week <= band.lastWeek) return band.intervalMs;
  }
  return 0;
}

void Heartbeat::beat() {
  QWidget* large = form_.largeHeart();
  QWidget* small = form_.smallHeart();
  if (!large->isHidden()) {
    large->hide();
    small->show();
  } else {
    small->hide();
    large->show();
  }
}

void Heartbeat::switchOff() {
  timer_->stop();
  form_.heartbeatBox()->setChecked(false);
}

void Heartbeat::showWeek(int week) {
  const int interval = week != 0 ? intervalForWeek(week) : 0;
  if (interval == 0) {
    switchOff();
  } else {
    timer_->setInterval(interval);
  }
}

void Heartbeat::setResting(bool resting) {
  QCheckBox* box = form_.heartbeatBox();
  if (resting && box->isChecked()) switchOff();
  if (box->isEnabled() == resting) box->setEnabled(!resting);
}

void Heartbeat::setInSight(bool inSight) {
  inSight_ = inSight;
  if (inSight_ && form_.heartbeatBox()->isChecked()) {
    timer_->start();
  } else {
    timer_->stop();
  }
}

void Heartbeat::onCheckChanged(bool ticked) {
  if (ticked && inSight_) {
    timer_->start();
  } else {
    timer_->stop();
  }
  // The focus stays where it is: on the box the user ticked (a second Space
  // unticks it), or wherever the user is when the program unticks it.
}

}  // namespace tovalin
