// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/folders.hpp"
#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace fs = std::filesystem;

namespace {

constexpr char kLockFileName[] = "tovalin.lock";
constexpr std::size_t kAddressFileCap = 4096;

// Digits before the first line end; none when the line is anything else.
std::optional<std::int64_t> LeadingNumber(std::string_view text, std::size_t* end) {
  *end = text.find('\n');
  if (*end == 0 || *end == std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text.substr(0, *end)) {
    if (c < '0' || c > '9' || value > 1'000'000'000) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

InstanceLock::InstanceLock(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

InstanceLock::~InstanceLock() { release(); }

fs::path InstanceLock::lockPath() const { return dataFolder_ / kLockFileName; }
fs::path InstanceLock::addressPath() const { return dataFolder_ / kAddressFileName; }

InstanceLock::Outcome InstanceLock::take() {
  reason_.clear();
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Never through a link, and never blocking on a pipe.
    const int fd = ::open(lockPath().c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
      const int err = errno;
      if (err == ELOOP) {
        reason_ = Tr("it is a symbolic link");
        return Outcome::Refused;
      }
      if (err == EISDIR) {
        reason_ = Tr("it is a folder, not a file");
        return Outcome::Refused;
      }
      if (err == ENXIO) {
        reason_ = Tr("it is a pipe, socket or device, not a file");
        return Outcome::Refused;
      }
      reason_ = std::strerror(err);
      return Outcome::Failed;
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0) {
      reason_ = std::strerror(errno);
      ::close(fd);
      return Outcome::Failed;
    }
    // Checked before anything is written or locked: a file that is not
    // Tovalin's own stays as it is.
    if (!S_ISREG(held.st_mode)) {
      reason_ = Tr("it is a pipe, socket or device, not a file");
    } else if (held.st_nlink != 1) {
      reason_ = Tr("it has other names (hard links), so it may be another file");
    } else if (held.st_uid != ::geteuid()) {
      reason_ = Tr("it belongs to another user");
    }
    if (!reason_.empty()) {
      ::close(fd);
      return Outcome::Refused;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return Outcome::Held;
      reason_ = std::strerror(err);
      return Outcome::Failed;
    }
    // The file may have been removed or replaced (by a copy ending) between
    // the open and the lock: only the file at the path counts.
    struct stat named {};
    if (::lstat(lockPath().c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
      ::close(fd);
      continue;
    }
    // Whatever the file held (a killed copy's, another machine's, garbage)
    // is replaced by this copy's process id and host.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string text = std::to_string(::getpid()) + "\ntovalin\n" + host + "\n";
    // Private like the rest of the data folder; the file is Tovalin's own.
    ::fchmod(fd, 0600);
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
      // The lock holds all the same; only its note of the holder is missing.
    }
    fd_ = fd;
    return Outcome::Taken;
  }
  reason_ = Tr("it keeps being replaced");
  return Outcome::Failed;
}

bool InstanceLock::inPlace() const {
  struct stat held {
  }, named{};
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(lockPath().c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  if (inPlace()) ::unlink(lockPath().c_str());
  ::close(fd_);
  fd_ = -1;
}

void InstanceLock::letGo() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

std::optional<std::int64_t> InstanceLock::holder() const {
  // Read without following a link: a link is no lock of ours.
  const int fd = ::open(lockPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  char buffer[kAddressFileCap];
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  std::size_t end = 0;
  return LeadingNumber(std::string_view(buffer, static_cast<std::size_t>(n)), &end);
}

std::optional<InstanceAddress> ParseInstanceAddress(std::string_view text) {
  std::size_t first = 0;
  const auto pid = LeadingNumber(text, &first);
  if (!pid || text.size() < first + 2 || text.back() != '\n') return std::nullopt;
  InstanceAddress address{*pid, std::string(text.substr(first + 1, text.size() - first - 2))};
  if (address.socket.find('\n') != std::string::npos) return std::nullopt;
  if (!address.socket.empty() && address.socket.front() != '/') return std::nullopt;
  return address;
}

std::string FormatInstanceAddress(const InstanceAddress& address) {
  return std::to_string(address.pid) + "\n" + address.socket + "\n";
}

std::optional<InstanceAddress> ReadInstanceAddress(const fs::path& file) {
  const FileRead read = ReadSmallFile(file, kAddressFileCap);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  return ParseInstanceAddress(read.bytes);
}

bool WriteInstanceAddress(const fs::path& file, const InstanceAddress& address,
                          std::string* error) {
  return WriteFileAtomically(file, FormatInstanceAddress(address), error, false);
}

}  // namespace tovalin
