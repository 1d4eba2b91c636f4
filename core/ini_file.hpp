// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_file.hpp"

namespace tovalin {

// The settings file, an INI file as Qt's QSettings writes and reads it, read
// and written by the window and by `tovalin` alike, so that both see the
// same values:
// - a UTF-8 byte order mark at the start is skipped;
// - keys before any section, and those of [General] (any case), have no
//   group; keys are percent-decoded ("due%5Fdate_weeks" is "due_date_weeks");
// - a value ends at a ';' outside quotes (a comment), is trimmed, may be
//   quoted ("..."), knows the C escapes (\n, \", \\, \x41 ...), and goes on
//   over the next line after a '\' at the end of one; a ',' outside quotes
//   makes it a list, which is no single value; "@@" stands for '@';
// - of a key given twice, the later one counts.
// Writing changes only the lines of the keys set: comments, unknown keys and
// other sections are written back as they were.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view bytes);

  // The value of a key without a group; empty when it is not there, or is a
  // list or one of QSettings' typed values ("@Variant(...)").
  std::optional<std::string> value(std::string_view key) const;

  // Sets a key without a group, replacing every line of it.
  void set(std::string_view key, std::string_view value);

  // The file's bytes: what was read, with the keys set.
  std::string bytes() const;

 private:
  struct Line {
    std::string raw;  // as read (continuations included), without its end of line
    std::string key;  // decoded; empty for a comment, a blank or a strange line
    std::optional<std::string> value;
  };
  struct Section {
    std::string header;  // the raw "[...]" line; empty for the lines before any
    bool general = true;
    std::vector<Line> lines;
  };
  std::vector<Section> sections_;
};

// A settings file is a few hundred bytes; one larger than this is not read,
// nor written over.
inline constexpr std::size_t kSettingsFileCap = 1024 * 1024;

// Reads the settings file without blocking; see ReadSmallFile.
FileRead ReadSettingsFile(const std::filesystem::path& file);

}  // namespace tovalin
