// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/care_done.hpp"

#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace tovalin {

bool IsCareId(std::string_view id) {
  if (id.empty() || id.size() > 64 || id.front() == '-') return false;
  for (const char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::string FormatCareDone(const std::set<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    out += id;
    out += '\n';
  }
  return out;
}

std::optional<std::set<std::string>> ParseCareDone(std::string_view bytes) {
  std::set<std::string> ids;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    if (!IsCareId(line)) return std::nullopt;
    ids.emplace(line);
  }
  return ids;
}

CareDone ReadCareDone(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kCareDoneFileName;
  const FileRead read = ReadSmallFile(file, kCareDoneFileCap);
  CareDone done;
  if (read.status == FileRead::Status::Missing) return done;
  if (read.status != FileRead::Status::Read) {
    done.writable = false;
    done.problem = Fill(Tr("The ticks in %1 cannot be read (%2); the file is left as it is "
                           "and no tick is saved until it is fixed or removed."),
                        {file.string(), read.reason});
    return done;
  }
  std::optional<std::set<std::string>> ids = ParseCareDone(read.bytes);
  if (!ids) {
    done.writable = false;
    done.problem = Fill(Tr("The ticks in %1 are damaged; the file is left as it is and no tick "
                           "is saved until it is fixed or removed."),
                        {file.string()});
    return done;
  }
  done.ids = std::move(*ids);
  return done;
}

bool SaveCareDone(const std::filesystem::path& dataFolder, const CareDone& done,
                  std::string* error) {
  if (!done.writable) {
    if (error) *error = done.problem;
    return false;
  }
  for (const std::string& id : done.ids) {
    if (!IsCareId(id)) {
      if (error) *error = Fill(Tr("\"%1\" is no item of the care path"), {id});
      return false;
    }
  }
  return WriteFileAtomically(dataFolder / kCareDoneFileName, FormatCareDone(done.ids), error);
}

}  // namespace tovalin
