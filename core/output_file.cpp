// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Writes all of `bytes`; the reason in `error` when that failed.
bool WriteAllTo(int fd, std::string_view bytes, std::string* error) {
  if (WriteAll(fd, bytes)) return true;
  SetError(error, std::strerror(errno));
  return false;
}

bool WriteToDescriptor(int fd, std::string_view bytes, std::string* error) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
    SetError(error, fd == 1
                        ? std::string(Tr("standard output is not open for writing"))
                        : Fill(Tr("descriptor %1 is not open for writing"), {std::to_string(fd)}));
    return false;
  }
  return WriteAllTo(fd, bytes, error);
}

// A named pipe or a character device, opened for writing. Opening a pipe
// without a reader fails at once with O_NONBLOCK; then it waits, as a
// shell's redirection does.
int OpenStream(const std::filesystem::path& target, const OutputWriting& how, std::string* error) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENXIO) {
    if (how.waitingForReader) how.waitingForReader();
    do {
      fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) {
    SetError(error, std::strerror(errno));
    return -1;
  }
  struct stat st {};
  // The place may have changed since it was looked at: never write into the
  // middle of a regular file.
  if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    SetError(error, Tr("it changed while it was being opened"));
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::optional<int> NamedDescriptor(const std::filesystem::path& target) {
  const std::string text = target.string();
  if (text == "-" || text == "/dev/stdout") return 1;
  if (text == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!text.starts_with(prefix) || text.size() == prefix.size()) continue;
    int fd = -1;
    const char* begin = text.data() + prefix.size();
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(begin, end, fd);
    if (ec == std::errc{} && stop == end && fd >= 0) return fd;
  }
  return std::nullopt;
}

bool WriteOutput(const std::filesystem::path& target, std::string_view bytes,
                 const OutputWriting& how, std::string* error) {
  if (const auto fd = NamedDescriptor(target)) {
    if (!how.streams) {
      SetError(error, Tr("it names a descriptor, not a file"));
      return false;
    }
    return WriteToDescriptor(*fd, bytes, error);
  }
  struct stat st {};
  // Followed through links: a link to a device writes to the device.
  if (::stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    // Missing, or a regular file: ReplaceUserFile says what is wrong.
    return ReplaceUserFile(target, bytes, error);
  }
  if (S_ISDIR(st.st_mode)) {
    SetError(error, Tr("it is a folder"));
    return false;
  }
  if (S_ISBLK(st.st_mode)) {
    SetError(error, Tr("it is a disk device: its contents would be overwritten"));
    return false;
  }
  if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
    SetError(error, Tr("it is a socket, not a file"));
    return false;
  }
  if (!how.streams) {
    SetError(error, S_ISFIFO(st.st_mode) ? Tr("it is a pipe, not a file")
                                         : Tr("it is a device, not a file"));
    return false;
  }
  const int fd = OpenStream(target, how, error);
  if (fd < 0) return false;
  bool ok = WriteAllTo(fd, bytes, error);
  if (::close(fd) != 0 && ok) {
    ok = false;
    SetError(error, std::strerror(errno));
  }
  return ok;
}

}  // namespace tovalin
