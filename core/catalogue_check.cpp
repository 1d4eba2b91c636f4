// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/catalogue_check.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tovalin {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

std::uint32_t Swap(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// A C expression of n as gettext's Plural-Forms takes it, parsed by
// precedence climbing; only its shape is of interest. (Its reasons stay in
// English: the catalogue that would translate them is the damaged one.)
class PluralParser {
 public:
  explicit PluralParser(std::string_view text) : text_(text) {}

  std::string check() {
    if (!conditional()) return error_;
    skipSpace();
    if (at_ != text_.size()) Fail("unexpected text after the rule");
    return error_;
  }

 private:
  bool Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) {
      ++at_;
    }
  }
  bool take(std::string_view token) {
    skipSpace();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }

  // Returns whether it parsed; `*number` is the value of a bare number.
  bool conditional(std::optional<unsigned long>* number = nullptr) {
    if (++depth_ > kMaxDepth) return Fail("the rule is nested too deeply");
    bool ok = binary(0, number);
    if (ok && take("?")) {
      if (number) number->reset();
      ok = conditional() && (take(":") || Fail("a \"?\" without its \":\"")) && conditional();
    }
    --depth_;
    return ok;
  }

  // The binary operators from the weakest: ||, &&, == !=, < > <= >=, + -, * / %.
  static int Level(std::string_view op) {
    if (op == "||") return 0;
    if (op == "&&") return 1;
    if (op == "==" || op == "!=") return 2;
    if (op == "<" || op == ">" || op == "<=" || op == ">=") return 3;
    if (op == "+" || op == "-") return 4;
    return 5;
  }
  std::string_view peekOperator() {
    skipSpace();
    static constexpr std::string_view kOps[] = {"||", "&&", "==", "!=", "<=", ">=", "<",
                                                ">",  "+",  "-",  "*",  "/",  "%"};
    for (const std::string_view op : kOps) {
      if (text_.substr(at_, op.size()) == op) return op;
    }
    return {};
  }

  bool binary(int minLevel, std::optional<unsigned long>* number) {
    std::optional<unsigned long> left;
    if (!unary(&left)) return false;
    for (;;) {
      const std::string_view op = peekOperator();
      if (op.empty() || Level(op) < minLevel) break;
      at_ += op.size();
      std::optional<unsigned long> right;
      if (!binary(Level(op) + 1, &right)) return false;
      // gettext divides by what the rule says: only a number other than
      // zero is safe for every n.
      if ((op == "/" || op == "%") && (!right || *right == 0)) {
        return Fail("the rule divides by zero or by something that may be zero");
      }
      left.reset();
    }
    if (number) *number = left;
    return true;
  }

  bool unary(std::optional<unsigned long>* number) {
    if (++depth_ > kMaxDepth) return Fail("the rule is nested too deeply");
    const bool ok = operand(number);
    --depth_;
    return ok;
  }

  bool operand(std::optional<unsigned long>* number) {
    if (take("!")) {
      number->reset();
      std::optional<unsigned long> ignored;
      return unary(&ignored);
    }
    if (take("(")) {
      if (!conditional(number)) return false;
      return take(")") || Fail("a \"(\" without its \")\"");
    }
    skipSpace();
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      number->reset();
      return true;
    }
    if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      unsigned long value = 0;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
        if (value > 100'000'000) return Fail("a number in the rule is too large");
        value = value * 10 + static_cast<unsigned long>(text_[at_] - '0');
        ++at_;
      }
      *number = value;
      return true;
    }
    return Fail("the rule is not an expression of n");
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  static constexpr int kMaxDepth = 200;
  std::string error_;
};

// The value of "Name: value" in the catalogue's header, if there is one.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    const std::size_t end = std::min(header.find('\n', at), header.size());
    const std::string_view line = header.substr(at, end - at);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string PluralRuleDamage(std::string_view rule) { return PluralParser(rule).check(); }

