// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The items of the care path the user ticked as done, kept in a small
// private file of the data folder: one item id per line. The window writes
// it (atomically, readable by the owner only); `tovalin --care` reads it.
namespace tovalin {

inline constexpr char kCareDoneFileName[] = "care-done";

// A file larger than this is not ours: a few hundred ids fit many times.
inline constexpr std::size_t kCareDoneFileCap = 64 * 1024;

// An item id: 1 to 64 of a-z, 0-9 and '-', not beginning with '-'.
bool IsCareId(std::string_view id);

// The file's bytes for a set of ids, one per line, each ending in LF.
std::string FormatCareDone(const std::set<std::string>& ids);

// The ids a file's bytes hold; LF or CR LF line ends and blank lines are
// taken. Empty for anything else (a line that is no id, a NUL byte).
std::optional<std::set<std::string>> ParseCareDone(std::string_view bytes);

// What the file holds.
struct CareDone {
  std::set<std::string> ids;
  // False when there is a file that could not be used (damaged, unreadable,
  // too large, a folder or a pipe): it is never saved over then, so that
  // nothing in it is lost; `problem` says why, one sentence for the user.
  bool writable = true;
  std::string problem;
};

// Reads the file in `dataFolder` without blocking. A missing file is an
// empty, writable set.
CareDone ReadCareDone(const std::filesystem::path& dataFolder);

// Replaces the file with `done.ids` (atomically, 0600, missing folders
// made 0700). Refused when `done.writable` is false. False with the reason
// in `error` when nothing was saved.
bool SaveCareDone(const std::filesystem::path& dataFolder, const CareDone& done,
                  std::string* error = nullptr);

}  // namespace tovalin
