// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QEvent>
#include <QObject>
#include <cstdio>
#include <ctime>

namespace tovalin {

// For the start-up benchmark (bench/footprint.py): installed on the
// application when TOVALIN_REPORT_EXPOSE is set, it prints the monotonic
// time of the first expose of any window. The program's own event says when
// the window is on the screen, without an outside observer polling the X
// server. The bare window it is compared with uses the same.
class FirstExposeReport : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !done_) {
      done_ = true;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::fprintf(stderr, "first-expose %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
      std::fflush(stderr);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace tovalin
