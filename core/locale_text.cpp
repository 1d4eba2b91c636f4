// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/locale_text.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <cstring>

namespace tovalin {

namespace {

// The length of the well-formed UTF-8 sequence at `text[i]` and its code
// point; 0 when none starts there.
std::size_t Sequence(std::string_view text, std::size_t i, char32_t* code) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    *code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code = value;
  return length;
}

bool IsUtf8Name(std::string_view charset) {
  return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8" || charset == "utf8";
}

}  // namespace

std::string InCharset(std::string_view utf8, std::string_view charset) {
  if (IsUtf8Name(charset)) return std::string(utf8);
  const std::string target(charset);
  const iconv_t cd = ::iconv_open(target.c_str(), "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = Sequence(utf8, i, &code);
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    if (code < 0x80 && cd == reinterpret_cast<iconv_t>(-1)) {
      out += static_cast<char>(code);
    } else if (cd == reinterpret_cast<iconv_t>(-1)) {
      out += '?';
    } else {
      // One character at a time: one that the set cannot hold is "?".
      char in[4], converted[16];
      std::memcpy(in, utf8.data() + i, length);
      char* from = in;
      char* to = converted;
      std::size_t left = length, room = sizeof converted;
      ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh state
      if (::iconv(cd, &from, &left, &to, &room) == static_cast<std::size_t>(-1) || left != 0) {
        out += '?';
      } else {
        // A stateful set's closing shift, if any.
        ::iconv(cd, nullptr, nullptr, &to, &room);
        out.append(converted, static_cast<std::size_t>(to - converted));
      }
    }
    i += length;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
  return out;
}

std::string JsonInAscii(std::string_view utf8Json) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto escape = [](std::string& out, char32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15];
  };
  std::string out;
  out.reserve(utf8Json.size());
  for (std::size_t i = 0; i < utf8Json.size();) {
    char32_t code = 0;
    std::size_t length = Sequence(utf8Json, i, &code);
    if (length == 0) {
      code = 0xFFFD;
      length = 1;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      escape(out, code);
    } else {
      const char32_t rest = code - 0x10000;
      escape(out, 0xD800 + (rest >> 10));
      escape(out, 0xDC00 + (rest & 0x3FF));
    }
    i += length;
  }
  return out;
}

std::string ForLocale(std::string_view utf8, bool json) {
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    return std::string(utf8);
  }
  const char* charset = ::nl_langinfo(CODESET);
  if (!charset || IsUtf8Name(charset)) return std::string(utf8);
  return json ? JsonInAscii(utf8) : InCharset(utf8, charset);
}

}  // namespace tovalin
