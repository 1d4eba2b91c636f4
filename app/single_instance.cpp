// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/show_request.hpp"
#include "core/text_file.hpp"
#include "shell/environment.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace fs = std::filesystem;

namespace {

// A later start tries again this often while the running copy is starting.
constexpr int kRetryMs = 20;
constexpr std::size_t kAddressFileCap = 4096;

// The socket's address; false when the path does not fit one.
bool Address(const fs::path& path, sockaddr_un* address) {
  const std::string& bytes = path.native();
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (bytes.empty() || bytes.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, bytes.data(), bytes.size());
  return true;
}

// The socket's name in the runtime folder: one per data folder, as other
// copies with other data folders may share the runtime folder.
std::string SocketName(const fs::path& dataFolder) {
  const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(dataFolder.native()),
                                                  QCryptographicHash::Sha256)
                             .toHex()
                             .left(16);
  return "tovalin-" + key.toStdString() + ".sock";
}

struct AddressFile {
  qint64 pid = 0;
  std::string socket;  // empty: the copy has no socket
};

// "PID\nSOCKET\n", the socket an absolute path or nothing.
std::optional<AddressFile> ParseAddressFile(std::string_view text) {
  const std::size_t first = text.find('\n');
  if (first == std::string_view::npos || first == 0 || text.size() < first + 2 ||
      text.back() != '\n') {
    return std::nullopt;
  }
  AddressFile file;
  for (const char c : text.substr(0, first)) {
    if (c < '0' || c > '9' || file.pid > 1'000'000'000) return std::nullopt;
    file.pid = file.pid * 10 + (c - '0');
  }
  file.socket = std::string(text.substr(first + 1, text.size() - first - 2));
  if (file.socket.find('\n') != std::string::npos) return std::nullopt;
  if (!file.socket.empty() && file.socket.front() != '/') return std::nullopt;
  return file;
}

// The temporary folder: TMPDIR when it is absolute, else /tmp; never the
// current folder.
fs::path TemporaryBase() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir == '/' ? fs::path(tmpdir) : fs::path("/tmp");
}

// Sends `message` to the socket at `path` when a copy of the same user
// listens there; false when it cannot (not yet listening, its queue full,
// gone, or another user's). Never waits for a busy copy: the caller tries
// again.
bool Send(const fs::path& path, const std::string& message) {
  sockaddr_un address;
  if (!Address(path, &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool sent = false;
  ucred peer{};
  socklen_t size = sizeof peer;
  // The peer's user is the one that listens; a socket of someone else's
  // gets neither the request nor the token.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid()) {
    // The message is far smaller than the socket's buffer: it goes at once.
    const ssize_t n = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    sent = n == static_cast<ssize_t>(message.size());
  }
  ::close(fd);
  return sent;
}

void Tell(const QString& text) {
  std::fprintf(stderr, "tovalin: %s\n", text.toLocal8Bit().constData());
}

// The sockets some process has bound now, from /proc/net/unix; none when it
// cannot be read.
std::optional<std::vector<std::string>> BoundSockets() {
  std::ifstream in("/proc/net/unix");
  if (!in) return std::nullopt;
  std::vector<std::string> paths;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    // "Num RefCount Protocol Flags Type St Inode Path": the path, if any, is
    // the eighth field and runs to the end of the line.
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 7 && fields >> field; ++i) {
    }
    std::string path;
    if (fields >> std::ws && std::getline(fields, path) && !path.empty() && path[0] == '/') {
      paths.push_back(path);
    }
  }
  return paths;
}

// Removes the private socket folders in `base` ("tovalin-XXXXXX") that
// copies killed without a runtime folder left behind: ours, holding nothing
// but a socket that no process has bound any more.
void RemoveDeadSocketFolders(const fs::path& base) {
  std::optional<std::vector<std::string>> bound;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (name.size() != std::string_view("tovalin-XXXXXX").size() || !name.starts_with("tovalin-")) {
      continue;
    }
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
      continue;
    }
    const fs::path socket = it->path() / "tovalin.sock";
    bool onlySocket = true;
    std::error_code inner;
    for (fs::directory_iterator entry(it->path(), inner), stop; !inner && entry != stop;
         entry.increment(inner)) {
      onlySocket = onlySocket && entry->path() == socket && entry->is_socket(inner);
    }
    if (inner || !onlySocket) continue;
    if (!bound) bound = BoundSockets();
    if (!bound) return;  // the living cannot be told from the dead
    if (std::find(bound->begin(), bound->end(), socket.native()) != bound->end()) continue;
    ::unlink(socket.c_str());
    ::rmdir(it->path().c_str());
  }
}

}  // namespace

