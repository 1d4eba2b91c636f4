// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <string>
#include <string_view>

// The programs' texts are UTF-8 inside; what `tovalin` prints goes out in the
// character set of the user's locale, so that a terminal set to another one
// (ISO-8859-1, say) shows letters, not bytes it cannot read.
namespace tovalin {

// `utf8` in the character set `charset` (as nl_langinfo(CODESET) names it:
// "ISO-8859-1", "ANSI_X3.4-1968" ...), each character it cannot hold written
// as "?", and so is a byte that is not UTF-8. A character set the system
// cannot convert to leaves ASCII only, with "?" for the rest.
std::string InCharset(std::string_view utf8, std::string_view charset);

// JSON that is ASCII throughout: every other character in it written as a
// \uXXXX escape (a pair of them beyond U+FFFF), which any JSON reader takes
// back. A byte that is not UTF-8 becomes U+FFFD.
std::string JsonInAscii(std::string_view utf8Json);

// What `tovalin` prints, for this process's locale (LC_CTYPE): UTF-8 as it
// is in a UTF-8 locale and in the plain C locale (which names no character
// set of the terminal's, and where the texts stay English); in any other
// character set converted, JSON with escapes.
std::string ForLocale(std::string_view utf8, bool json = false);

}  // namespace tovalin
