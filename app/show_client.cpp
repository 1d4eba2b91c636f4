// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/show_client.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tovalin {

namespace fs = std::filesystem;

namespace {

constexpr char kSocketName[] = "tovalin.sock";

bool Address(const fs::path& path, sockaddr_un* address) {
  const std::string& bytes = path.native();
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (bytes.empty() || bytes.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, bytes.data(), bytes.size());
  return true;
}

// A connection to `path`, -1 with errno when there is none.
int ConnectTo(const fs::path& path) {
  sockaddr_un address;
  if (!Address(path, &address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

// The folder's one entry, when it has exactly one.
bool OnlyEntryIs(int folder, const char* name) {
  const int fd = ::dup(folder);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  int others = 0;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (entryName == name) {
      found = true;
    } else {
      ++others;
    }
  }
  ::closedir(dir);
  return found && others == 0;
}

}  // namespace

bool SendToRunningCopy(const fs::path& path, const std::string& message) {
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  bool sent = false;
  ucred peer{};
  socklen_t size = sizeof peer;
  // The peer's user is the one that listens; a socket of someone else's
  // gets neither the request nor the token.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid()) {
    // The message is far smaller than the socket's buffer: it goes at once.
    const ssize_t n = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    sent = n == static_cast<ssize_t>(message.size());
  }
  ::close(fd);
  return sent;
}

SocketState ProbeSocket(const fs::path& path) {
  // connect() refuses a plain file as it refuses a dead socket.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return SocketState::Unknown;
  const int fd = ConnectTo(path);
  if (fd >= 0) {
    ::close(fd);
    return SocketState::Listening;
  }
  // A queue that is full (EAGAIN) is a living copy's, busy.
  return errno == ECONNREFUSED ? SocketState::Dead
         : errno == EAGAIN     ? SocketState::Listening
                               : SocketState::Unknown;
}

bool IsSocketFolderName(const std::string& name) {
  constexpr std::string_view kPrefix = "tovalin-";
  if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix)) return false;
  for (const char c : std::string_view(name).substr(kPrefix.size())) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

int RemoveDeadSocketFolders(const fs::path& base) {
  const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (baseFd < 0) return 0;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (!IsSocketFolderName(name)) continue;
    // The folder itself, never a link to one: opened without following,
    // then its identity and shape checked on what was opened.
    const int folder =
        ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    struct stat dir {
    }, sock{};
    const bool shaped = ::fstat(folder, &dir) == 0 && dir.st_uid == ::geteuid() &&
                        (dir.st_mode & 07777) == 0700 && OnlyEntryIs(folder, kSocketName) &&
                        ::fstatat(folder, kSocketName, &sock, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISSOCK(sock.st_mode) && sock.st_uid == ::geteuid();
    // Connected to by the folder that was checked (through its descriptor),
    // so that no path swapped in meanwhile is asked instead.
    const fs::path socket = fs::path("/proc/self/fd") / std::to_string(folder) / kSocketName;
    if (shaped && ProbeSocket(socket) == SocketState::Dead) {
      // The socket first; the folder only when it is then empty, and only
      // the one that was checked (rmdir refuses a link).
      struct stat again {};
      if (::unlinkat(folder, kSocketName, 0) == 0 &&
          ::fstatat(baseFd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
          again.st_dev == dir.st_dev && again.st_ino == dir.st_ino &&
          ::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR) == 0) {
        ++removed;
      }
    }
    ::close(folder);
  }
  ::close(baseFd);
  return removed;
}

}  // namespace tovalin