SingleInstance::SingleInstance(fs::path dataFolder, fs::path runtimeFolder, Limits limits)
    : dataFolder_(std::move(dataFolder)),
      runtimeFolder_(std::move(runtimeFolder)),
      limits_(limits) {}

SingleInstance::~SingleInstance() {
  for (auto& [id, connection] : connections_) ::close(connection.fd);
  if (server_ >= 0) {
    ::close(server_);
    ::unlink(socketPath_.c_str());
  }
  if (!madeFolder_.empty()) ::rmdir(madeFolder_.c_str());
  if (watchFd_ >= 0) ::close(watchFd_);
  if (lockFd_ >= 0) {
    ::unlink(addressPath().c_str());
    unlock();
  }
}

SingleInstance::Role SingleInstance::claim(std::string_view activationToken) {
  std::string error;
  if (!EnsureFolder(dataFolder_, &error)) {
    problem_ = QTr("the data folder %1 cannot be created (%2); a second copy would "
                   "not be noticed")
                   .arg(PathText(dataFolder_), QString::fromLocal8Bit(error.c_str()));
    return Role::First;  // better two copies than none
  }
  if (tryLock()) return roleWithLock(activationToken);
  if (lockFd_ < 0 && errno != EWOULDBLOCK) {
    problem_ = QTr("the lock file %1 cannot be created; a second copy would not be "
                   "noticed")
                   .arg(PathText(lockPath()));
    return Role::First;  // better two copies than none
  }
  return askRunningCopy(activationToken);
}

bool SingleInstance::tryLock() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Private like the rest of the data folder; never through a link.
    const int fd =
        ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    // The file may have been removed (by a copy ending) between the open and
    // the lock: only the file at the path counts.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0 || ::lstat(lockPath().c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino || !S_ISREG(held.st_mode)) {
      ::close(fd);
      continue;
    }
    // Whatever the file held (a killed copy's, another machine's, garbage)
    // is replaced by this copy's process id and host.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string text =
        std::to_string(QCoreApplication::applicationPid()) + "\ntovalin\n" + host + "\n";
    ::fchmod(fd, 0600);
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
      // The lock holds all the same; only its note of the holder is missing.
    }
    lockFd_ = fd;
    return true;
  }
  errno = EAGAIN;
  return false;
}

void SingleInstance::unlock() {
  if (lockFd_ < 0) return;
  if (lockIsInPlace()) ::unlink(lockPath().c_str());
  ::close(lockFd_);
  lockFd_ = -1;
}

