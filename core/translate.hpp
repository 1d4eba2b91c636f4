// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The user's language for both programs: GNU gettext catalogues of the
// domain "tovalin", looked up through glibc. Without a catalogue for the
// session's language (or in the C locale) every text is its English original.
namespace tovalin {

inline constexpr char kTextDomain[] = "tovalin";

// Marks a text for the catalogue where it is only named, as in a table; the
// place that shows it translates it with Tr.
#define N_(text) text

// The text in the user's language.
const char* Tr(const char* text);

// The text with a count: the catalogue picks the language's plural form for n
// (English: `one` for 1 and -1, `many` otherwise).
const char* TrN(const char* one, const char* many, std::int64_t n);

// A pattern's "%1" ... "%9" replaced by the arguments, in any order the
// translation puts them in.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// Points the catalogue domain at the installed catalogues,
// <program's folder>/../share/locale, or at the build folder's locale/
// beside the program: the first that holds a catalogue of any language.
// Returns the folder chosen (empty: the system's).
std::filesystem::path BindCatalogues(const std::filesystem::path& programFolder);

// A catalogue in `folder` that gettext may load for `languages` (a list like
// LANGUAGE's, "fr_FR.UTF-8:de", any entry's language counting) and that
// would crash it, with why.
struct DamagedCatalogue {
  std::filesystem::path file;
  std::string why;
};
std::optional<DamagedCatalogue> FindDamagedCatalogue(const std::filesystem::path& folder,
                                                     std::string_view languages);

// The English that the pack in use reads: "en_US" or "en_GB". The pack is
// the one chosen in the settings, else that of the region's territory
// (LC_ALL, LC_TIME, LANG).
std::string_view SessionEnglish();

// Takes the session's language for the texts (LC_MESSAGES, and LC_CTYPE for
// their characters), and nothing else of its locale, and binds the
// catalogues beside the running program. Only checked catalogues are ever
// loaded: a LANGUAGE entry that is not a language name (a path) or whose
// catalogue is damaged is taken out of LANGUAGE, and a damaged catalogue of
// the locale's own language means English; one line on standard error says
// which entry or file. In the C locale gettext translates
// nothing (it ignores LANGUAGE then), so no catalogue is looked for: a
// panel's `tovalin --status` every second starts without that search.
// Where the texts are English, `english` says which: "en_GB", the
// originals, or "en_US", which reads the en_US catalogue's words where they
// differ (in the C locale too).
void UseSessionLanguage(std::string_view english = SessionEnglish());

// Sets which English the texts are in where they are English: "en_US" loads
// `folder`/en_US/LC_MESSAGES/tovalin.mo (a damaged one is left out with one
// line on standard error, as in UseSessionLanguage); anything else keeps
// the originals. Returns whether the variant is in use.
bool UseEnglish(std::string_view english, const std::filesystem::path& folder);

// The variant of the texts in use: "en_US" or "en_GB" where they are
// English, else the catalogue's language ("de", "es", "fr").
std::string TextVariant();

// The language of the catalogue in use ("de", "es", "fr"), from its header;
// "en" when the texts are the English originals.
std::string CatalogueLanguage();

}  // namespace tovalin
