// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace tovalin {

namespace {

constexpr char kShow[] = "show\n";
constexpr int kAnswerWaitMs = 3000;

}  // namespace

QString RuntimeFolder() {
  // QStandardPaths checks that the folder belongs to the user and is private.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::SingleInstance(const QString& runtimeFolder,
                               const std::filesystem::path& dataFolder) {
  // One name per data folder: a copy that keeps its data elsewhere (another
  // XDG_DATA_HOME) is another program's business.
  const QByteArray key =
      QCryptographicHash::hash(QFile::encodeName(QString::fromStdString(dataFolder.string())),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  base_ = QDir(runtimeFolder).filePath(QStringLiteral("tovalin-") + QString::fromLatin1(key));
}

SingleInstance::~SingleInstance() {
  if (server_ >= 0) {
    ::close(server_);
    ::unlink(QFile::encodeName(socketPath()).constData());
  }
  if (lock_) lock_->unlock();
}

namespace {

// The socket's address; false when the path does not fit one.
bool Address(const QString& path, sockaddr_un* address) {
  const QByteArray bytes = QFile::encodeName(path);
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (static_cast<std::size_t>(bytes.size()) >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

}  // namespace

SingleInstance::Role SingleInstance::claim() {
  QDir().mkpath(QFileInfo(lockPath()).absolutePath());
  lock_ = std::make_unique<QLockFile>(lockPath());
  // Only a dead owner makes a lock stale, never its age: a copy may run for
  // months.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    listen();
    return Role::First;
  }
  if (lock_->error() != QLockFile::LockFailedError) {
    problem_ = QStringLiteral("the lock file %1 cannot be created").arg(lockPath());
    // Without a lock the copy still runs: better two copies than none.
    return Role::First;
  }
  return askRunningCopy() ? Role::Shown : Role::NoAnswer;
}

void SingleInstance::listen() {
  sockaddr_un address;
  if (!Address(socketPath(), &address)) return;
  // A socket file left by a killed copy would stop bind(); the lock says it
  // is stale.
  ::unlink(address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  // Only the user may reach it: the runtime folder is private, and so is the
  // socket file.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::chmod(address.sun_path, 0600) == 0;
  if (!bound || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  server_ = fd;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
}

void SingleInstance::onConnection() {
  for (;;) {
    const int client = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // The message is one short line, sent at once; wait a moment at most.
    char buffer[16] = {};
    pollfd ready{client, POLLIN, 0};
    if (::poll(&ready, 1, 200) == 1 && ::read(client, buffer, sizeof buffer - 1) > 0 &&
        std::strncmp(buffer, kShow, std::strlen(kShow)) == 0) {
      emit showRequested();
    }
    ::close(client);
  }
}

bool SingleInstance::askRunningCopy() {
  sockaddr_un address;
  if (!Address(socketPath(), &address)) return false;
  // The running copy may still be starting: it listens right after it has
  // taken the lock.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kAnswerWaitMs) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const auto length = static_cast<ssize_t>(std::strlen(kShow));
      sent = ::send(fd, kShow, static_cast<std::size_t>(length), MSG_NOSIGNAL) == length;
    }
    ::close(fd);
    if (sent) return true;
    QThread::msleep(50);
  }
  return false;
}

}  // namespace tovalin
