// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include "app/single_instance.hpp"
#include "core/text_file.hpp"
#include "fixture.hpp"
#include "notes/form3.hpp"
#include "notes/notes.hpp"

namespace tovalin::test {
namespace {

// What a path is, read without ever opening a pipe or a device: its type,
// its link target and, for a small file, its bytes.
std::string Fingerprint(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  std::string print = std::to_string(st.st_mode) + ":" + std::to_string(st.st_size);
  if (S_ISLNK(st.st_mode)) return print + "->" + fs::read_symlink(path).string();
  if (S_ISREG(st.st_mode) && st.st_size < 100000) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    print += ":" + s.str();
  }
  return print;
}

// Ways the due-date or notes file can be something other than our file.
struct Probe {
  const char* what;
  std::function<void(const fs::path&)> make;
};

std::vector<Probe> StrangeFiles() {
  return {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a file far too large",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << "06/15/2025\r\n";
         fs::resize_file(p, 64 * 1024 * 1024 + 1);  // sparse: quick to make
       }},
      {"a file that cannot be read",
       [](const fs::path& p) {
         if (::geteuid() != 0) {
           std::ofstream(p, std::ios::binary) << "06/15/2025\r\n";
           fs::permissions(p, fs::perms::none);
         } else {
           // Root reads any file: one whose reads fail stands in for it.
           fs::create_symlink("/proc/self/mem", p);
         }
       }},
      {"a link that loops", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
  };
}

using HardeningTest = ProgramTest;

TEST_F(HardeningTest, AStrangeDueDateFileIsToldAndLeftAsItIs) {
  for (const Probe& probe : StrangeFiles()) {
    SCOPED_TRACE(probe.what);
    fs::remove_all(dueFile().parent_path());
    fs::create_directories(dueFile().parent_path());
    probe.make(dueFile());
    const std::string before = Fingerprint(dueFile());
    dialogs.shown.clear();
    start();  // returns: nothing blocked
    EXPECT_TRUE(design().Text1->text().isEmpty());
    design().Text1->setText(QStringLiteral("06/15/2025"));
    for (int i = 0; i < 3; ++i) tick();
    program->saveAtExit();
    EXPECT_EQ(Fingerprint(dueFile()), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromStdString(dueFile().string())));
    EXPECT_EQ(design().Text1->text(), "06/15/2025");  // what was typed stays in view
    // Nothing was left beside it either.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dueFile().parent_path()), fs::directory_iterator{}),
        1);
    program.reset();
  }
}

TEST_F(HardeningTest, AFileSwappedForAPipeWhileRunningIsLeftAlone) {
  start();
  design().Text1->setText(QStringLiteral("06/15/2025"));
  tick();
  ASSERT_EQ(readFile(dueFile()), "06/15/2025\r\n");
  fs::remove(dueFile());
  ASSERT_EQ(::mkfifo(dueFile().c_str(), 0600), 0);
  design().Text1->setText(QStringLiteral("06/16/2025"));
  tick();
  tick();
  struct stat st {};
  ASSERT_EQ(::lstat(dueFile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  // Once the pipe is gone, the date is saved again.
  fs::remove(dueFile());
  tick();
  EXPECT_EQ(readFile(dueFile()), "06/16/2025\r\n");
}

// While no new file can be made (no room, no inodes, a read-only mount: here
// no descriptor left, which changes nothing in the folder either), the
// typed date stays unsaved, is told once, and is saved as soon as it can be:
// at the next tick or as the program ends.
TEST_F(HardeningTest, ADateThatCouldNotBeSavedIsSavedOnceThereIsRoom) {
#ifdef TOVALIN_SANITIZED
  GTEST_SKIP() << "no free file descriptor stands in for the full disk here, and the sanitizers' "
                  "checks need one to read the memory map; the suite as shipped runs it";
#endif
  struct NoNewFiles {
    rlimit before{};
    NoNewFiles() {
      ::getrlimit(RLIMIT_NOFILE, &before);
      const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      ::close(lowest);
      rlimit none = before;
      none.rlim_cur = static_cast<rlim_t>(lowest);
      ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoNewFiles() { end(); }
    void end() { ::setrlimit(RLIMIT_NOFILE, &before); }
  };
  for (const bool atExit : {false, true}) {
    SCOPED_TRACE(atExit ? "saved as the program ends" : "saved at the next tick");
    fs::remove_all(dueFile().parent_path());
    writeFile(dueFile(), "06/15/2025\r\n");
    dialogs.shown.clear();
    start();
    QLineEdit* box = design().Text1;
    {
      NoNewFiles full;
      box->setText(QStringLiteral("07/20/2025"));
      for (int i = 0; i < 3; ++i) tick();
      full.end();
      EXPECT_EQ(readFile(dueFile()), "06/15/2025\r\n");
    }
    EXPECT_EQ(dialogs.shown.size(), 1u);  // told once
    EXPECT_FALSE(program->pregnancy().fileInSync());
    // The older saved date never comes back over the typed one.
    EXPECT_FALSE(program->pregnancy().restore());
    EXPECT_EQ(design().Text1->text(), "07/20/2025");
    if (atExit) {
      program->saveAtExit();
    } else {
      tick();
    }
    EXPECT_EQ(readFile(dueFile()), "07/20/2025\r\n");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    program.reset();
  }
}

TEST_F(HardeningTest, StrangeNotesAreToldAndNeverOpenedOrSavedOver) {
  for (const Probe& probe : StrangeFiles()) {
    SCOPED_TRACE(probe.what);
    fs::remove_all(notesFile().parent_path());
    fs::create_directories(notesFile().parent_path());
    probe.make(notesFile());
    const std::string before = Fingerprint(notesFile());
    dialogs.shown.clear();
    start();
    program->notes().open();
    EXPECT_EQ(program->notes().window(), nullptr);
    program->saveAtExit();
    EXPECT_EQ(Fingerprint(notesFile()), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromStdString(notesFile().string())));
    program.reset();
  }
}

TEST_F(HardeningTest, RetypingTheDateWithTheHeartOnKeepsEveryKey) {
  start();
  const Design f = design();
  f.Text1->setText(QStringLiteral("06/15/2025"));
  tick();
  f.Check1->setChecked(true);
  f.Text1->setFocus();
  f.Text1->selectAll();
  for (const QChar key : QStringLiteral("07/20/2025")) {
    // Keys go wherever the keyboard focus is, as a user's keys do.
    QTest::keyClick(f->focusWidget(), key.toLatin1());
    tick();  // a tick between keys, as at a normal pace
  }
  EXPECT_EQ(f.Text1->text(), "07/20/2025");
  EXPECT_EQ(f->focusWidget(), f.Text1);
  EXPECT_EQ(readFile(dueFile()), "07/20/2025\r\n");
  EXPECT_FALSE(f.Check1->isChecked());  // the text "0" on the way stopped the heart
}

TEST_F(HardeningTest, TheDueDateBoxTakesAFewHundredCharactersNotMore) {
  start();
  design().Text1->setText(QString(5000, QLatin1Char('x')));
  EXPECT_EQ(design().Text1->text().size(), Form1::kDueDateMaxLength);
  // A file with a longer text is no due date file: left as it is.
  program.reset();
  writeFile(dueFile(), std::string(Form1::kDueDateMaxLength + 1, 'x') + "\r\n");
  dialogs.shown.clear();
  start();
  EXPECT_TRUE(design().Text1->text().isEmpty());
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A warning that comes by itself (the disk filled up while the user types)
// is shown once, without blocking the window or asking to be activated:
// what is typed goes on into the box.
TEST(Notices, AWarningThatComesByItselfNeverBlocksTheWindow) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  MessageBoxes dialogs;
  WarnOnce once;
  once.warn(dialogs, &window, QStringLiteral("Tovalin cannot save the due date"));
  once.warn(dialogs, &window, QStringLiteral("Tovalin cannot save the due date"));  // once
  QCoreApplication::processEvents();
  int shown = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* message = qobject_cast<QMessageBox*>(top); message && message->isVisible()) {
      ++shown;
      EXPECT_EQ(message->windowModality(), Qt::NonModal);
      EXPECT_TRUE(message->testAttribute(Qt::WA_ShowWithoutActivating));
      EXPECT_TRUE(message->text().contains(QStringLiteral("cannot save")));
    }
  }
  EXPECT_EQ(shown, 1);
  // Nothing modal: the window goes on taking input. (Whether the desktop
  // leaves the window active is up to its window manager, which honours
  // WA_ShowWithoutActivating; the offscreen platform activates every new
  // window.)
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
  QTest::keyClicks(box, "06/15");
  EXPECT_EQ(box->text(), QStringLiteral("06/15"));
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* message = qobject_cast<QMessageBox*>(top)) message->close();
  }
}

