// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// The lock file that marks the one running copy of a data folder, and the
// address file beside it that says where that copy listens.
//
// The lock is a lock on the file (flock), held while the copy runs: a file
// nobody holds is stale whatever it says and is taken over. Only a file of
// Tovalin's own is ever used as the lock: a symbolic link, a file with
// another link (a hard link to a document of the user's), a folder, a pipe or
// someone else's file at its place is refused and left exactly as it is.
class InstanceLock {
 public:
  explicit InstanceLock(std::filesystem::path dataFolder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  enum class Outcome {
    Taken,    // this process holds the lock now
    Held,     // another process holds it
    Refused,  // what is at the lock's place cannot be a lock: see reason()
    Failed,   // it could not be opened or made: see reason()
  };
  // Takes the lock and writes this process's id and host into it.
  Outcome take();
  // Gives it back and removes the file, when it is still the one taken.
  void release();
  bool held() const { return fd_ >= 0; }
  // Whether the file at the lock's place is the one this process holds
  // (device and inode): false when it was removed, or replaced by anything.
  bool inPlace() const;
  // Forgets a lock that is no longer in place, so that take() can make it
  // again; the old file is let go without being touched.
  void letGo();

  // Why the last take() refused or failed; one phrase.
  const std::string& reason() const { return reason_; }

  // The process id the lock file names, when it holds one.
  std::optional<std::int64_t> holder() const;

  std::filesystem::path lockPath() const;
  std::filesystem::path addressPath() const;

 private:
  std::filesystem::path dataFolder_;
  int fd_ = -1;
  std::string reason_;
};

// The address file: "PID\nSOCKET\n", the socket an absolute path or nothing
// (the copy has none).
struct InstanceAddress {
  std::int64_t pid = 0;
  std::string socket;
  bool operator==(const InstanceAddress&) const = default;
};
std::optional<InstanceAddress> ParseInstanceAddress(std::string_view text);
std::string FormatInstanceAddress(const InstanceAddress& address);
// The address file's contents; none when it is missing, unreadable or not
// such a text.
std::optional<InstanceAddress> ReadInstanceAddress(const std::filesystem::path& file);
// Writes it atomically and privately; a link at its place is replaced, never
// followed. False with the reason in `error`.
bool WriteInstanceAddress(const std::filesystem::path& file, const InstanceAddress& address,
                          std::string* error);

}  // namespace tovalin
