// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSocketNotifier;
class QTimer;

namespace tovalin {

struct SingleInstanceLimits {
  int answerWaitMs = 3000;   // a later start waits this long for the running copy
  int readTimeoutMs = 1000;  // a connection's message must be complete within this
  int maxConnections = 8;    // connections read at the same time
};

// One running copy per data folder: two copies would save over each other's
// due date every second. The first copy holds a lock file in the data folder,
// whatever runtime folder each copy was started with (from a desktop, `su`,
// ssh or cron), and listens on a Unix socket in a private folder: the
// session's runtime folder, else a private folder it makes in the temporary
// folder. It writes where the socket is next to the lock, so that a later
// start, asking with its launcher's activation token, can find it and have
// the window shown; then that start ends.
//
// The lock is a lock on the lock file (flock), held while the copy runs: a
// file nobody holds is stale whatever it says (left by a killed copy, copied
// from another machine with a restored home folder, empty or garbage) and is
// taken over. The running copy watches its lock file and the data folder:
// when either is removed it makes them again at once, and a later start
// that finds no lock still asks the copy listening at the data folder's
// socket in its runtime folder before it takes the folder for itself.
//
// The running copy never waits for a connection: each is read when data
// arrives, up to the longest message, and closed when it is complete, too
// long, or silent for too long. Only a few are read at a time; the rest wait
// in the socket's queue. (A plain socket and Qt's socket notifier: Qt's
// network library would cost every start its loading for this one message.)
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  using Limits = SingleInstanceLimits;

  // `dataFolder` names the data this copy guards and holds the lock;
  // `runtimeFolder` is a private folder for the socket (PrivateRuntimeFolder()),
  // or empty when the session has none.
  SingleInstance(std::filesystem::path dataFolder, std::filesystem::path runtimeFolder,
                 Limits limits = {});
  ~SingleInstance() override;

  enum class Role {
    First,        // this copy runs the window: it calls listen() next
    Shown,        // another copy runs and was asked to show its window
    NoAnswer,     // another copy holds the lock but did not answer
    Unreachable,  // another copy holds the lock and has no socket to ask
  };
  // Takes the lock, or asks the copy holding it to show its window, passing
  // `activationToken` along (left out unless it is a valid token). Needs no
  // application object: a later start ends before it opens the display.
  Role claim(std::string_view activationToken = {});

  // The first copy listens for later starts, from the event loop, and keeps
  // its claim while it runs.
  void listen();

  // Makes the lock and the address file again when they, or the data
  // folder, were removed from under the running copy. Runs by itself when
  // the folder changes; returns whether the claim is held.
  bool keepClaim();

  // What does not work as it should, when claim() or listen() found trouble;
  // the program runs all the same.
  const QString& problem() const { return problem_; }

  std::filesystem::path lockPath() const { return dataFolder_ / "tovalin.lock"; }
  // "PID\nSOCKET\n": the lock holder's process and its socket ("" for none).
  std::filesystem::path addressPath() const { return dataFolder_ / "tovalin.address"; }
  // Where this copy listens; empty when it does not.
  const std::filesystem::path& socketPath() const { return socketPath_; }

 signals:
  // A later start asked for the window, with its launcher's token ("" when
  // it had none).
  void showRequested(const QString& activationToken);

 private:
  struct Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QTimer* timer = nullptr;
    std::string received;
  };

  bool tryLock();
  void unlock();
  bool lockIsInPlace() const;
  std::optional<qint64> lockHolder() const;
  bool handedToListeningCopy(std::string_view activationToken);
  // The role once the lock is taken: Shown when a listening copy took the
  // request (the lock is given back), else First.
  Role roleWithLock(std::string_view activationToken);
  bool writeAddress();
  void watchFolder();
  void onFolderEvent();
  Role askRunningCopy(std::string_view activationToken);
  bool bindSocket(const std::filesystem::path& path);
  bool bindInTemporaryFolder();
  void onConnection();
  void onReadable(int id);
  void finish(int id, bool timedOut);
  void resumeAccepting();

  std::filesystem::path dataFolder_;
  std::filesystem::path runtimeFolder_;
  Limits limits_;
  int lockFd_ = -1;   // the lock file, flocked while this copy runs
  int watchFd_ = -1;  // inotify on the data folder
  QSocketNotifier* watcher_ = nullptr;
  int server_ = -1;  // the listening socket, a plain Unix socket
  QSocketNotifier* listener_ = nullptr;
  std::filesystem::path socketPath_;
  std::filesystem::path madeFolder_;  // the private temporary folder made for the socket
  std::map<int, Connection> connections_;
  int nextId_ = 0;
  bool toldTimeout_ = false;
  QString problem_;
};

}  // namespace tovalin