TEST_F(HardeningTest, StaleTemporariesOfAnInterruptedSaveAreRemovedAtStart) {
  writeFile(dueFile(), "06/15/2025\r\n");
  writeFile(dueFile().parent_path() / ".tvl.bbd.Ab12Cd", "06/1");
  writeFile(dueFile().parent_path() / ".tvln.bbd.Ef34Gh", "half of the no");
  writeFile(dueFile().parent_path() / ".tvlb.bbd.Ij56Kl", "03/0");
  writeFile(dueFile().parent_path() / ".calendar-id.Mn78Op", "id=00");
  writeFile(dueFile().parent_path() / ".tovalin.address.Qr90St", "12");
  start();
  EXPECT_EQ(
      std::distance(fs::directory_iterator(dueFile().parent_path()), fs::directory_iterator{}), 1);
  EXPECT_EQ(design().Text1->text(), "06/15/2025");
}

TEST_F(HardeningTest, ALinkedDueDateFileStaysALink) {
  const fs::path target = dueFile().parent_path() / "dotfiles" / "tvl.bbd";
  writeFile(target, "06/15/2025\r\n");
  fs::create_symlink("dotfiles/tvl.bbd", dueFile());
  start();
  EXPECT_EQ(design().Text1->text(), "06/15/2025");
  design().Text1->setText(QStringLiteral("06/16/2025"));
  tick();
  EXPECT_TRUE(fs::is_symlink(dueFile()));
  EXPECT_EQ(readFile(target), "06/16/2025\r\n");
}

TEST_F(HardeningTest, ASecondCopyAsksTheFirstToShowItsWindow) {
  start();
  const fs::path runtime = dueFile().parent_path().parent_path() / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  SingleInstance first(dueFile().parent_path(), runtime);
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  first.listen();
  QObject::connect(&first, &SingleInstance::showRequested,
                   [this](const QString& token) { program->showWindow(token); });
  form().showMinimized();
  QSignalSpy asked(&first, &SingleInstance::showRequested);

  {
    SingleInstance second(dueFile().parent_path(), runtime);
    EXPECT_EQ(second.claim(), SingleInstance::Role::Shown);
  }
  ASSERT_TRUE(asked.wait(5000));
  EXPECT_FALSE(form().isMinimized());
  EXPECT_TRUE(form().isVisible());

  // Another data folder is another program.
  SingleInstance other(dueFile().parent_path() / "other", runtime);
  EXPECT_EQ(other.claim(), SingleInstance::Role::First);
}

}  // namespace
}  // namespace tovalin::test
