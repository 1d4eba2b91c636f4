// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/translate.hpp"

#include <libintl.h>

#include <clocale>
#include <cstring>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "core/catalogue_check.hpp"
#include "core/countries/country.hpp"
#include "core/folders.hpp"
#include "core/pregnancy_length.hpp"
#include "core/text_file.hpp"

namespace tovalin {

namespace {

constexpr char kCatalogueName[] = "tovalin.mo";
// The largest catalogue looked at; ours are a few dozen KiB.
constexpr std::size_t kCatalogueCap = 16 * 1024 * 1024;

// Whether `folder` holds a catalogue of ours in any language.
bool HoldsCatalogues(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code found;
    if (fs::is_regular_file(it->path() / "LC_MESSAGES" / kCatalogueName, found)) return true;
  }
  return false;
}

// "fr" of "fr_FR.UTF-8@euro".
std::string_view BaseLanguage(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

// The English variant's words, from its catalogue: each original (the
// singular of a plural text) and its forms.
struct EnglishVariant {
  bool chosen = false;  // UseEnglish was called
  bool us = false;
  std::unordered_map<std::string, std::vector<std::string>> texts;
};

EnglishVariant& English() {
  static EnglishVariant variant;
  return variant;
}

// The texts of a .mo catalogue that CatalogueDamage passed: original ->
// translated forms. The empty original (the header) is left out.
std::unordered_map<std::string, std::vector<std::string>> CatalogueTexts(std::string_view mo) {
  const auto word = [&](std::size_t at, bool swapped) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<unsigned char>(mo[at + static_cast<std::size_t>(i)]);
      v |= static_cast<std::uint32_t>(byte) << (swapped ? 8 * (3 - i) : 8 * i);
    }
    return v;
  };
  const bool swapped = word(0, false) != 0x950412deU;
  const std::uint32_t count = word(8, swapped);
  const std::uint32_t originals = word(12, swapped);
  const std::uint32_t translations = word(16, swapped);
  const auto text = [&](std::uint32_t table, std::uint32_t i) {
    const std::size_t entry = table + std::size_t{8} * i;
    return mo.substr(word(entry + 4, swapped), word(entry, swapped));
  };
  std::unordered_map<std::string, std::vector<std::string>> out;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view original = text(originals, i);
    if (original.empty()) continue;
    std::vector<std::string> forms;
    std::string_view rest = text(translations, i);
    for (;;) {
      const std::size_t nul = rest.find('\0');
      forms.emplace_back(rest.substr(0, nul));
      if (nul == std::string_view::npos) break;
      rest = rest.substr(nul + 1);
    }
    out.emplace(std::string(original.substr(0, original.find('\0'))), std::move(forms));
  }
  return out;
}

// Whether the texts in use are English: no catalogue, or the English one.
bool TextsAreEnglish() { return CatalogueLanguage() == "en"; }

}  // namespace

const char* Tr(const char* text) {
  const EnglishVariant& english = English();
  if (english.chosen && TextsAreEnglish()) {
    if (english.us) {
      const auto found = english.texts.find(text);
      if (found != english.texts.end() && !found->second.front().empty()) {
        return found->second.front().c_str();
      }
    }
    // The originals are British English, whatever catalogue gettext found.
    return text;
  }
  return ::dgettext(kTextDomain, text);
}

const char* TrN(const char* one, const char* many, std::int64_t n) {
  // The plural rules look at the count's size; a day past the due date
  // reads like a day to go.
  const std::uint64_t magnitude =
      n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // A count past what an unsigned long holds keeps its last six digits,
  // which are what plural rules look at, as the gettext manual advises.
  const unsigned long count = magnitude <= std::numeric_limits<unsigned long>::max()
                                  ? static_cast<unsigned long>(magnitude)
                                  : static_cast<unsigned long>(magnitude % 1000000 + 1000000);
  const EnglishVariant& english = English();
  if (english.chosen && TextsAreEnglish()) {
    const std::size_t form = count == 1 ? 0 : 1;
    if (english.us) {
      const auto found = english.texts.find(one);
      if (found != english.texts.end() && form < found->second.size() &&
          !found->second[form].empty()) {
        return found->second[form].c_str();
      }
    }
    return form == 0 ? one : many;
  }
  return ::dngettext(kTextDomain, one, many, count);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < args.size()) {
        out.append(*(args.begin() + index));
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::filesystem::path BindCatalogues(const std::filesystem::path& programFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::filesystem::path chosen;
  // Installed: bin/ or libexec/tovalin/ beside share/; in a build folder the
  // catalogues lie in locale/ beside the programs.
  for (const fs::path& candidate :
       {programFolder / ".." / "share" / "locale", programFolder / ".." / ".." / "share" / "locale",
        programFolder / "locale"}) {
    // Any language's catalogue marks the folder: an installation may hold
    // only some of them.
    if (HoldsCatalogues(candidate)) {
      chosen = fs::weakly_canonical(candidate, ec);
      if (ec) chosen = candidate;
      break;
    }
  }
  if (!chosen.empty()) ::bindtextdomain(kTextDomain, chosen.c_str());
  // The catalogues are written in UTF-8 and every text is shown as UTF-8,
  // whatever the locale's own character set.
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");
  return chosen;
}

std::optional<DamagedCatalogue> FindDamagedCatalogue(const std::filesystem::path& folder,
                                                     std::string_view languages) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool wanted = false;
    for (std::string_view rest = languages; !rest.empty() && !wanted;) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
      wanted = !entry.empty() && BaseLanguage(entry) == BaseLanguage(name);
    }
    if (!wanted) continue;
    const fs::path file = it->path() / "LC_MESSAGES" / kCatalogueName;
    const FileRead read = ReadSmallFile(file, kCatalogueCap);
    if (read.status == FileRead::Status::Missing) continue;
    std::string why =
        read.status == FileRead::Status::Read ? CatalogueDamage(read.bytes) : read.reason;
    if (!why.empty()) return DamagedCatalogue{file, std::move(why)};
  }
  return std::nullopt;
}

