// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/show_server.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/show_client.hpp"
#include "core/show_request.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace fs = std::filesystem;

namespace {

bool Address(const fs::path& path, sockaddr_un* address) {
  const std::string& bytes = path.native();
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (bytes.empty() || bytes.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, bytes.data(), bytes.size());
  return true;
}

void Tell(const QString& text) {
  std::fprintf(stderr, "tovalin: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

ShowServer::ShowServer(ShowServerLimits limits, QObject* parent)
    : QObject(parent), limits_(limits) {}

ShowServer::~ShowServer() {
  for (auto& [id, connection] : connections_) ::close(connection.fd);
  if (server_ >= 0) {
    ::close(server_);
    ::unlink(socketPath_.c_str());
  }
  if (!madeFolder_.empty()) ::rmdir(madeFolder_.c_str());
}

bool ShowServer::listenAt(const fs::path& path) {
  if (server_ >= 0) return false;
  sockaddr_un address;
  if (!Address(path, &address)) return false;
  // A socket left by a killed copy would stop bind(). Only a socket that
  // nothing answers on is removed: anything else at the name stays.
  struct stat st {};
  if (::lstat(address.sun_path, &st) == 0 && S_ISSOCK(st.st_mode) &&
      ProbeSocket(path) == SocketState::Dead) {
    ::unlink(address.sun_path);
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // Only the user may reach it: the folder is private, and so is the socket
  // file.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::chmod(address.sun_path, 0600) == 0;
  if (!bound || ::listen(fd, 16) != 0) {
    if (bound) ::unlink(address.sun_path);
    ::close(fd);
    return false;
  }
  server_ = fd;
  socketPath_ = path;
  listener_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(listener_, &QSocketNotifier::activated, this, &ShowServer::onConnection);
  return true;
}

bool ShowServer::listenInNewFolder(const fs::path& base) {
  // A folder of a new, unguessable name: nothing another user made first can
  // be in the way.
  std::string pattern = (base / "tovalin-XXXXXX").native();
  if (!::mkdtemp(pattern.data())) return false;  // made 0700
  madeFolder_ = pattern;
  if (listenAt(madeFolder_ / "tovalin.sock")) return true;
  ::rmdir(madeFolder_.c_str());
  madeFolder_.clear();
  return false;
}

void ShowServer::onConnection() {
  while (connections_.size() < static_cast<std::size_t>(limits_.maxConnections)) {
    const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        // Out of descriptors or memory: rest a moment instead of spinning.
        listener_->setEnabled(false);
        QTimer::singleShot(100, this, &ShowServer::resumeAccepting);
      }
      return;
    }
    const int id = nextId_++;
    Connection& connection = connections_[id];
    connection.fd = fd;
    connection.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(connection.notifier, &QSocketNotifier::activated, this, [this, id] { onReadable(id); });
    connection.timer = new QTimer(this);
    connection.timer->setSingleShot(true);
    connect(connection.timer, &QTimer::timeout, this, [this, id] { finish(id, true); });
    connection.timer->start(limits_.readTimeoutMs);
  }
  // Full: later connections wait in the socket's queue until one ends.
  listener_->setEnabled(false);
}

void ShowServer::resumeAccepting() {
  if (listener_ && connections_.size() < static_cast<std::size_t>(limits_.maxConnections)) {
    listener_->setEnabled(true);
  }
}

void ShowServer::onReadable(int id) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  Connection& connection = it->second;
  char buffer[kMaxShowMessageBytes + 1];
  for (;;) {
    const ssize_t n = ::read(connection.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest comes later
    if (n > 0) connection.received.append(buffer, static_cast<std::size_t>(n));
    // Complete, too long for any message, ended or failed: judged now.
    if (n <= 0 || connection.received.find('\n') != std::string::npos ||
        connection.received.size() > kMaxShowMessageBytes) {
      finish(id, false);
      return;
    }
  }
}

void ShowServer::finish(int id, bool timedOut) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  Connection connection = std::move(it->second);
  connections_.erase(it);
  // Inside their own signals: they go when it returns.
  connection.notifier->setEnabled(false);
  connection.notifier->deleteLater();
  connection.timer->stop();
  connection.timer->deleteLater();
  ::close(connection.fd);
  resumeAccepting();

  if (timedOut) {
    // Said once: a flood of silent connections must not flood the log.
    if (!toldTimeout_) {
      Tell(QTr("a connection to the running copy sent no complete message within "
               "%1 ms and was closed")
               .arg(limits_.readTimeoutMs));
      toldTimeout_ = true;
    }
    return;
  }
  if (const auto token = ParseShowMessage(connection.received)) {
    emit showRequested(QString::fromLatin1(token->data(), static_cast<qsizetype>(token->size())));
  } else {
    Tell(QTr("a message to the running copy was refused: not \"show\" with an "
             "optional token of up to %1 printable characters (%2 bytes received)")
             .arg(kMaxActivationTokenBytes)
             .arg(connection.received.size()));
  }
}

}  // namespace tovalin
