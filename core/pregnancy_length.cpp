// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/pregnancy_length.hpp"

#include <cstdlib>

#include "core/text_file.hpp"

namespace tovalin {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A settings file is a few hundred bytes; anything much larger is not ours.
constexpr std::size_t kSettingsFileCap = 64 * 1024;

}  // namespace

std::string RegionLocale(const char* lcAll, const char* lcTime, const char* lang) {
  for (const char* name : {lcAll, lcTime, lang}) {
    if (name && *name) return name;
  }
  return {};
}

PregnancyLength LengthForLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) return PregnancyLength::Weeks40;
  std::string_view territory = locale.substr(underscore + 1);
  territory = territory.substr(0, territory.find_first_of(".@"));
  return territory == "FR" ? PregnancyLength::Weeks41 : PregnancyLength::Weeks40;
}

std::filesystem::path SettingsFile(const std::filesystem::path& configHome) {
  return configHome / "tovalin" / "tovalin.conf";
}

std::optional<PregnancyLength> SavedPregnancyLength(const std::filesystem::path& settingsFile) {
  const FileRead read = ReadSmallFile(settingsFile, kSettingsFileCap);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  std::string_view rest = read.bytes;
  bool general = true;  // keys before any section belong to no group as well
  std::optional<PregnancyLength> found;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.starts_with('[')) {
      general = SameLetters(line, "[General]");
      continue;
    }
    const auto eq = line.find('=');
    if (!general || eq == std::string_view::npos) continue;
    if (Trimmed(line.substr(0, eq)) != kDueDateWeeksKey) continue;
    std::string_view value = Trimmed(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value == "40") found = PregnancyLength::Weeks40;
    if (value == "41") found = PregnancyLength::Weeks41;
  }
  return found;
}

PregnancyLength PregnancyLengthInUse(const std::filesystem::path& configHome) {
  if (const auto saved = SavedPregnancyLength(SettingsFile(configHome))) return *saved;
  return LengthForLocale(
      RegionLocale(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")));
}

}  // namespace tovalin
