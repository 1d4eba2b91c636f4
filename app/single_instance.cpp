// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/single_instance.hpp"

#include <unistd.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/folder_watch.hpp"
#include "app/show_client.hpp"
#include "core/show_request.hpp"
#include "core/text_file.hpp"
#include "shell/environment.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace fs = std::filesystem;

namespace {

// A later start tries again this often while the running copy is starting.
constexpr int kRetryMs = 20;

// The socket's name in the runtime folder: one per data folder, as other
// copies with other data folders may share the runtime folder.
std::string SocketName(const fs::path& dataFolder) {
  const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(dataFolder.native()),
                                                  QCryptographicHash::Sha256)
                             .toHex()
                             .left(16);
  return "tovalin-" + key.toStdString() + ".sock";
}

// The temporary folder: TMPDIR when it is absolute, else /tmp; never the
// current folder.
fs::path TemporaryBase() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir == '/' ? fs::path(tmpdir) : fs::path("/tmp");
}

void Tell(const QString& text) {
  std::fprintf(stderr, "tovalin: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

SingleInstance::SingleInstance(fs::path dataFolder, fs::path runtimeFolder, Limits limits)
    : dataFolder_(std::move(dataFolder)),
      runtimeFolder_(std::move(runtimeFolder)),
      limits_(limits),
      lock_(dataFolder_) {}

SingleInstance::~SingleInstance() {
  delete server_;  // the socket and its folder first
  server_ = nullptr;
  // The address goes only while it is this copy's.
  if (lock_.held() || withoutLock_) {
    if (const auto address = ReadInstanceAddress(addressPath());
        address && address->pid == ::getpid()) {
      ::unlink(addressPath().c_str());
    }
  }
  lock_.release();
}

fs::path SingleInstance::socketPath() const { return server_ ? server_->socketPath() : fs::path(); }

void SingleInstance::addProblem(const QString& text) {
  problem_ = problem_.isEmpty() ? text : problem_ + QStringLiteral("; ") + text;
}

SingleInstance::Role SingleInstance::claim(std::string_view activationToken) {
  std::string error;
  if (!EnsureFolder(dataFolder_, &error)) {
    addProblem(QTr("the data folder %1 cannot be created (%2); a second copy would "
                   "not be noticed")
                   .arg(PathText(dataFolder_), QString::fromLocal8Bit(error.c_str())));
    return Role::First;  // better two copies than none
  }
  switch (lock_.take()) {
    case InstanceLock::Outcome::Taken:
      return roleWithLock(activationToken);
    case InstanceLock::Outcome::Held:
      return askRunningCopy(activationToken);
    case InstanceLock::Outcome::Refused:
    case InstanceLock::Outcome::Failed:
      break;
  }
  return askWithoutLock(activationToken);
}

SingleInstance::Role SingleInstance::roleWithLock(std::string_view activationToken) {
  // The lock may have been removed from under a running copy a moment ago:
  // the copy listening for this data folder is asked first.
  if (handedToListeningCopy(activationToken)) {
    lock_.release();
    return Role::Shown;
  }
  return Role::First;
}

bool SingleInstance::handedToListeningCopy(std::string_view activationToken) {
  if (runtimeFolder_.empty()) return false;
  return SendToRunningCopy(runtimeFolder_ / SocketName(dataFolder_), ShowMessage(activationToken));
}

SingleInstance::Role SingleInstance::askRunningCopy(std::string_view activationToken) {
  const std::string message = ShowMessage(activationToken);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    // The copy that held the lock may have ended meanwhile.
    switch (lock_.take()) {
      case InstanceLock::Outcome::Taken:
        return roleWithLock(activationToken);
      case InstanceLock::Outcome::Refused:
      case InstanceLock::Outcome::Failed:
        return askWithoutLock(activationToken);
      case InstanceLock::Outcome::Held:
        break;
    }
    // The address is the lock holder's only once it has listened: until then
    // it is missing or left from an earlier copy.
    const auto address = ReadInstanceAddress(addressPath());
    const auto holder = lock_.holder();
    if (holder && address) {
      if (address->pid == *holder) {
        if (address->socket.empty()) return Role::Unreachable;
        if (SendToRunningCopy(address->socket, message)) return Role::Shown;
      }
    } else if (handedToListeningCopy(activationToken)) {
      // The address is missing (removed a moment ago): the copy listening
      // for this data folder in this session is the one holding the lock.
      return Role::Shown;
    }
    if (waited.elapsed() >= limits_.answerWaitMs) return Role::NoAnswer;
    QThread::msleep(kRetryMs);
  }
}

SingleInstance::Role SingleInstance::askWithoutLock(std::string_view activationToken) {
  const std::string message = ShowMessage(activationToken);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    // Without a lock the address file is the running copy's word: its
    // socket answers only while that copy runs.
    const auto address = ReadInstanceAddress(addressPath());
    if (address && !address->socket.empty() && SendToRunningCopy(address->socket, message)) {
      return Role::Shown;
    }
    if (handedToListeningCopy(activationToken)) return Role::Shown;
    // A copy that listens but is busy (its queue full) is waited for; one
    // that is gone, or none at all, is not.
    const bool busy = address && !address->socket.empty() &&
                      ProbeSocket(address->socket) == SocketState::Listening;
    if (!busy || waited.elapsed() >= limits_.answerWaitMs) break;
    QThread::msleep(kRetryMs);
  }
  withoutLock_ = true;
  addProblem(QTr("the lock file %1 cannot be used (%2) and is left as it is; no running copy "
                 "answered, so this one runs without it, and a copy started at the same moment "
                 "would not be noticed")
                 .arg(PathText(lockPath()), QString::fromStdString(lock_.reason())));
  return Role::First;
}

