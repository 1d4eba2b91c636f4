// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The barest Qt Widgets program, one QLabel, as the floor that Tovalin's
// start-up and memory are measured against (bench/footprint.py). Like
// Tovalin, it prints the monotonic time of its first expose when
// TOVALIN_REPORT_EXPOSE is set.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstExpose : public QObject {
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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  FirstExpose reporter;
  if (std::getenv("TOVALIN_REPORT_EXPOSE")) app.installEventFilter(&reporter);
  QLabel label(QStringLiteral("Tovalin"));
  label.show();
  return app.exec();
}
