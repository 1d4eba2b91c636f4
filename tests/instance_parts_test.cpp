// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The parts of the one running copy, each alone: the lock and the address
// file, the clean-up of dead socket folders, the folder watch; then the
// whole with a lock that is not Tovalin's own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/folder_watch.hpp"
#include "app/instance_lock.hpp"
#include "app/show_client.hpp"
#include "app/single_instance.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// A socket bound at `path`: listening (its descriptor returned, to close
// later), or closed at once as a killed copy leaves it (-1).
int SocketAt(const fs::path& path, bool listening) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  EXPECT_EQ(::listen(fd, 4), 0);
  if (listening) return fd;
  ::close(fd);
  return -1;
}

template <typename Done>
bool Eventually(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return done();
}

constexpr char kThesis[] = "chapter one\n";

// Only a file of Tovalin's own is ever the lock: whatever else is at its
// place is refused and left byte for byte, mode and all.
TEST(InstanceLock, OnlyAFileOfItsOwnIsEverTheLock) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock, const fs::path& thesis)> put;
    InstanceLock::Outcome outcome;
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}, InstanceLock::Outcome::Taken},
      {"a stale lock",
       [](const fs::path& lock, const fs::path&) { Write(lock, "999999\ntovalin\nhost\n"); },
       InstanceLock::Outcome::Taken},
      {"a symbolic link to the user's file",
       [](const fs::path& lock, const fs::path& thesis) { fs::create_symlink(thesis, lock); },
       InstanceLock::Outcome::Refused},
      {"a symbolic link to nothing",
       [](const fs::path& lock, const fs::path& thesis) {
         fs::create_symlink(thesis.parent_path() / "missing", lock);
       },
       InstanceLock::Outcome::Refused},
      {"a hard link to the user's file",
       [](const fs::path& lock, const fs::path& thesis) { fs::create_hard_link(thesis, lock); },
       InstanceLock::Outcome::Refused},
      {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); },
       InstanceLock::Outcome::Refused},
      {"a named pipe", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); },
       InstanceLock::Outcome::Refused},
      {"a socket", [](const fs::path& lock, const fs::path&) { SocketAt(lock, false); },
       InstanceLock::Outcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path data = tmp.path() / "data";
    fs::create_directory(data);
    const fs::path thesis = tmp.path() / "thesis.txt";
    Write(thesis, kThesis);
    ::chmod(thesis.c_str(), 0644);
    InstanceLock lock(data);
    c.put(lock.lockPath(), thesis);
    const char kind = KindOf(lock.lockPath());
    EXPECT_EQ(lock.take(), c.outcome) << lock.reason();
    EXPECT_EQ(Read(thesis), kThesis);
    EXPECT_EQ(ModeOf(thesis), 0644u);
    EXPECT_FALSE(fs::exists(tmp.path() / "missing"));
    if (c.outcome == InstanceLock::Outcome::Taken) {
      EXPECT_TRUE(lock.inPlace());
      EXPECT_EQ(lock.holder(), ::getpid());
      EXPECT_EQ(ModeOf(lock.lockPath()), 0600u);
      // A second taker finds it held; given back, the file goes.
      InstanceLock other(data);
      EXPECT_EQ(other.take(), InstanceLock::Outcome::Held);
      lock.release();
      EXPECT_FALSE(fs::exists(lock.lockPath()));
    } else {
      EXPECT_NE(lock.reason(), "");
      EXPECT_FALSE(lock.held());
      EXPECT_EQ(KindOf(lock.lockPath()), kind);  // left as it was
      lock.release();
      EXPECT_EQ(KindOf(lock.lockPath()), kind);
    }
  }
}

TEST(InstanceLock, AnotherUsersFileIsNotTheLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  TempFolder tmp;
  InstanceLock lock(tmp.path());
  Write(lock.lockPath(), "12\n");
  ASSERT_EQ(::chown(lock.lockPath().c_str(), 65534, 65534), 0);
  EXPECT_EQ(lock.take(), InstanceLock::Outcome::Refused);
  EXPECT_EQ(Read(lock.lockPath()), "12\n");
}

TEST(InstanceLock, TheAddressFileIsReadStrictlyAndNeverWrittenThroughALink) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"123\n/run/user/1000/tovalin-ab.sock\n", true},
      {"123\n\n", true},  // a copy without a socket
      {"123\nrelative.sock\n", false},
      {"123\n/a\n/b\n", false},
      {"x123\n/a\n", false},
      {"\n/a\n", false},
      {"123\n/a", false},
      {"99999999999\n/a\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseInstanceAddress(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid);
    if (parsed) {
      EXPECT_EQ(FormatInstanceAddress(*parsed), c.text);
    }
  }
  TempFolder tmp;
  const fs::path thesis = tmp.path() / "thesis.txt";
  Write(thesis, kThesis);
  InstanceLock lock(tmp.path());
  fs::create_symlink(thesis, lock.addressPath());
  std::string error;
  ASSERT_TRUE(WriteInstanceAddress(lock.addressPath(), {42, "/s"}, &error)) << error;
  EXPECT_EQ(Read(thesis), kThesis);
  EXPECT_EQ(KindOf(lock.addressPath()), '-');
  EXPECT_EQ(ReadInstanceAddress(lock.addressPath()), (InstanceAddress{42, "/s"}));
}