std::string_view SessionEnglish() {
  // The pack in use says which English its readers expect: the one chosen
  // in the settings, else the region's.
  return CountryInUse(ConfigHome()).country->english;
}

bool UseEnglish(std::string_view english, const std::filesystem::path& folder) {
  EnglishVariant& variant = English();
  variant = EnglishVariant{};
  variant.chosen = true;
  if (english != "en_US" || folder.empty()) return false;
  const std::filesystem::path file = folder / "en_US" / "LC_MESSAGES" / kCatalogueName;
  const FileRead read = ReadSmallFile(file, kCatalogueCap);
  if (read.status == FileRead::Status::Missing) return false;
  const std::string why =
      read.status == FileRead::Status::Read ? CatalogueDamage(read.bytes) : read.reason;
  if (!why.empty()) {
    const std::string line =
        Fill("the catalogue %1 is damaged (%2); the texts are in English", {file.string(), why});
    std::fprintf(stderr, "tovalin: %s\n", line.c_str());
    return false;
  }
  variant.texts = CatalogueTexts(read.bytes);
  variant.us = true;
  return true;
}

std::string TextVariant() {
  const std::string language = CatalogueLanguage();
  if (language != "en") return language;
  return English().us ? "en_US" : "en_GB";
}

void UseSessionLanguage(std::string_view english) {
  std::setlocale(LC_CTYPE, "");
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    // No catalogue but the English variant's, and that only where it is
    // not the originals.
    if (english == "en_US") UseEnglish(english, BindCatalogues(ProgramFolder()));
    return;
  }
  BindCatalogues(ProgramFolder());
  const char* bound = ::bindtextdomain(kTextDomain, nullptr);
  if (!bound) return;
  const std::filesystem::path folder = bound;
  // Said before any catalogue is trusted: in English.
  const auto tell = [](const std::string& line) {
    std::fprintf(stderr, "tovalin: %s\n", line.c_str());
  };
  // gettext takes LANGUAGE's languages first, and the locale's only when
  // none is left. Only what was checked reaches it: an entry that is a path
  // (gettext would follow it out of the catalogue folder) or whose
  // catalogue is damaged is left out.
  std::string languages = messages;
  bool listChecked = false;
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    const std::string kept = CheckedLanguageList(
        list,
        [&folder](std::string_view entry) {
          const auto damaged = FindDamagedCatalogue(folder, entry);
          return damaged ? Fill("%1 (%2)", {damaged->file.string(), damaged->why}) : std::string();
        },
        [&tell](std::string_view entry, std::string_view why) {
          tell(Fill("the language \"%1\" in LANGUAGE is left out: %2", {entry, why}));
        });
    if (kept.empty()) {
      ::unsetenv("LANGUAGE");
    } else {
      ::setenv("LANGUAGE", kept.c_str(), 1);
      listChecked = true;
    }
  }
  if (const auto damaged = listChecked ? std::nullopt : FindDamagedCatalogue(folder, languages)) {
    // A folder that cannot hold catalogues: every text in English, this
    // line too.
    ::bindtextdomain(kTextDomain, "/dev/null");
    tell(Fill("the catalogue %1 is damaged (%2); the texts are in English",
              {damaged->file.string(), damaged->why}));
  }
  const char* catalogues = ::bindtextdomain(kTextDomain, nullptr);
  UseEnglish(english, catalogues ? std::filesystem::path(catalogues) : std::filesystem::path());
}

std::string CatalogueLanguage() {
  // The catalogue's header is the translation of the empty text.
  const std::string_view header = ::dgettext(kTextDomain, "");
  constexpr std::string_view kField = "\nLanguage: ";
  std::size_t at = header.find(kField);
  std::size_t start = at == std::string_view::npos ? std::string_view::npos : at + kField.size();
  if (header.starts_with(kField.substr(1))) start = kField.size() - 1;
  if (start == std::string_view::npos) return "en";
  const std::size_t end = header.find_first_of("_@\n", start);
  std::string language(header.substr(start, end - start));
  return language.empty() ? "en" : language;
}

}  // namespace tovalin
