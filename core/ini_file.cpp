// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/ini_file.hpp"

#include <algorithm>

namespace tovalin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// A key or section name: %XX is a byte (Latin-1), %UXXXX a character, '\' a '/'.
std::string DecodedKey(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += '/';
    } else if (c == '%' && i + 5 < text.size() && text[i + 1] == 'U' &&
               HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0 &&
               HexDigit(text[i + 4]) >= 0 && HexDigit(text[i + 5]) >= 0) {
      AppendUtf8(out,
                 static_cast<unsigned>(HexDigit(text[i + 2]) << 12 | HexDigit(text[i + 3]) << 8 |
                                       HexDigit(text[i + 4]) << 4 | HexDigit(text[i + 5])));
      i += 5;
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      AppendUtf8(out, static_cast<unsigned>(HexDigit(text[i + 1]) << 4 | HexDigit(text[i + 2])));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// A value's text: its parts, split at the ',' outside quotes; empty when a
// ';' outside quotes comes first (nothing but a comment).
std::vector<std::string> ValueParts(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false, any = false;
  std::size_t keep = 0;  // the part's length up to its last character that is not trailing space
  const auto finish = [&] {
    if (!quoted) part.resize(keep);
    parts.push_back(part);
    part.clear();
    keep = 0;
  };
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
      any = true;
      keep = part.size();
      continue;
    }
    if (!quoted && c == ';') break;
    if (!quoted && c == ',') {
      finish();
      while (i + 1 < text.size() && IsBlank(text[i + 1])) ++i;
      continue;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      switch (e) {
        case 'a':
          part += '\a';
          break;
        case 'b':
          part += '\b';
          break;
        case 'f':
          part += '\f';
          break;
        case 'n':
          part += '\n';
          break;
        case 'r':
          part += '\r';
          break;
        case 't':
          part += '\t';
          break;
        case 'v':
          part += '\v';
          break;
        case '\n':  // a line that goes on over the next
          while (i + 1 < text.size() && IsBlank(text[i + 1])) ++i;
          break;
        case 'x': {
          unsigned code = 0;
          int digits = 0;
          while (i + 1 < text.size() && HexDigit(text[i + 1]) >= 0 && digits < 4) {
            code = code * 16 + static_cast<unsigned>(HexDigit(text[++i]));
            ++digits;
          }
          AppendUtf8(part, code);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            unsigned code = static_cast<unsigned>(e - '0');
            int digits = 1;
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7' && digits < 3) {
              code = code * 8 + static_cast<unsigned>(text[++i] - '0');
              ++digits;
            }
            AppendUtf8(part, code);
          } else {
            part += e;  // \" \' \\ \? \; \, and the like: the character itself
          }
      }
      keep = part.size();
      any = true;
      continue;
    }
    part += c;
    any = true;
    if (quoted || !IsBlank(c)) keep = part.size();
  }
  if (any || !parts.empty()) finish();
  return parts;
}

std::optional<std::string> DecodedValue(std::string_view text) {
  std::vector<std::string> parts = ValueParts(text);
  if (parts.empty()) return std::string();
  if (parts.size() != 1) return std::nullopt;  // a list
  std::string& value = parts.front();
  if (value.starts_with("@@")) return value.substr(1);
  if (value.starts_with("@ByteArray(") && value.ends_with(")")) {
    return value.substr(11, value.size() - 12);
  }
  if (value.starts_with('@')) return std::nullopt;  // a typed value of QSettings
  return value;
}

std::string EncodedKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string EncodedValue(std::string_view value) {
  std::string body;
  bool quotes = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  if (value.starts_with('@')) body += '@';
  for (const char c : value) {
    switch (c) {
      case '\n':
        body += "\\n";
        break;
      case '\r':
        body += "\\r";
        break;
      case '\t':
        body += "\\t";
        break;
      case '"':
        body += "\\\"";
        break;
      case '\\':
        body += "\\\\";
        break;
      case ';':
      case ',':
      case '=':
        quotes = true;
        body += c;
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          static constexpr char kHex[] = "0123456789abcdef";
          body += "\\x";
          body += kHex[(c >> 4) & 15];
          body += kHex[c & 15];
        } else {
          body += c;
        }
    }
  }
  return quotes ? "\"" + body + "\"" : body;
}

}  // namespace

IniFile::IniFile(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  sections_.push_back(Section{});
  while (!bytes.empty()) {
    // One logical line: a '\' at the end of a line joins the next one.
    std::size_t end = 0;
    for (;;) {
      end = bytes.find('\n', end);
      if (end == std::string_view::npos) {
        end = bytes.size();
        break;
      }
      std::size_t before = end;
      if (before > 0 && bytes[before - 1] == '\r') --before;
      std::size_t slashes = 0;
      while (slashes < before && bytes[before - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) break;
      ++end;
    }
    Line line{std::string(bytes.substr(0, end)), {}, {}};
    bytes.remove_prefix(std::min(bytes.size(), end + 1));
    if (line.raw.ends_with('\r')) line.raw.pop_back();
    const std::string_view text = Trimmed(line.raw);
    if (text.starts_with('[')) {
      const auto close = text.find(']');
      const std::string name = DecodedKey(
          text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      sections_.push_back(Section{line.raw, SameLetters(name, "general"), {}});
      continue;
    }
    if (!text.empty() && text.front() != ';' && text.front() != '#') {
      if (const auto eq = text.find('='); eq != std::string_view::npos && eq > 0) {
        std::string joined;  // the '\' and end of line of a continuation stay for ValueParts
        for (const char c : text.substr(eq + 1)) {
          if (c != '\r') joined += c;
        }
        line.key = DecodedKey(Trimmed(text.substr(0, eq)));
        line.value = DecodedValue(joined);
      }
    }
    sections_.back().lines.push_back(std::move(line));
  }
}

std::optional<std::string> IniFile::value(std::string_view key) const {
  for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
    if (!s->general) continue;
    for (auto l = s->lines.rbegin(); l != s->lines.rend(); ++l) {
      if (l->key == key) return l->value;
    }
  }
  return std::nullopt;
}

void IniFile::set(std::string_view key, std::string_view value) {
  Line line{EncodedKey(key) + "=" + EncodedValue(value), std::string(key), std::string(value)};
  Section* home = nullptr;
  for (Section& s : sections_) {
    if (!s.general) continue;
    std::erase_if(s.lines, [&](const Line& l) { return l.key == key; });
    if (!s.header.empty() || !s.lines.empty()) home = &s;
  }
  if (!home) {
    // A new [General] first, as QSettings writes it.
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.insert(sections_.begin() + 1, Section{"[General]", true, {}});
    home = &sections_[1];
  }
  // After the section's last key, before the blank lines that end it.
  auto at = home->lines.end();
  while (at != home->lines.begin() && Trimmed((at - 1)->raw).empty()) --at;
  home->lines.insert(at, std::move(line));
}

std::string IniFile::bytes() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!s.header.empty()) out += s.header + "\n";
    for (const Line& l : s.lines) out += l.raw + "\n";
  }
  return out;
}

FileRead ReadSettingsFile(const std::filesystem::path& file) {
  return ReadSmallFile(file, kSettingsFileCap);
}

}  // namespace tovalin
