// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/locale_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

// A terminal in another character set than UTF-8 gets its own bytes, with
// "?" for what it cannot show, never UTF-8 it would show as "Â·".
TEST(LocaleText, TextIsConvertedToTheLocalesCharacterSet) {
  struct Case {
    const char* charset;
    std::string utf8;
    std::string shown;
  };
  const Case cases[] = {
      {"ISO-8859-1", "24 SA + 6 j \u00b7 encore 106 jours", "24 SA + 6 j \xb7 encore 106 jours"},
      {"ISO-8859-1", "faltan 106 d\u00edas", "faltan 106 d\xed" "as"},
      {"ISO-8859-1", "SSW 24+6 \u2192 noch", "SSW 24+6 ? noch"},
      {"ISO-8859-1", "\xf0\x9f\x91\xb6 baby", "? baby"},
      {"ISO-8859-15", "\u20ac 5", "\xa4 5"},
      {"ANSI_X3.4-1968", "24w 6d \u00b7 106 days", "24w 6d ? 106 days"},
      {"UTF-8", "24w 6d \u00b7 106 days", "24w 6d \u00b7 106 days"},
      {"KOI8-R", "\u0434\u043d\u0435\u0439 \u00e9", "\xc4\xce\xc5\xca ?"},
      // Bytes that are not UTF-8, cut-off sequences, surrogates.
      {"ISO-8859-1", "a\xff" "b\xc3", "a?b?"},
      {"ISO-8859-1", "\xed\xa0\x80x", "???x"},
      // A set the system does not know: ASCII and "?".
      {"NO-SUCH-SET-42", "d\u00edas 7", "d?as 7"},
      {"ISO-8859-1", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + ": " + c.utf8);
    EXPECT_EQ(InCharset(c.utf8, c.charset), c.shown);
  }
}

TEST(LocaleText, JsonStaysValidInAscii) {
  struct Case {
    std::string utf8;
    std::string ascii;
  };
  const Case cases[] = {
      {"{\"text\": \"24w 6d \u00b7 106\"}", R"({"text": "24w 6d \u00b7 106"})"},
      {"{\"text\": \"d\xc3\xad" "as \xc2\xb7\"}", R"({"text": "d\u00edas \u00b7"})"},
      {"\"\xf0\x9f\x91\xb6\"", R"("\ud83d\udc76")"},
      {"\"a\xff\"", R"("a\ufffd")"},
      {R"({"a": "\n"})", R"({"a": "\n"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(JsonInAscii(c.utf8), c.ascii);
  }
}

}  // namespace
}  // namespace tovalin
