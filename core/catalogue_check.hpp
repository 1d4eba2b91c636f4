// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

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

}  // namespace tovalin
