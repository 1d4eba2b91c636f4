// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/text_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "core/concat.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace fs = std::filesystem;

std::string EncodeTextFile(std::string_view utf8Text) {
  std::string bytes(utf8Text);
  bytes += "\r\n";
  return bytes;
}

std::string CrLfToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string LfToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at `bytes[i]`, or 0
// when none does. Overlong forms, surrogates and values beyond Unicode are
// not UTF-8.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  std::size_t extra = 0;
  std::uint32_t cp = 0;
  if (c < 0x80) {
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + extra >= bytes.size()) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<unsigned char>(bytes[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return extra + 1;
}

// Text that was written as UTF-8 and later got a stray byte or two (a cut
// letter, a paste from elsewhere) still has more well-formed sequences of two
// or more bytes than runs of bytes that fit nowhere; text in Windows-1252
// hardly ever has one such sequence.
bool MostlyUtf8(std::string_view bytes) {
  std::size_t sequences = 0;
  std::size_t strays = 0;
  bool inStray = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) {
      if (!inStray) ++strays;
      inStray = true;
      ++i;
    } else {
      inStray = false;
      if (n > 1) ++sequences;
      i += n;
    }
  }
  return sequences > strays;
}

// The UTF-8 text with each byte that fits in no sequence shown as U+FFFD.
std::string Utf8WithReplacements(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {

// Windows-1252 0x80-0x9F; 0 marks the five bytes that code page leaves
// undefined, which are kept as the control characters of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Reason(int err) { return std::strerror(err); }

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

bool EnsureFolder(const fs::path& dir, std::string* error) {
  if (dir.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (!EnsureFolder(dir.parent_path(), error)) return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, Reason(errno));
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    SetError(error, Reason(ENOTDIR));
    return false;
  }
  return true;
}

namespace {

void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    std::uint32_t cp = c;
    if (c >= 0x80 && c <= 0x9F && kHighControls[c - 0x80] != 0) cp = kHighControls[c - 0x80];
    AppendUtf8(out, cp);
  }
  return out;
}

std::optional<std::string> DecodeTextFile(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  std::string_view text = bytes;
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  if (IsValidUtf8(text)) return std::string(text);
  if (MostlyUtf8(text)) return Utf8WithReplacements(text);
  return Windows1252ToUtf8(text);
}

namespace {

// `text` cut at each CR LF.
std::vector<std::string_view> SplitAtCrLf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

struct RawLine {
  std::string_view bytes;  // without its end
  std::string_view end;    // "\r\n", "\n", "\r", or the file's last end
};

}  // namespace

std::string EncodeEditedText(std::string_view readBytes, std::string_view shownCrLf,
                             std::string_view editedCrLf) {
  const std::string anew = EncodeTextFile(editedCrLf);
  if (readBytes.empty() || editedCrLf.empty()) return anew;
  std::string_view body = readBytes, tail;
  if (body.ends_with("\r\n")) {
    tail = body.substr(body.size() - 2);
  } else if (body.ends_with('\n')) {
    tail = body.substr(body.size() - 1);
  }
  body.remove_suffix(tail.size());
  // Lines of another code page cannot sit beside UTF-8 ones.
  if (!IsValidUtf8(body) && !MostlyUtf8(body)) return anew;
  // The lines as the box cuts them: at CR LF, LF and a bare CR.
  std::vector<RawLine> raw;
  for (std::size_t from = 0;;) {
    const std::size_t at = body.find_first_of("\r\n", from);
    if (at == std::string_view::npos) {
      raw.push_back({body.substr(from), tail});
      break;
    }
    const std::size_t endLength = body.substr(at).starts_with("\r\n") ? 2 : 1;
    raw.push_back({body.substr(from, at - from), body.substr(at, endLength)});
    from = at + endLength;
  }
  const std::vector<std::string_view> shown = SplitAtCrLf(shownCrLf);
  const std::vector<std::string_view> edited = SplitAtCrLf(editedCrLf);
  if (shown.size() != raw.size()) return anew;
  const std::size_t n = shown.size(), m = edited.size();
  std::size_t same = 0;  // lines alike from the start
  while (same < n && same < m && shown[same] == edited[same]) ++same;
  std::size_t sameAtEnd = 0;  // and from the end, after those
  while (sameAtEnd < n - same && sameAtEnd < m - same &&
         shown[n - 1 - sameAtEnd] == edited[m - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }
  std::string out;
  out.reserve(readBytes.size() + editedCrLf.size() / 4);
  const auto keep = [&](std::size_t k, bool last) {
    out.append(raw[k].bytes);
    // The file's last line may have had no end; a line that now ends the
    // file needs one that reads as its end.
    std::string_view end = raw[k].end;
    if (!last && end.empty()) end = "\r\n";
    if (last && end == "\r") end = "\r\n";
    out.append(end);
  };
  for (std::size_t k = 0; k < same; ++k) keep(k, k + 1 == m);
  for (std::size_t k = same; k < m - sameAtEnd; ++k) {
    out.append(edited[k]);
    out.append("\r\n");
  }
  for (std::size_t k = n - sameAtEnd; k < n; ++k) keep(k, k + 1 == n);
  return out;
}

FileRead ReadSmallFile(const fs::path& path, std::size_t cap) {
  FileRead result;
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // A folder on the way that is a plain file means the file cannot be there.
    result.status = (err == ENOENT || err == ENOTDIR) ? FileRead::Status::Missing
                                                      : FileRead::Status::Unreadable;
    if (result.status != FileRead::Status::Missing) result.reason = Reason(err);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.status = FileRead::Status::Unreadable;
    result.reason = Reason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    result.status = FileRead::Status::NotAFile;
    result.reason = Tr("it is a folder, not a file");
  } else if (!S_ISREG(st.st_mode)) {
    result.status = FileRead::Status::NotAFile;
    result.reason = Tr("it is a pipe, socket or device, not a file");
  } else if (static_cast<unsigned long long>(st.st_size) > cap) {
    result.status = FileRead::Status::TooLarge;
    result.reason = Fill(Tr("it is larger than %1 bytes"), {std::to_string(cap)});
  } else {
    result.status = FileRead::Status::Read;
    std::array<char, 4096> buffer;
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        result.status = FileRead::Status::Unreadable;
        result.reason = Reason(errno);
        result.bytes.clear();
        break;
      }
      if (n == 0) break;
      result.bytes.append(buffer.data(), static_cast<std::size_t>(n));
      // A file that grows while it is read is held to the same cap.
      if (result.bytes.size() > cap) {
        result.status = FileRead::Status::TooLarge;
        result.reason = Fill(Tr("it is larger than %1 bytes"), {std::to_string(cap)});
        result.bytes.clear();
        break;
      }
    }
  }
  ::close(fd);
  return result;
}

