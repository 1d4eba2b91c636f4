// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

namespace tovalin {

// One running copy per user and data folder: two copies would save over each
// other's due date every second. The first copy holds a lock file and listens
// on a Unix socket, both in the user's runtime folder; a later copy asks it
// to show its window and ends. A lock left by a copy that was killed is taken
// over. (A plain socket and Qt's socket notifier: Qt's network library would
// cost every start its loading for this one message.)
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `runtimeFolder` holds the lock and the socket (XDG_RUNTIME_DIR);
  // `dataFolder` names the data this copy guards.
  SingleInstance(const QString& runtimeFolder, const std::filesystem::path& dataFolder);
  ~SingleInstance() override;

  enum class Role {
    First,     // this copy runs the window
    Shown,     // another copy runs and was asked to show its window
    NoAnswer,  // another copy holds the lock but did not answer
  };
  Role claim();

  // Why the lock could not be taken, when claim() fails otherwise.
  const QString& problem() const { return problem_; }

  QString lockPath() const { return base_ + QStringLiteral(".lock"); }
  QString socketPath() const { return base_ + QStringLiteral(".socket"); }

 signals:
  // A later copy asked for the window.
  void showRequested();

 private:
  bool askRunningCopy();
  void listen();
  void onConnection();

  QString base_;
  std::unique_ptr<QLockFile> lock_;
  int server_ = -1;  // the listening socket, a plain Unix socket
  QString problem_;
};

// The runtime folder for the lock and socket: XDG_RUNTIME_DIR, or a private
// folder in the temporary folder when the session has none.
QString RuntimeFolder();

}  // namespace tovalin
