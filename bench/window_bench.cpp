// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/program.hpp"
#include "shell/environment.hpp"
#include "shell/form1.hpp"

namespace tovalin {
namespace {

class NoDialogs : public Dialogs {
 public:
  void information(QWidget*, const QString&, const QString&) override {}
  void warning(QWidget*, const QString&, const QString&) override {}
  SaveFailure notesNotSaved(QWidget*, const QString&) override { return SaveFailure::KeepOpen; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  bool confirm(QWidget*, const QString&, const QString&) override { return false; }
};

// One whole tick in the shown window, a second later each time: the file
// already holds the date, so it is read and compared but not written.
void BM_WindowTick(benchmark::State& state) {
  QTemporaryDir dir;
  NoDialogs dialogs;
  LocalDateTime now = MakeLocal(2025, 3, 1, 10, 30, 15);
  Environment env;
  env.clock = [&now] { return now; };
  env.dataFolder = dir.path().toStdString();
  env.dialogs = &dialogs;
  Program program(env);
  program.start();
  program.form().dueDateBox()->setText(QStringLiteral("06/15/2025"));
  program.tick();
  for (auto _ : state) {
    now += std::chrono::seconds{1};
    program.tick();
  }
}
BENCHMARK(BM_WindowTick);

}  // namespace
}  // namespace tovalin