bool SingleInstance::writeAddress() {
  std::string error;
  if (!WriteInstanceAddress(addressPath(), {::getpid(), socketPath().native()}, &error)) {
    addProblem(QTr("%1 cannot be written (%2); a later start will not find this copy")
                   .arg(PathText(addressPath()), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

bool SingleInstance::keepClaim() {
  if (!lock_.held() && !withoutLock_) return false;
  const auto address = ReadInstanceAddress(addressPath());
  const bool addressInPlace = address && address->pid == ::getpid();
  if (lock_.inPlace() && addressInPlace) return true;
  if (!lock_.inPlace()) {
    // Removed, alone or with the whole data folder, or replaced by something
    // else: made again, held by this copy as before. What replaced it is
    // left as it is.
    const bool wasHeld = lock_.held();
    lock_.letGo();
    std::string error;
    const InstanceLock::Outcome outcome =
        EnsureFolder(dataFolder_, &error) ? lock_.take() : InstanceLock::Outcome::Failed;
    if (outcome == InstanceLock::Outcome::Taken) {
      withoutLock_ = false;
    } else if (wasHeld) {
      withoutLock_ = true;
      Tell(outcome == InstanceLock::Outcome::Held
               ? QTr("the lock file %1 was replaced, and another copy holds the new one")
                     .arg(PathText(lockPath()))
               : QTr("the lock file %1 was removed or replaced and cannot be made again (%2); "
                     "later starts still find this copy through %3")
                     .arg(PathText(lockPath()), QString::fromStdString(lock_.reason()),
                          PathText(addressPath())));
    }
  }
  const bool ok = addressInPlace || writeAddress();
  watchFolder();
  return ok && lock_.held();
}

void SingleInstance::watchFolder() {
  if (!watch_) {
    watch_ = new FolderWatch(dataFolder_, {lockPath().filename(), addressPath().filename()}, this);
    connect(watch_, &FolderWatch::changed, this, [this] { keepClaim(); });
  }
  // Without inotify the claim is not watched.
  watch_->watch();
}

void SingleInstance::listen() {
  if ((!lock_.held() && !withoutLock_) || server_) return;
  // Folders of copies killed without a runtime folder are cleared first.
  RemoveDeadSocketFolders(TemporaryBase());
  ShowServerLimits serverLimits;
  serverLimits.readTimeoutMs = limits_.readTimeoutMs;
  serverLimits.maxConnections = limits_.maxConnections;
  server_ = new ShowServer(serverLimits, this);
  connect(server_, &ShowServer::showRequested, this, &SingleInstance::showRequested);
  const bool listening =
      (!runtimeFolder_.empty() && server_->listenAt(runtimeFolder_ / SocketName(dataFolder_))) ||
      server_->listenInNewFolder(TemporaryBase());
  if (!listening) {
    addProblem(
        QTr("no private folder for the socket of the running copy; a later start will "
            "not bring this window forward but end with a message"));
  }
  // Even without a socket: a later start then ends at once with a message.
  writeAddress();
  watchFolder();
}

}  // namespace tovalin
