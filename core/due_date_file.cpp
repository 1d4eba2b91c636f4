// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/due_date_file.hpp"

#include "core/due_date.hpp"
#include "core/translate.hpp"

namespace tovalin {

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // each character's first byte
    if (byte >= 0xF0) ++units;           // beyond the BMP: a surrogate pair
  }
  return units;
}

SavedDueDate ReadDueDateFile(const std::filesystem::path& path) {
  FileRead got = ReadSmallFile(path, kDueDateFileCap);
  SavedDueDate saved;
  saved.status = got.status;
  saved.reason = std::move(got.reason);
  if (got.status != FileRead::Status::Read) return saved;
  saved.text = DecodeTextFile(got.bytes).value_or(std::string());
  saved.bytes = std::move(got.bytes);
  if (Utf16Length(*saved.text) > kDueDateMaxLength) {
    saved.status = FileRead::Status::TooLarge;
    saved.reason =
        Fill(Tr("it holds more than %1 characters"), {std::to_string(kDueDateMaxLength)});
    saved.text.reset();
  }
  return saved;
}

SavedBirth ReadSavedBirth(const std::filesystem::path& path) {
  const SavedDueDate saved = ReadDueDateFile(path);
  SavedBirth birth;
  if (saved.status == FileRead::Status::Missing) return birth;
  if (!saved.text) {
    birth.problem = saved.reason;
    return birth;
  }
  // Only spaces and line ends: nothing recorded.
  if (saved.text->find_first_not_of(" \t\r\n") == std::string::npos) return birth;
  birth.moment = ParseDueDate(*saved.text);
  if (!birth.moment) {
    // Its bytes are not shown: they may be anything (a NUL, a byte-order
    // mark, binary data) that a terminal would mangle.
    birth.problem = Tr("it does not hold a date as Tovalin writes it");
  }
  return birth;
}

std::optional<LocalDateTime> ReadBirthFile(const std::filesystem::path& path) {
  return ReadSavedBirth(path).moment;
}

}  // namespace tovalin