namespace {

FileStamp Stamp(const fs::path& path, bool followLinks) {
  FileStamp stamp;
  struct stat st {};
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
    stamp.error = errno;
    return stamp;
  }
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.mode = st.st_mode;
  stamp.modifiedNs = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  stamp.changedNs = st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

FileStamp StampOf(const fs::path& path) { return Stamp(path, true); }

FileStamp LinkStampOf(const fs::path& path) { return Stamp(path, false); }

fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  // As many links as the system itself follows; a loop ends there.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

int RemoveStaleTemporaries(const fs::path& folder, const std::string& fileName) {
  const std::string prefix = "." + fileName + ".";
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkostemp's six characters, nothing else.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      continue;
    }
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

namespace {

// Writes `bytes` into the new temporary file `fd`, then renames it over
// `path`; the temporary file is gone afterwards either way.
bool Commit(int fd, const std::string& temp, const fs::path& path, std::string_view bytes,
            std::string* error) {
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, Reason(err));
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

// Creates ".NAME.XXXXXX" beside `path` with `mode` (less the umask, as the
// system applies it) and returns its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const fs::path& path, mode_t mode, std::string* temp) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    std::string name = Concat(".", path.filename().string(), ".");
    for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    *temp = (path.parent_path() / name).string();
    const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool WriteFileAtomically(const fs::path& linkOrFile, std::string_view bytes, std::string* error,
                         bool followLinks) {
  // A linked file (dotfile managers keep them) is replaced where it lives, so
  // that the link stays.
  const fs::path path = followLinks ? FollowLinks(linkOrFile) : linkOrFile;
  const fs::path dir = path.parent_path();
  if (!EnsureFolder(dir, error)) return false;

  // A temporary file beside the target, 0600 from its creation, then renamed
  // over the target: rename replaces it in one step.
  std::string name = ".";
  name += path.filename().string();
  name += ".XXXXXX";
  std::string temp = (dir / name).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Reason(errno));
    return false;
  }
  return Commit(fd, temp, path, bytes, error);
}

bool ReplaceUserFile(const fs::path& linkOrFile, std::string_view bytes, std::string* error) {
  const fs::path path = FollowLinks(linkOrFile);
  const fs::path dir = path.parent_path();
  struct stat st {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) {
    const int err = errno;
    SetError(error, err == ENOENT ? Fill(Tr("the folder %1 does not exist"), {dir.string()})
                    : err == ENOTDIR
                        ? Fill(Tr("a part of %1 is a file, not a folder"), {dir.string()})
                        : Reason(err));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetError(error, Fill(Tr("%1 is not a folder"), {dir.string()}));
    return false;
  }
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    SetError(error, Reason(errno));
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    SetError(error, S_ISDIR(st.st_mode) ? Tr("it is a folder") : Tr("it is not a regular file"));
    return false;
  }
  // A file its owner made read-only is not replaced behind their back.
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    SetError(error,
             errno == EACCES ? std::string(Tr("the file is write-protected")) : Reason(errno));
    return false;
  }
  std::string temp;
  // A new file: what the umask leaves of 0666, as for any saved document.
  const int fd = CreateTemporaryBeside(path, exists ? 0600 : 0666, &temp);
  if (fd < 0) {
    SetError(error, Reason(errno));
    return false;
  }
  if (exists) {
    // The replaced file's owner where the system lets us (a user cannot give
    // a file away), then its permission bits: chown would clear set-id bits.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      SetError(error, Reason(err));
      return false;
    }
  }
  return Commit(fd, temp, path, bytes, error);
}

}  // namespace tovalin