// Only a folder that is provably a dead socket folder of Tovalin's own is
// removed: asked by connecting to its socket, looked at without following
// any link.
TEST(SocketFolders, OnlyDeadFoldersOfTovalinsOwnAreRemoved) {
  struct Case {
    const char* what;
    const char* name;
    // Makes the folder in `base`; `elsewhere` is a private folder outside.
    std::function<void(const fs::path& folder, const fs::path& elsewhere, std::vector<int>& fds)>
        make;
    bool removed;
  };
  const auto privateFolder = [](const fs::path& folder) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
  };
  const Case cases[] = {
      {"a killed copy's", "tovalin-Dead01",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) {
         privateFolder(f);
         SocketAt(f / "tovalin.sock", false);
       },
       true},
      {"a running copy's", "tovalin-Alive1",
       [&](const fs::path& f, const fs::path&, std::vector<int>& fds) {
         privateFolder(f);
         fds.push_back(SocketAt(f / "tovalin.sock", true));
       },
       false},
      {"the user's empty folder", "tovalin-backup",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) { privateFolder(f); }, false},
      {"a socket and a file", "tovalin-Other1",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) {
         privateFolder(f);
         SocketAt(f / "tovalin.sock", false);
         Write(f / "notes", "mine");
       },
       false},
      {"open to others", "tovalin-Open01",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) {
         privateFolder(f);
         SocketAt(f / "tovalin.sock", false);
         ::chmod(f.c_str(), 0755);
       },
       false},
      {"a link to a running copy's socket", "tovalin-Link01",
       [&](const fs::path& f, const fs::path& elsewhere, std::vector<int>& fds) {
         privateFolder(f);
         fds.push_back(SocketAt(elsewhere / "live.sock", true));
         fs::create_symlink(elsewhere / "live.sock", f / "tovalin.sock");
       },
       false},
      {"a link to a dead socket", "tovalin-Link02",
       [&](const fs::path& f, const fs::path& elsewhere, std::vector<int>&) {
         privateFolder(f);
         SocketAt(elsewhere / "dead.sock", false);
         fs::create_symlink(elsewhere / "dead.sock", f / "tovalin.sock");
       },
       false},
      {"a link to a dead copy's folder", "tovalin-Link03",
       [&](const fs::path& f, const fs::path& elsewhere, std::vector<int>&) {
         privateFolder(elsewhere / "tovalin-Dead09");
         SocketAt(elsewhere / "tovalin-Dead09" / "tovalin.sock", false);
         fs::create_directory_symlink(elsewhere / "tovalin-Dead09", f);
       },
       false},
      {"a file named as the socket", "tovalin-File01",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) {
         privateFolder(f);
         Write(f / "tovalin.sock", "x");
       },
       false},
      {"a name of another shape", "tovalin-Dead.1",
       [&](const fs::path& f, const fs::path&, std::vector<int>&) {
         privateFolder(f);
         SocketAt(f / "tovalin.sock", false);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path base = tmp.path() / "tmp";
    const fs::path elsewhere = tmp.path() / "elsewhere";
    fs::create_directory(base);
    fs::create_directory(elsewhere);
    std::vector<int> fds;
    c.make(base / c.name, elsewhere, fds);
    // Reached by its own path, and by a link to the temporary folder, as a
    // copy with another TMPDIR reaches it.
    fs::create_directory_symlink(base, tmp.path() / "tmplink");
    for (const fs::path& through : {tmp.path() / "tmplink", base}) {
      RemoveDeadSocketFolders(through);
    }
    EXPECT_EQ(KindOf(base / c.name) == '?', c.removed);
    // Nothing elsewhere was touched.
    EXPECT_TRUE(fs::exists(elsewhere));
    if (fs::exists(elsewhere / "tovalin-Dead09")) {
      EXPECT_EQ(KindOf(elsewhere / "tovalin-Dead09" / "tovalin.sock"), 's');
    }
    for (const int fd : fds) ::close(fd);
  }
}

TEST(SocketFolders, ASocketIsAskedByConnecting) {
  TempFolder tmp;
  const int live = SocketAt(tmp.path() / "live.sock", true);
  SocketAt(tmp.path() / "dead.sock", false);
  Write(tmp.path() / "file", "x");
  EXPECT_EQ(ProbeSocket(tmp.path() / "live.sock"), SocketState::Listening);
  EXPECT_EQ(ProbeSocket(tmp.path() / "dead.sock"), SocketState::Dead);
  EXPECT_EQ(ProbeSocket(tmp.path() / "file"), SocketState::Unknown);
  EXPECT_EQ(ProbeSocket(tmp.path() / "missing"), SocketState::Unknown);
  EXPECT_EQ(ProbeSocket(tmp.path() / std::string(200, 'x')), SocketState::Unknown);
  ::close(live);
}

