// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/instance_lock.hpp"
#include "app/show_server.hpp"
#include "core/folders.hpp"

namespace tovalin {

class FolderWatch;

struct SingleInstanceLimits {
  int answerWaitMs = 3000;   // a later start waits this long for the running copy
  int readTimeoutMs = 1000;  // a connection's message must be complete within this
  int maxConnections = 8;    // connections read at the same time
};

// One running copy per data folder: two copies would save over each other's
// due date every second. The first copy holds a lock file in the data folder
// (InstanceLock), whatever runtime folder each copy was started with (from a
// desktop, `su`, ssh or cron), and listens on a Unix socket (ShowServer) in a
// private folder: the session's runtime folder, else a private folder it
// makes in the temporary folder. It writes where the socket is next to the
// lock, so that a later start, asking with its launcher's activation token,
// can find it and have the window shown; then that start ends.
//
// The running copy watches its lock file and the data folder (FolderWatch):
// when either is removed it makes them again at once, and a later start
// that finds no lock still asks the copy listening at the data folder's
// socket in its runtime folder before it takes the folder for itself. A
// lock that is not Tovalin's own (a link, a file with other links, someone
// else's) is never written: the copies then find each other through the
// address file and the socket alone, and a start that finds nobody runs
// alone and says why.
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
  // folder, were removed or replaced under the running copy. Runs by itself
  // when the folder changes; returns whether the lock is held.
  bool keepClaim();

  // What does not work as it should, when claim() or listen() found trouble;
  // the program runs all the same.
  const QString& problem() const { return problem_; }

  std::filesystem::path lockPath() const { return lock_.lockPath(); }
  // "PID\nSOCKET\n": the running copy's process and its socket ("" for none).
  std::filesystem::path addressPath() const { return lock_.addressPath(); }
  // Where this copy listens; empty when it does not.
  std::filesystem::path socketPath() const;

 signals:
  // A later start asked for the window, with its launcher's token ("" when
  // it had none).
  void showRequested(const QString& activationToken);

 private:
  bool handedToListeningCopy(std::string_view activationToken);
  // The role once the lock is taken: Shown when a listening copy took the
  // request (the lock is given back), else First.
  Role roleWithLock(std::string_view activationToken);
  Role askRunningCopy(std::string_view activationToken);
  // When the lock cannot be used: the copy the address file or the runtime
  // folder names is asked; First, saying why, when none answers.
  Role askWithoutLock(std::string_view activationToken);
  bool writeAddress();
  void watchFolder();
  void addProblem(const QString& text);

  std::filesystem::path dataFolder_;
  std::filesystem::path runtimeFolder_;
  Limits limits_;
  InstanceLock lock_;
  bool withoutLock_ = false;  // runs though the lock could not be used
  ShowServer* server_ = nullptr;
  FolderWatch* watch_ = nullptr;
  QString problem_;
};

}  // namespace tovalin
