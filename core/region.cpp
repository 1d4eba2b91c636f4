// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/region.hpp"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>

#include "core/date_format.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

enum class Part { Day, Month, Year };

// Collects the parts in the order they come and the first separator among
// '/', '.' and '-'.
class StyleReader {
 public:
  void add(Part part) {
    if (count_ < 3 && (count_ == 0 || parts_[count_ - 1] != part)) parts_[count_++] = part;
  }
  void literal(char c) {
    if (!separator_ && count_ > 0 && (c == '/' || c == '.' || c == '-')) separator_ = c;
  }
  DateStyle style() const {
    DateStyle style;
    if (count_ != 3) return style;
    if (parts_[0] == Part::Day) style.order = DateOrder::DayFirst;
    if (parts_[0] == Part::Year) style.order = DateOrder::YearFirst;
    // A year first with the month last is no order the box reads.
    if (parts_[0] == Part::Year && parts_[1] != Part::Month) return DateStyle{};
    if (separator_) style.separator = separator_;
    return style;
  }

 private:
  Part parts_[3] = {};
  int count_ = 0;
  char separator_ = 0;
};

void ReadStrftime(std::string_view format, StyleReader& reader, int depth = 0) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      reader.literal(format[i]);
      continue;
    }
    ++i;
    // Flags, width and the E and O modifiers.
    while (i < format.size() && std::strchr("_-0^#EO123456789", format[i])) ++i;
    if (i == format.size()) break;
    switch (format[i]) {
      case 'd':
      case 'e':
        reader.add(Part::Day);
        break;
      case 'm':
      case 'b':
      case 'B':
      case 'h':
        reader.add(Part::Month);
        break;
      case 'y':
      case 'Y':
      case 'C':
      case 'g':
      case 'G':
        reader.add(Part::Year);
        break;
      case 'D':
        if (depth == 0) ReadStrftime("%m/%d/%y", reader, 1);
        break;
      case 'F':
        if (depth == 0) ReadStrftime("%Y-%m-%d", reader, 1);
        break;
      default:
        break;
    }
  }
}

bool IsCLocale(const char* name) {
  return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

// The locale the environment names for a category, as setlocale(category,
// "") would take it: LC_ALL, then the category's own variable, then LANG.
const char* NamedLocale(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = ::getenv(variable);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace

DateStyle DateStyleOfStrftime(std::string_view format) {
  StyleReader reader;
  ReadStrftime(format, reader);
  return reader.style();
}

DateStyle DateStyleOfPattern(std::string_view pattern) {
  StyleReader reader;
  bool quoted = false;
  for (const char c : pattern) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == 'd') {
      reader.add(Part::Day);
    } else if (c == 'M' || c == 'L') {
      reader.add(Part::Month);
    } else if (c == 'y' || c == 'Y' || c == 'u') {
      reader.add(Part::Year);
    } else {
      reader.literal(c);
    }
  }
  return reader.style();
}

DateStyle LanguageDateStyle(std::string_view language) {
  if (language == "de") return {DateOrder::DayFirst, '.'};
  if (language == "es" || language == "fr") return {DateOrder::DayFirst, '/'};
  return {};
}

Separators LanguageSeparators(std::string_view language) {
  if (language == "de" || language == "es") return {".", ","};
  if (language == "fr") return {"\u202f", ","};
  return {};
}

Region SessionRegion() {
  const std::string language = CatalogueLanguage();
  Region region{LanguageDateStyle(language), LanguageSeparators(language)};
  if (!IsCLocale(NamedLocale("LC_TIME"))) {
    if (const locale_t time = ::newlocale(LC_TIME_MASK, "", locale_t{})) {
      region.dates = DateStyleOfStrftime(::nl_langinfo_l(D_FMT, time));
      ::freelocale(time);
    }
  }
  if (!IsCLocale(NamedLocale("LC_NUMERIC"))) {
    if (const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", locale_t{})) {
      const char* decimal = ::nl_langinfo_l(RADIXCHAR, numeric);
      const char* group = ::nl_langinfo_l(THOUSEP, numeric);
      if (decimal && *decimal) region.numbers.decimal = decimal;
      if (group && *group) region.numbers.group = group;
      ::freelocale(numeric);
    }
  }
  return region;
}

std::string ShortDate(LocalDate date, const DateStyle& style) {
  const std::chrono::year_month_day ymd{date};
  const int y = static_cast<int>(ymd.year());
  const unsigned m = static_cast<unsigned>(ymd.month());
  const unsigned d = static_cast<unsigned>(ymd.day());
  const char s = style.separator;
  char text[32];
  switch (style.order) {
    case DateOrder::MonthFirst:
      std::snprintf(text, sizeof text, "%02u%c%02u%c%04d", m, s, d, s, y);
      break;
    case DateOrder::DayFirst:
      std::snprintf(text, sizeof text, "%02u%c%02u%c%04d", d, s, m, s, y);
      break;
    case DateOrder::YearFirst:
      std::snprintf(text, sizeof text, "%04d%c%02u%c%02u", y, s, m, s, d);
      break;
  }
  return text;
}

std::string DueDateText(LocalDateTime due, const DateStyle& style) {
  const LocalDate day = DateOf(due);
  std::string text = ShortDate(day, style);
  const std::chrono::hh_mm_ss time{due - LocalDateTime{day}};
  const auto h = static_cast<int>(time.hours().count());
  const auto m = static_cast<int>(time.minutes().count());
  const auto s = static_cast<int>(time.seconds().count());
  if (h == 0 && m == 0 && s == 0) return text;
  char clock[16];
  if (s == 0) {
    std::snprintf(clock, sizeof clock, " %02d:%02d", h, m);
  } else {
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", h, m, s);
  }
  return text + clock;
}

std::string DateFormText(const DateStyle& style) {
  // TRANSLATORS: the letters for the day in the form to type a date in, as
  // in "DD/MM/YYYY" (German "TT", French "JJ").
  const std::string day = Tr("DD");
  // TRANSLATORS: the letters for the month in the form to type a date in.
  const std::string month = Tr("MM");
  // TRANSLATORS: the letters for the year in the form to type a date in
  // (German "JJJJ", Spanish and French "AAAA").
  const std::string year = Tr("YYYY");
  const std::string s(1, style.separator);
  switch (style.order) {
    case DateOrder::MonthFirst:
      return month + s + day + s + year;
    case DateOrder::DayFirst:
      return day + s + month + s + year;
    case DateOrder::YearFirst:
      return year + s + month + s + day;
  }
  return {};
}

}  // namespace tovalin
