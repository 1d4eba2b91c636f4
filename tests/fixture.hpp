// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/program.hpp"
#include "shell/context_menu.hpp"
#include "shell/controls.hpp"
#include "shell/environment.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/progress_bar.hpp"
#include "shell/wall_clock_alarm.hpp"

namespace tovalin::test {

namespace fs = std::filesystem;

// Answers the program's messages and remembers them.
class RecordingDialogs : public Dialogs {
 public:
  struct Shown {
    QString kind, title, text;
  };
  std::vector<Shown> shown;
  std::vector<SaveFailure> answers;  // for notesNotSaved, in order; KeepOpen when none is left
  std::function<void()> whileShown;  // runs while a message is up, as a user would act

  void information(QWidget*, const QString& title, const QString& text) override {
    shown.push_back({QStringLiteral("information"), title, text});
    if (whileShown) whileShown();
  }
  void warning(QWidget*, const QString& title, const QString& text) override {
    shown.push_back({QStringLiteral("warning"), title, text});
  }
  bool confirmAnswer = true;  // what confirm answers
  bool confirm(QWidget*, const QString& text, const QString& action) override {
    shown.push_back({QStringLiteral("confirm"), action, text});
    return confirmAnswer;
  }
  QString saveAnswer;  // what saveFileName answers
  QString saveFileName(QWidget*, const QString& title, const QString& proposed,
                       const QString&) override {
    shown.push_back({QStringLiteral("saveFileName"), title, proposed});
    return saveAnswer;
  }
  SaveFailure notesNotSaved(QWidget*, const QString& text) override {
    shown.push_back({QStringLiteral("notesNotSaved"), QString(), text});
    if (answers.empty()) return SaveFailure::KeepOpen;
    const SaveFailure answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

// The main window's controls under the names of its layout, found by their
// object names: what a test checks is the window the user sees.
template <typename T>
T* Find(QObject* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

struct Design {
  Form1* window;
  QLineEdit* Text1 = Find<QLineEdit>(window, "Text1");
  QPlainTextEdit* Text2 = Find<QPlainTextEdit>(window, "Text2");
  QLineEdit* Text3 = Find<QLineEdit>(window, "Text3");
  QComboBox* Combo1 = Find<QComboBox>(window, "Combo1");
  QCheckBox* Check1 = Find<QCheckBox>(window, "Check1");
  QWidget* Image1 = Find<QWidget>(window, "Image1");
  QWidget* Image2 = Find<QWidget>(window, "Image2");
  ProgressBar* ProgressBar1 = Find<ProgressBar>(window, "ProgressBar1");
  QTimer* Timer1 = Find<QTimer>(window, "Timer1");
  QTimer* Timer2 = Find<QTimer>(window, "Timer2");
  QTimer* Timer3 = Find<QTimer>(window, "Timer3");
  Frame* Frame1 = Find<Frame>(window, "Frame1");
  Frame* Frame2 = Find<Frame>(window, "Frame2");
  Frame* Frame3 = Find<Frame>(window, "Frame3");
  Label* Label1 = Find<Label>(window, "Label1");
  Label* Label2 = Find<Label>(window, "Label2");
  Label* Label3 = Find<Label>(window, "Label3");
  Label* Label4 = Find<Label>(window, "Label4");
  Label* Label5 = Find<Label>(window, "Label5");
  Label* Label6 = Find<Label>(window, "Label6");
  Label* Label7 = Find<Label>(window, "Label7");
  Label* Label8 = Find<Label>(window, "Label8");
  Label* Label9 = Find<Label>(window, "Label9");
  Label* Label10 = Find<Label>(window, "Label10");
  Label* Label11 = Find<Label>(window, "Label11");
  Label* Label12 = Find<Label>(window, "Label12");
  Label* Label13 = Find<Label>(window, "Label13");
  Label* Label14 = Find<Label>(window, "Label14");
  Label* Label15 = Find<Label>(window, "Label15");
  Label* Label16 = Find<Label>(window, "Label16");
  Label* Label18 = Find<Label>(window, "Label18");
  Label* Label20 = Find<Label>(window, "Label20");
  Label* Label21 = Find<Label>(window, "Label21");
  Line* Line1 = Find<Line>(window, "Line1");
  Line* Line2 = Find<Line>(window, "Line2");
  Line* Line4 = Find<Line>(window, "Line4");
  Line* Line5 = Find<Line>(window, "Line5");
  Line* Line6 = Find<Line>(window, "Line6");
  Line* Line7 = Find<Line>(window, "Line7");
  Line* Line8 = Find<Line>(window, "Line8");
  Line* Line9 = Find<Line>(window, "Line9");
  Line* Line10 = Find<Line>(window, "Line10");
  Line* Line11 = Find<Line>(window, "Line11");

  Form1* operator->() const { return window; }
};

// A program with a clock the test sets, a data folder of its own and
// United States separators.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tovalin-widgets-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    env_.clock = [this] { return now; };
    env_.dataFolder = root_ / "tovalin";
    env_.separators = Separators{",", "."};
    env_.dialogs = &dialogs;
    env_.configHome = root_ / "config";
    env_.trayAvailable = [this] { return trayAvailable; };
    env_.taskbarAvailable = [this] { return taskbarAvailable; };
    env_.fontScale = 1.0;
    env_.bus = [this] { return bus; };
    // An alarm that only remembers its moment; tests ring it.
    env_.alarm = [](QObject* parent) { return new WallClockAlarm(parent); };
    // Qt's own opener unless a test answers in its place.
    env_.openUrl = [this](const QUrl& url, std::function<void(bool)> done) {
      if (openUrl) {
        openUrl(url, std::move(done));
      } else {
        done(QDesktopServices::openUrl(url));
      }
    };
  }

  void TearDown() override {
    program.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Creates the program without showing it.
  Program& create() {
    env_.regionLength = regionLength;
    program = std::make_unique<Program>(env_);
    return *program;
  }

  // Creates, places, shows and brings the main window up to date, as at
  // start-up.
  Program& start(bool minimized = false) {
    create();
    program->start(minimized);
    return *program;
  }

  Form1& form() { return program->form(); }
  Design design() { return Design{&program->form()}; }

  void tick() { program->tick(); }

  fs::path dueFile() const { return env_.dataFolder / "tvl.bbd"; }
  fs::path notesFile() const { return env_.dataFolder / "tvln.bbd"; }

  void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Makes the data folder impossible to create: its parent is a plain file.
  void breakDataFolder() {
    writeFile(root_ / "blocked", "x");
    env_.dataFolder = root_ / "blocked" / "tovalin";
  }

  fs::path configHome() const { return env_.configHome; }

  // The region's date style the program reads and writes dates in.
  void setDates(const DateStyle& style) { env_.dates = style; }

  LocalDateTime now = MakeLocal(2025, 3, 1, 10, 30, 15);
  bool trayAvailable = false;
  // The week the region sets the due date at (41 in France).
  PregnancyLength regionLength = PregnancyLength::Weeks40;
  bool taskbarAvailable = true;
  std::function<void(const QUrl&, std::function<void(bool)>)> openUrl;  // none: Qt's
  QDBusConnection bus = QDBusConnection(QString());  // none unless a test sets one
  RecordingDialogs dialogs;
  std::unique_ptr<Program> program;

 private:
  fs::path root_;
  Environment env_;
};

inline QString Text(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
  return {};
}

}  // namespace tovalin::test
