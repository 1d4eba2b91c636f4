// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <functional>
#include <string>
#include <string_view>

// glibc's gettext trusts a catalogue's tables: a truncated or damaged .mo
// file, or a plural rule that divides by zero, crashes the program that
// loads it. A catalogue is therefore looked at before gettext may use it.
namespace tovalin {

// Why the bytes of a GNU .mo catalogue cannot be used safely, or an empty
// text when they can: the header, every string's place, the hash table and
// the Plural-Forms rule are checked the way gettext will use them.
std::string CatalogueDamage(std::string_view bytes);

// Why a Plural-Forms rule ("n != 1", "n%10==1 && n%100!=11 ? 0 : 1") cannot
// be used: not a C expression of n and numbers, or a division or remainder
// by anything but a number other than zero. Empty when it can.
std::string PluralRuleDamage(std::string_view rule);

// Whether a LANGUAGE entry names a language ("de", "pt_BR", "sr_RS@latin",
// "fr_FR.UTF-8") and nothing else: gettext puts the entry into a path below
// the catalogue folder, so "../x" or "/tmp/x" would load a catalogue from
// anywhere, unchecked.
bool IsLanguageName(std::string_view entry);

// The LANGUAGE list ("de:fr_FR") that gettext may see: the entries that are
// language names and whose catalogue passes the check, in their order.
// `damage` tells why an entry's catalogue cannot be used (empty: it can, or
// there is none); `dropped`, when given, is called with each entry left out
// and why.
std::string CheckedLanguageList(
    std::string_view list, const std::function<std::string(std::string_view entry)>& damage,
    const std::function<void(std::string_view entry, std::string_view why)>& dropped = {});

}  // namespace tovalin
