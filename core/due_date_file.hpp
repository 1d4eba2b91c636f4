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

// The birth moment the birth file holds, read as the due-date file is and
// in its grammar. A missing file, or one that is refused or holds no date,
// means "not born yet".
std::optional<LocalDateTime> ReadBirthFile(const std::filesystem::path& path);

// The number of UTF-16 code units a UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace tovalin
