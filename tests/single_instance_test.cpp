// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` or about five seconds have passed.
template <typename Done>
bool Eventually(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return done();
}

// A connection to `socket` that does not wait: -1 when the socket's queue is
// full or nothing listens.
int Connect(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the other end closed `fd`.
bool ClosedByPeer(int fd) {
  pollfd ready{fd, POLLIN, 0};
  char byte;
  return ::poll(&ready, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tovalin-instance-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    for (const char* name : {"run1", "run2", "tmp", "cwd"}) makePrivate(root_ / name);
    // The temporary folder and the current folder are the test's own, to see
    // what lands there.
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir) savedTmpdir_ = tmpdir;
    hadTmpdir_ = tmpdir != nullptr;
    ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    savedCwd_ = fs::current_path();
    fs::current_path(root_ / "cwd");
  }

  void TearDown() override {
    fs::current_path(savedCwd_);
    if (hadTmpdir_) {
      ::setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static void makePrivate(const fs::path& folder) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
  }

  static std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
  }

  fs::path data() const { return root_ / "data" / "tovalin"; }

  fs::path root_;
  fs::path savedCwd_;
  std::string savedTmpdir_;
  bool hadTmpdir_ = false;
};

TEST_F(SingleInstanceTest, ALaterStartFindsTheRunningCopyWhateverItsRuntimeFolder) {
  struct Case {
    const char* what;
    fs::path first, second;  // runtime folders; empty: the session has none
  };
  const Case cases[] = {
      {"the same runtime folder", root_ / "run1", root_ / "run1"},
      {"another runtime folder", root_ / "run1", root_ / "run2"},
      {"the later start has none (su, ssh, cron)", root_ / "run1", fs::path()},
      {"the running copy has none", fs::path(), root_ / "run2"},
      {"neither has one", fs::path(), fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SingleInstance first(data(), c.first);
      ASSERT_EQ(first.claim(), SingleInstance::Role::First);
      first.listen();
      EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
      // Its socket is in its runtime folder, or in a private folder of its
      // own in the temporary folder.
      const fs::path folder = first.socketPath().parent_path();
      if (c.first.empty()) {
        EXPECT_EQ(folder.parent_path(), root_ / "tmp");
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
      } else {
        EXPECT_EQ(folder, c.first);
      }
      // The lock and the address are private like the data.
      for (const char* name : {"tovalin.lock", "tovalin.address"}) {
        EXPECT_EQ(fs::status(data() / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
      }
      QSignalSpy asked(&first, &SingleInstance::showRequested);

      SingleInstance second(data(), c.second);
      EXPECT_EQ(second.claim("token-42"), SingleInstance::Role::Shown);
      ASSERT_TRUE(Eventually([&] { return asked.count() == 1; }));
      EXPECT_EQ(asked[0][0].toString().toStdString(), "token-42");
    }
    // Nothing in the current folder, nothing left behind.
    EXPECT_EQ(entries(root_ / "cwd"), 0u);
    EXPECT_EQ(entries(root_ / "tmp"), 0u);
    EXPECT_FALSE(fs::exists(data() / "tovalin.address"));
  }
}

// The running copy keeps its claim when its lock, its address or the whole
// data folder is removed under it: they come back at once, and a later start
// still hands over, also in the moment before they are back.
TEST_F(SingleInstanceTest, TheRunningCopyKeepsItsClaimWhenItsFilesAreRemoved) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> remove;
  };
  const Case cases[] = {
      {"the lock", [](const fs::path& d) { fs::remove(d / "tovalin.lock"); }},
      {"the address", [](const fs::path& d) { fs::remove(d / "tovalin.address"); }},
      {"the data folder", [](const fs::path& d) { fs::remove_all(d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SingleInstance first(data(), root_ / "run1");
    ASSERT_EQ(first.claim(), SingleInstance::Role::First);
    first.listen();
    QSignalSpy asked(&first, &SingleInstance::showRequested);
    const std::string pid = std::to_string(QCoreApplication::applicationPid());
    auto holder = [this](const char* name) {
      std::ifstream in(data() / name);
      std::string line;
      std::getline(in, line);
      return line;
    };

    // Before the running copy has noticed: a later start with the same
    // runtime folder still finds it.
    c.remove(data());
    {
      SingleInstance second(data(), root_ / "run1");
      EXPECT_EQ(second.claim(), SingleInstance::Role::Shown);
    }
    ASSERT_TRUE(Eventually([&] { return asked.count() == 1; }));
    // Then both files are back, the running copy's, and any later start
    // hands over.
    EXPECT_TRUE(Eventually(
        [&] { return holder("tovalin.lock") == pid && holder("tovalin.address") == pid; }));
    EXPECT_TRUE(first.keepClaim());
    c.remove(data());
    EXPECT_TRUE(Eventually([&] {
      return holder("tovalin.lock") == pid && holder("tovalin.address") == pid;
    }));
    for (const fs::path& runtime : {root_ / "run2", fs::path()}) {
      SingleInstance later(data(), runtime);
      EXPECT_EQ(later.claim(), SingleInstance::Role::Shown);
    }
    ASSERT_TRUE(Eventually([&] { return asked.count() == 3; }));
  }
}

// A lock file nobody holds is stale whatever it says: left by a killed copy,
// from another machine (a restored home folder), empty or garbage.
TEST_F(SingleInstanceTest, ALockNobodyHoldsIsTakenOver) {
  const std::string contents[] = {
      "999999\ntovalin\n" + QSysInfo::machineHostName().toStdString() + "\n",
      "4242\ntovalin\nanother-machine\n",
      "1\ntovalin\n" + QSysInfo::machineHostName().toStdString() + "\n",  // a live process
      "",
      std::string("\x00\xff garbage \x7f", 13),
  };
  for (const std::string& text : contents) {
    SCOPED_TRACE(text);
    fs::create_directories(data());
    std::ofstream(data() / "tovalin.lock", std::ios::binary) << text;
    SingleInstance::Limits quick;
    quick.answerWaitMs = 200;
    SingleInstance first(data(), root_ / "run1", quick);
    EXPECT_EQ(first.claim(), SingleInstance::Role::First);
    first.listen();
    SingleInstance second(data(), root_ / "run2", quick);
    EXPECT_EQ(second.claim(), SingleInstance::Role::Shown);
  }
}

// Paths are bytes: a data folder whose name is no UTF-8 still has its lock.
TEST_F(SingleInstanceTest, ADataFolderOfAnyBytesHasItsLock) {
  const fs::path strange = root_ / "d\xff\xfe" / "tovalin";
  SingleInstance first(strange, root_ / "run1");
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
  first.listen();
  EXPECT_TRUE(fs::exists(strange / "tovalin.lock"));
  SingleInstance second(strange, root_ / "run2");
  EXPECT_EQ(second.claim(), SingleInstance::Role::Shown);
  // Nothing was made beside it under another name.
  EXPECT_EQ(entries(root_), 5u);  // run1, run2, tmp, cwd and the strange folder
}

// The private socket folders that killed copies leave in the temporary
// folder are removed at the next start; a living copy's, and anything that
// is not just such a socket, stay.
TEST_F(SingleInstanceTest, AKilledCopysSocketFolderIsRemovedAtTheNextStart) {
  auto socketIn = [](const fs::path& folder, bool keepListening) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "tovalin.sock").string();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    if (keepListening) return fd;
    ::close(fd);  // as a kill -9 leaves it
    return -1;
  };
  const fs::path tmp = root_ / "tmp";
  socketIn(tmp / "tovalin-Dead01", false);
  socketIn(tmp / "tovalin-Dead02", false);
  const int alive = socketIn(tmp / "tovalin-Alive1", true);
  socketIn(tmp / "tovalin-Other1", false);
  std::ofstream(tmp / "tovalin-Other1" / "notes") << "not ours to remove";
  socketIn(tmp / "other-Dead03", false);
  {
    SingleInstance first(data(), root_ / "run1");
    ASSERT_EQ(first.claim(), SingleInstance::Role::First);
    first.listen();
    EXPECT_FALSE(fs::exists(tmp / "tovalin-Dead01"));
    EXPECT_FALSE(fs::exists(tmp / "tovalin-Dead02"));
    EXPECT_TRUE(fs::exists(tmp / "tovalin-Alive1" / "tovalin.sock"));
    EXPECT_TRUE(fs::exists(tmp / "tovalin-Other1" / "notes"));
    EXPECT_TRUE(fs::exists(tmp / "other-Dead03"));
  }
  ::close(alive);
}

TEST_F(SingleInstanceTest, ARunningCopyWithoutASocketIsStillTheOnlyOne) {
  ::setenv("TMPDIR", (root_ / "missing").c_str(), 1);  // no private folder can be made
  SingleInstance first(data(), fs::path());
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  first.listen();
  EXPECT_TRUE(first.socketPath().empty());
  EXPECT_TRUE(first.problem().contains("no private folder")) << first.problem().toStdString();

  SingleInstance::Limits patient;
  patient.answerWaitMs = 60'000;
  SingleInstance second(data(), root_ / "run2", patient);
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(second.claim(), SingleInstance::Role::Unreachable);
  EXPECT_LT(took.elapsed(), 5000);  // told at once, not after waiting
  EXPECT_EQ(entries(root_ / "cwd"), 0u);
}

TEST_F(SingleInstanceTest, TheRunningCopyJudgesEachMessage) {
  SingleInstance::Limits limits;
  limits.readTimeoutMs = 100;
  SingleInstance first(data(), root_ / "run1", limits);
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  first.listen();
  QSignalSpy asked(&first, &SingleInstance::showRequested);
  struct Case {
    const char* what;
    std::vector<std::string> parts;  // written one after the other
    bool end;                        // the sender closes its end afterwards
    std::optional<QString> token;    // nothing: no request
  };
  const Case cases[] = {
      {"no token", {"show\n"}, false, QString()},
      {"a token", {"show sway/app_1-2\n"}, false, QString("sway/app_1-2")},
      {"a message in pieces", {"sh", "ow tok", "en\n"}, false, QString("token")},
      {"200 characters",
       {"show " + std::string(200, 'x') + "\n"},
       false,
       QString(200, QLatin1Char('x'))},
      {"a token too long", {"show " + std::string(300, 'x') + "\n"}, false, std::nullopt},
      {"endless bytes without a newline", {std::string(4096, 's')}, false, std::nullopt},
      {"junk", {"\x01\x02junk\n"}, false, std::nullopt},
      {"a control character in the token", {"show to\x1bken\n"}, false, std::nullopt},
      {"ended before the newline", {"show"}, true, std::nullopt},
      {"silent", {}, false, std::nullopt},
      {"silent after a start", {"sho"}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    const int fd = Connect(first.socketPath());
    ASSERT_GE(fd, 0);
    for (const std::string& part : c.parts) {
      ASSERT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(part.size()));
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (c.end) ::shutdown(fd, SHUT_WR);
    // Judged, then closed: by its end, its size or the time-out.
    EXPECT_TRUE(Eventually([&] { return ClosedByPeer(fd); }));
    ::close(fd);
    QCoreApplication::processEvents();
    if (c.token) {
      ASSERT_EQ(asked.count(), 1);
      EXPECT_EQ(asked[0][0].toString().toStdString(), c.token->toStdString());
    } else {
      EXPECT_EQ(asked.count(), 0);
    }
  }
}

TEST_F(SingleInstanceTest, AFloodOfIdleConnectionsNeverHoldsUpTheWindow) {
  SingleInstance::Limits limits;
  limits.readTimeoutMs = 100;
  limits.maxConnections = 4;
  SingleInstance first(data(), root_ / "run1", limits);
  ASSERT_EQ(first.claim(), SingleInstance::Role::First);
  first.listen();
  QSignalSpy asked(&first, &SingleInstance::showRequested);

  // Fifty idle connections, as many as the socket takes.
  std::vector<int> flood;
  for (int i = 0; i < 50; ++i) {
    if (const int fd = Connect(first.socketPath()); fd >= 0) flood.push_back(fd);
  }
  ASSERT_GE(flood.size(), 8u);

  // The event loop runs on: a 10 ms timer never waits much longer.
  QTimer beat;
  QElapsedTimer since;
  qint64 longestGap = 0;
  QObject::connect(&beat, &QTimer::timeout,
                   [&] { longestGap = std::max(longestGap, since.restart()); });
  beat.start(10);
  since.start();
  QElapsedTimer watched;
  watched.start();
  while (watched.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  beat.stop();
  EXPECT_LT(longestGap, 150);  // waiting on a silent connection would show here

  // A later start gets through once the silent ones have timed out.
  auto later = std::async(std::launch::async, [&] {
    SingleInstance second(data(), root_ / "run2");
    return second.claim("after-the-flood");
  });
  ASSERT_TRUE(Eventually(
      [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(later.get(), SingleInstance::Role::Shown);
  ASSERT_TRUE(Eventually([&] { return asked.count() == 1; }));
  EXPECT_EQ(asked[0][0].toString().toStdString(), "after-the-flood");
  for (const int fd : flood) ::close(fd);
}

// The real program, flooded with connections that never send a word while
// more keep coming, still ends at once on SIGTERM, saving as it goes.
TEST_F(SingleInstanceTest, TheProgramEndsOnSigtermDuringAFlood) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((root_ / "data").string()));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"),
             QString::fromStdString((root_ / "config").string()));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((root_ / "run1").string()));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(TOVALIN_WINDOW_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Its socket, once it listens.
  fs::path socket;
  QElapsedTimer waited;
  waited.start();
  while (socket.empty() && waited.elapsed() < 10000) {
    std::ifstream address(data() / "tovalin.address");
    std::string pid, path;
    if (std::getline(address, pid) && std::getline(address, path) &&
        pid == std::to_string(program.processId())) {
      socket = path;
    }
    QThread::msleep(20);
  }
  ASSERT_FALSE(socket.empty()) << "the program did not listen within 10 s";

  std::vector<int> flood;
  auto topUp = [&] {
    for (int i = 0; i < 50; ++i) {
      if (const int fd = Connect(socket); fd >= 0) flood.push_back(fd);
    }
  };
  QElapsedTimer flooding;
  flooding.start();
  while (flooding.elapsed() < 500) {
    topUp();
    QThread::msleep(5);
  }
  ASSERT_GE(flood.size(), 8u);

  QElapsedTimer ending;
  ending.start();
  program.terminate();  // SIGTERM
  while (program.state() != QProcess::NotRunning && ending.elapsed() < 3000) {
    topUp();
    program.waitForFinished(5);
  }
  const qint64 took = ending.elapsed();
  for (const int fd : flood) ::close(fd);
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished();
  }
  EXPECT_LT(took, 1000) << "SIGTERM took " << took << " ms during the flood";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(fs::exists(data() / "tvl.bbd"));  // saved on its way out
  EXPECT_FALSE(fs::exists(socket));
}

}  // namespace
}  // namespace tovalin::test
