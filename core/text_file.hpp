// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// The program's two files hold one text followed by CR LF, nothing else.
// Texts are written as UTF-8. A file whose bytes are not valid UTF-8 was
// written by the older program in Windows-1252 and is read as such, unless
// it is mostly UTF-8 with a stray byte: then the stray bytes read as U+FFFD.

// The bytes of a file holding `utf8Text`: the text, then CR LF.
std::string EncodeTextFile(std::string_view utf8Text);

// The text a file's bytes hold, as UTF-8: the bytes without their trailing
// CR LF, or a lone LF, when there is one; nothing else is dropped. Empty when
// the file holds no byte at all.
std::optional<std::string> DecodeTextFile(std::string_view bytes);

// The bytes to save for text edited in a box that showed a file's text:
// `readBytes` is the file as it was read, `shownCrLf` the box's text then
// and `editedCrLf` its text now, both with CR LF line breaks. The lines the
// user left alone keep their bytes from the file, with whatever ended them
// (CR LF, LF, a bare CR: each a line break in the box); the lines between
// the first and the last that changed are written as EncodeTextFile writes
// them. A file in the older program's code page, or one whose lines the box
// did not show one for one, is written anew as UTF-8 throughout.
std::string EncodeEditedText(std::string_view readBytes, std::string_view shownCrLf,
                             std::string_view editedCrLf);

// Line ends: the files and the weekly texts hold CR LF; windows, calendars and
// notifications want plain line breaks.
std::string CrLfToLf(std::string_view text);
std::string LfToCrLf(std::string_view text);

bool IsValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);

// Writes all of `bytes` to `fd`, going on after a signal and waiting while a
// non-blocking descriptor is full (a pipe whose reader is slow). False when
// that failed; errno then says why.
bool WriteAll(int fd, std::string_view bytes);

// The largest due-date file: a file with more holds no due date. The box's
// longest text, 1000 characters of up to four bytes each, fits in it.
inline constexpr std::size_t kDueDateFileCap = 4096;

// What reading one of the program's files found.
struct FileRead {
  enum class Status {
    Read,        // `bytes` holds the whole file
    Missing,     // there is no such file: the only case that means "nothing saved yet"
    NotAFile,    // a folder, a pipe, a device: never read, never saved over
    TooLarge,    // more than the cap: not one of our files
    Unreadable,  // it is there but cannot be read (permissions, I/O error)
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string reason;  // why, for every status but Read and Missing
};

// Reads a regular file of at most `cap` bytes without ever blocking: a pipe
// or a device at the path is refused before anything is read.
FileRead ReadSmallFile(const std::filesystem::path& path, std::size_t cap);

// What stat() tells of a path, enough to notice that something changed it.
struct FileStamp {
  int error = 0;  // errno of stat(), 0 when it succeeded
  unsigned long long device = 0, inode = 0, size = 0, mode = 0;
  long long modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& path);
// The same of the path itself: a link, not the file it names.
FileStamp LinkStampOf(const std::filesystem::path& path);

// The file a path finally names when it is a symbolic link (or a chain of
// them); the path itself otherwise. Saving through it keeps the link.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Removes what an interrupted save left behind: our temporary files for
// `fileName` (".NAME.XXXXXX") in `folder`. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& fileName);

// Creates the missing folders of `dir`, each for the owner only (0700).
// False with the reason in `error` when that fails.
bool EnsureFolder(const std::filesystem::path& dir, std::string* error = nullptr);

// Replaces the file atomically: afterwards it holds either its old content
// or `bytes`, never less, also after a crash or a full disk. A symbolic link
// is kept: the file it points to is replaced. Missing folders
// are created for the owner only (0700); the file is readable by the owner
// only (0600). Returns false with the reason in `error` when it fails.
// Without `followLinks` a link at the path is replaced by the file instead,
// and the file it named is left alone.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, bool followLinks = true);

// Replaces a regular file the user named (an exported calendar) as
// atomically, but as a document: an existing file keeps its permission bits
// (and its owner where the system allows); a new one gets 0666 less the
// umask, like any saved document. A write-protected file is refused. No
// folder is created: a missing one is an error that says so. A symbolic
// link is kept. Returns false with the reason in `error` when it fails.
bool ReplaceUserFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

}  // namespace tovalin