// The watch hears what happens to its names, however it happens, and
// nothing of other names.
TEST(FolderWatchTest, HearsItsNamesRemovedOrReplaced) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    bool heard;
  };
  const Case cases[] = {
      {"removed", [](const fs::path& d) { fs::remove(d / "watched"); }, true},
      {"a link moved over it",
       [](const fs::path& d) {
         fs::create_symlink("/nowhere", d / "new");
         fs::rename(d / "new", d / "watched");
       },
       true},
      {"renamed away", [](const fs::path& d) { fs::rename(d / "watched", d / "gone"); }, true},
      {"the folder removed", [](const fs::path& d) { fs::remove_all(d); }, true},
      {"another name saved",
       [](const fs::path& d) {
         Write(d / ".other.XXXXXX", "x");
         fs::rename(d / ".other.XXXXXX", d / "other");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path folder = tmp.path() / "data";
    fs::create_directory(folder);
    Write(folder / "watched", "x");
    FolderWatch watch(folder, {"watched"});
    ASSERT_TRUE(watch.watch());
    QSignalSpy heard(&watch, &FolderWatch::changed);
    c.change(folder);
    if (c.heard) {
      EXPECT_TRUE(Eventually([&] { return heard.count() > 0; }));
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      EXPECT_EQ(heard.count(), 0);
    }
  }
}

// A lock that is not Tovalin's own is never written; the copies still find
// each other through the address file and the socket, one copy per data
// folder, and a lock replaced while the copy runs is noticed and left alone.
TEST(SingleInstanceWithoutLock, OneCopyPerDataFolderAllTheSame) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock, const fs::path& thesis)> put;
  };
  const Case cases[] = {
      {"a symbolic link", [](const fs::path& lock,
                             const fs::path& thesis) { fs::create_symlink(thesis, lock); }},
      {"a hard link", [](const fs::path& lock,
                         const fs::path& thesis) { fs::create_hard_link(thesis, lock); }},
      {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path data = tmp.path() / "data";
    const fs::path run = tmp.path() / "run";
    fs::create_directory(data);
    fs::create_directory(run);
    ::chmod(run.c_str(), 0700);
    const fs::path thesis = tmp.path() / "thesis.txt";
    Write(thesis, kThesis);
    ::chmod(thesis.c_str(), 0644);
    c.put(data / "tovalin.lock", thesis);
    const char kind = KindOf(data / "tovalin.lock");
    SingleInstance::Limits quick;
    quick.answerWaitMs = 300;
    {
      SingleInstance first(data, run, quick);
      ASSERT_EQ(first.claim(), SingleInstance::Role::First);
      EXPECT_TRUE(first.problem().contains(QStringLiteral("cannot be used")))
          << first.problem().toStdString();
      first.listen();
      QSignalSpy asked(&first, &SingleInstance::showRequested);
      // Later starts, with this runtime folder or none, hand over.
      for (const fs::path& runtime : {run, fs::path()}) {
        SingleInstance later(data, runtime, quick);
        EXPECT_EQ(later.claim("t"), SingleInstance::Role::Shown);
      }
      EXPECT_TRUE(Eventually([&] { return asked.count() == 2; }));
    }
    EXPECT_EQ(Read(thesis), kThesis);
    EXPECT_EQ(ModeOf(thesis), 0644u);
    EXPECT_EQ(KindOf(data / "tovalin.lock"), kind);
    EXPECT_FALSE(fs::exists(data / "tovalin.address"));
  }
}

TEST(SingleInstanceWithoutLock, ALockReplacedWhileRunningIsNoticed) {
  TempFolder tmp;
  const fs::path data = tmp.path() / "data";
  const fs::path run = tmp.path() / "run";
  fs::create_directory(run);
  ::chmod(run.c_str(), 0700);
  const fs::path thesis = tmp.path() / "thesis.txt";
  Write(thesis, kThesis);
  SingleInstance::Limits quick;
  quick.answerWaitMs = 300;
  SingleInstance first(data, run, quick);
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  first.listen();
  QSignalSpy asked(&first, &SingleInstance::showRequested);
  fs::create_symlink(thesis, data / "new-lock");
  fs::rename(data / "new-lock", data / "tovalin.lock");
  // Noticed: the copy no longer holds the lock, and leaves the link alone.
  EXPECT_TRUE(Eventually([&] { return !first.keepClaim(); }));
  EXPECT_EQ(KindOf(data / "tovalin.lock"), 'l');
  EXPECT_EQ(Read(thesis), kThesis);
  // A later start still finds it, with or without a runtime folder.
  for (const fs::path& runtime : {fs::path(), run}) {
    SingleInstance later(data, runtime, quick);
    EXPECT_EQ(later.claim(), SingleInstance::Role::Shown);
  }
  EXPECT_TRUE(Eventually([&] { return asked.count() == 2; }));
  // The link removed, the copy takes its lock again.
  fs::remove(data / "tovalin.lock");
  EXPECT_TRUE(Eventually([&] { return KindOf(data / "tovalin.lock") == '-'; }));
  EXPECT_TRUE(first.keepClaim());
}

}  // namespace
}  // namespace tovalin::test
