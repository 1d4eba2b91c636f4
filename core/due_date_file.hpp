// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/calendar.hpp"
#include "core/text_file.hpp"

namespace tovalin {

// The due-date box's longest text, in UTF-16 code units as the box counts:
// far more than any date, and little enough that a strange file cannot
// burden the box.
inline constexpr std::size_t kDueDateMaxLength = 1000;

// What the due-date file holds, read the one way that the window and the
// command line share: a regular file of at most kDueDateFileCap bytes whose
// text fits the box. Anything else is refused and left as it is.
struct SavedDueDate {
  FileRead::Status status = FileRead::Status::Missing;
  std::string bytes;                // the whole file, when Read
  std::optional<std::string> text;  // its text as UTF-8, when Read
  std::string reason;               // why, for every status but Read and Missing
};
SavedDueDate ReadDueDateFile(const std::filesystem::path& path);

// What the birth file holds, read as the due-date file is and in its
// grammar. A missing or empty file means "not born yet"; a file that cannot
// be read (permissions, a folder or a pipe in its place, too large) or whose
// text is not a date also gives no birth, but says why in `problem`, one
// phrase for the user, so that a birth recorded once is never silently lost.
struct SavedBirth {
  std::optional<LocalDateTime> moment;
  std::string problem;  // empty: the file was read, or there is none
};
SavedBirth ReadSavedBirth(const std::filesystem::path& path);

// The birth moment alone: a missing, damaged or unreadable file gives none.
std::optional<LocalDateTime> ReadBirthFile(const std::filesystem::path& path);

// The number of UTF-16 code units a UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace tovalin