std::string CatalogueDamage(std::string_view bytes) {
  if (bytes.size() < 28) return "it is too short to be a catalogue";
  auto word = [&bytes](std::size_t at, bool swap) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return swap ? Swap(v) : v;
  };
  const std::uint32_t magic = word(0, false);
  if (magic != kMagic && magic != kSwappedMagic) return "it is not a GNU catalogue (.mo)";
  const bool swap = magic == kSwappedMagic;
  // Revision 0 is what msgfmt writes; a later revision's extra tables are
  // not checked here, so it is not used.
  if (word(4, swap) != 0) return "its format revision is not one Tovalin knows";
  const std::uint64_t size = bytes.size();
  const std::uint64_t count = word(8, swap);
  const std::uint64_t originals = word(12, swap), translations = word(16, swap);
  const std::uint64_t hashSize = word(20, swap), hashAt = word(24, swap);
  if (count > size / 8 || originals % 4 != 0 || translations % 4 != 0 ||
      originals + count * 8 > size || translations + count * 8 > size) {
    return "its string tables lie outside the file (it is truncated or damaged)";
  }
  // Each string lies in the file and ends with the NUL gettext relies on.
  std::string_view first[2];  // the first original and its translation
  for (std::uint64_t i = 0; i < count; ++i) {
    for (int t = 0; t < 2; ++t) {
      const std::uint64_t table = t == 0 ? originals : translations;
      const std::uint64_t length = word(table + i * 8, swap);
      const std::uint64_t offset = word(table + i * 8 + 4, swap);
      if (offset + length >= size || bytes[offset + length] != '\0') {
        return "a text lies outside the file (it is truncated or damaged)";
      }
      if (i == 0) first[t] = bytes.substr(offset, length);
    }
  }
  // The header is the translation of the empty text, sorted first.
  const std::string_view header = count > 0 && first[0].empty() ? first[1] : std::string_view{};
  // gettext uses the hash table when it has more than two slots: every slot
  // names a string or is empty, and one empty slot at least ends a search.
  if (hashSize > 2) {
    if (hashAt % 4 != 0 || hashSize > size / 4 || hashAt + hashSize * 4 > size) {
      return "its hash table lies outside the file (it is truncated or damaged)";
    }
    bool empty = false;
    for (std::uint64_t i = 0; i < hashSize; ++i) {
      const std::uint64_t slot = word(hashAt + i * 4, swap);
      if (slot > count) return "its hash table names texts it does not hold";
      empty = empty || slot == 0;
    }
    if (!empty) return "its hash table is full";
  }
  if (const auto forms = HeaderField(header, "Plural-Forms")) {
    const std::size_t start = forms->find("plural=");
    if (start == std::string_view::npos) return "its Plural-Forms has no plural rule";
    std::string_view rule = forms->substr(start + 7);
    rule = rule.substr(0, rule.find(';'));
    if (std::string why = PluralRuleDamage(rule); !why.empty()) return "its plural rule: " + why;
  }
  return {};
}

bool IsLanguageName(std::string_view entry) {
  // Longer than any locale name; a dot only after the language, for the
  // character set, so never "." or "..".
  if (entry.empty() || entry.size() > 64 || entry.front() == '.') return false;
  for (const char c : entry) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '@';
    if (!allowed) return false;
  }
  return entry.find("..") == std::string_view::npos;
}

std::string CheckedLanguageList(
    std::string_view list, const std::function<std::string(std::string_view entry)>& damage,
    const std::function<void(std::string_view entry, std::string_view why)>& dropped) {
  std::string kept;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    if (entry.empty()) continue;
    std::string why;
    if (!IsLanguageName(entry)) {
      why = "not a language name";
    } else if (damage) {
      why = damage(entry);
    }
    if (!why.empty()) {
      if (dropped) dropped(entry, why);
      continue;
    }
    if (!kept.empty()) kept += ':';
    kept += entry;
  }
  return kept;
}

}  // namespace tovalin