bool SingleInstance::lockIsInPlace() const {
  struct stat held {
  }, named{};
  return lockFd_ >= 0 && ::fstat(lockFd_, &held) == 0 && ::lstat(lockPath().c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<qint64> SingleInstance::lockHolder() const {
  const FileRead read = ReadSmallFile(lockPath(), kAddressFileCap);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  qint64 pid = 0;
  const std::size_t end = read.bytes.find('\n');
  if (end == 0 || end == std::string::npos) return std::nullopt;
  for (const char c : std::string_view(read.bytes).substr(0, end)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

SingleInstance::Role SingleInstance::roleWithLock(std::string_view activationToken) {
  // The lock may have been removed from under a running copy a moment ago:
  // the copy listening for this data folder is asked first.
  if (handedToListeningCopy(activationToken)) {
    unlock();
    return Role::Shown;
  }
  return Role::First;
}

bool SingleInstance::handedToListeningCopy(std::string_view activationToken) {
  if (runtimeFolder_.empty()) return false;
  return Send(runtimeFolder_ / SocketName(dataFolder_), ShowMessage(activationToken));
}

SingleInstance::Role SingleInstance::askRunningCopy(std::string_view activationToken) {
  const std::string message = ShowMessage(activationToken);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    // The copy that held the lock may have ended meanwhile.
    if (tryLock()) return roleWithLock(activationToken);
    // The address is the lock holder's only once it has listened: until then
    // it is missing or left from an earlier copy.
    const FileRead read = ReadSmallFile(addressPath(), kAddressFileCap);
    const std::optional<qint64> holder = lockHolder();
    if (holder && read.status == FileRead::Status::Read) {
      if (const auto address = ParseAddressFile(read.bytes); address && address->pid == *holder) {
        if (address->socket.empty()) return Role::Unreachable;
        if (Send(address->socket, message)) return Role::Shown;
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

bool SingleInstance::writeAddress() {
  const std::string address =
      std::to_string(QCoreApplication::applicationPid()) + "\n" + socketPath_.native() + "\n";
  std::string error;
  if (!WriteFileAtomically(addressPath(), address, &error)) {
    problem_ = QTr("%1 cannot be written (%2); a later start will not find this copy")
                   .arg(PathText(addressPath()), QString::fromLocal8Bit(error.c_str()));
    return false;
  }
  return true;
}

bool SingleInstance::keepClaim() {
  if (lockFd_ < 0) return false;
  const FileRead address = ReadSmallFile(addressPath(), kAddressFileCap);
  const bool addressInPlace =
      address.status == FileRead::Status::Read && ParseAddressFile(address.bytes) &&
      ParseAddressFile(address.bytes)->pid == QCoreApplication::applicationPid();
  if (lockIsInPlace() && addressInPlace) return true;
  if (!lockIsInPlace()) {
    // Removed, alone or with the whole data folder: made again, held by this
    // copy as before.
    const int old = lockFd_;
    lockFd_ = -1;
    std::string error;
    const bool held = EnsureFolder(dataFolder_, &error) && tryLock();
    ::close(old);
    if (!held) {
      Tell(QTr("the lock file %1 was removed and cannot be made again; a second copy "
               "started now would not be noticed")
               .arg(PathText(lockPath())));
      watchFolder();
      return false;
    }
  }
  const bool ok = writeAddress();
  watchFolder();
  return ok;
}

void SingleInstance::watchFolder() {
  if (watchFd_ < 0) {
    watchFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd_ < 0) return;  // without inotify the claim is not watched
    watcher_ = new QSocketNotifier(watchFd_, QSocketNotifier::Read, this);
    connect(watcher_, &QSocketNotifier::activated, this, &SingleInstance::onFolderEvent);
  }
  // A watch on a folder that was removed ends by itself; adding it again to
  // the same folder only renews it.
  ::inotify_add_watch(watchFd_, dataFolder_.c_str(),
                      IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

void SingleInstance::onFolderEvent() {
  alignas(inotify_event) char buffer[4096];
  bool concerned = false;
  for (;;) {
    const ssize_t n = ::read(watchFd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string_view name = event->len ? std::string_view(event->name) : std::string_view{};
      // Saves rename their temporary files here all the time: only our two
      // files, or the folder itself, are of concern.
      if (name.empty() || name == "tovalin.lock" || name == "tovalin.address") concerned = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (concerned) keepClaim();
}

void SingleInstance::listen() {
  if (lockFd_ < 0 || server_ >= 0) return;
  // Folders of copies killed without a runtime folder are cleared first.
  RemoveDeadSocketFolders(TemporaryBase());
  const bool listening =
      (!runtimeFolder_.empty() && bindSocket(runtimeFolder_ / SocketName(dataFolder_))) ||
      bindInTemporaryFolder();
  if (!listening) {
    problem_ =
        QTr("no private folder for the socket of the running copy; a later start will "
            "not bring this window forward but end with a message");
  }
  // Even without a socket: a later start then ends at once with a message.
  writeAddress();
  watchFolder();
}

bool SingleInstance::bindSocket(const fs::path& path) {
  sockaddr_un address;
  if (!Address(path, &address)) return false;
  // A socket file left by a killed copy would stop bind(); the lock says it
  // is stale.
  ::unlink(address.sun_path);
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
  connect(listener_, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
  return true;
}

bool SingleInstance::bindInTemporaryFolder() {
  // A folder of a new, unguessable name: nothing another user made first can
  // be in the way. Never the current folder, even when TMPDIR is relative.
  std::string pattern = (TemporaryBase() / "tovalin-XXXXXX").native();
  if (!::mkdtemp(pattern.data())) return false;  // made 0700
  madeFolder_ = pattern;
  if (bindSocket(madeFolder_ / "tovalin.sock")) return true;
  ::rmdir(madeFolder_.c_str());
  madeFolder_.clear();
  return false;
}

void SingleInstance::onConnection() {
  while (connections_.size() < static_cast<std::size_t>(limits_.maxConnections)) {
    const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        // Out of descriptors or memory: rest a moment instead of spinning.
        listener_->setEnabled(false);
        QTimer::singleShot(100, this, &SingleInstance::resumeAccepting);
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

void SingleInstance::resumeAccepting() {
  if (listener_ && connections_.size() < static_cast<std::size_t>(limits_.maxConnections)) {
    listener_->setEnabled(true);
  }
}

void SingleInstance::onReadable(int id) {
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

void SingleInstance::finish(int id, bool timedOut) {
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
