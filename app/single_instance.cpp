// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/single_instance.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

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
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains(kShow)) emit showRequested();
        socket->disconnectFromServer();
      });
    }
  });
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lock_) lock_->unlock();
}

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
  // A socket file left by a killed copy would stop listen().
  QLocalServer::removeServer(socketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(socketPath());
}

bool SingleInstance::askRunningCopy() {
  // The running copy may still be starting: it listens right after it has
  // taken the lock.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kAnswerWaitMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(500)) {
      socket.write(kShow);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      if (sent) return true;
    }
    QThread::msleep(50);
  }
  return false;
}

}  // namespace tovalin
