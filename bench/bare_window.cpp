// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The barest Qt Widgets program, one QLabel, as the floor that Tovalin's
// start-up and memory are measured against (bench/footprint.py). Like
// Tovalin, it prints the monotonic time of its first expose when
// TOVALIN_REPORT_EXPOSE is set.
#include <QApplication>
#include <QLabel>
#include <cstdlib>

#include "app/first_expose.hpp"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tovalin::FirstExposeReport reporter;
  if (std::getenv("TOVALIN_REPORT_EXPOSE")) app.installEventFilter(&reporter);
  QLabel label(QStringLiteral("Tovalin"));
  label.show();
  return app.exec();
}
