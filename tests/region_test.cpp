// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// Dates in the order of the user's region: what the box reads, how the
// region's order is found from a date format, and how dates are written
// back for a person and for the file.
#include "core/region.hpp"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "core/due_date.hpp"
#include "core/status.hpp"

namespace tovalin {
namespace {

constexpr DateOrder kMonth = DateOrder::MonthFirst;
constexpr DateOrder kDay = DateOrder::DayFirst;
constexpr DateOrder kYear = DateOrder::YearFirst;

TEST(RegionDates, EachOrderReadsItsOwnFormAndIsoDates) {
  struct Case {
    const char* text;
    DateOrder order;
    std::optional<LocalDateTime> expected;
  };
  const Case cases[] = {
      // The same figures, three readings.
      {"10.05.2027", kDay, MakeLocal(2027, 5, 10)},
      {"10/05/2027", kDay, MakeLocal(2027, 5, 10)},
      {"10-05-2027", kDay, MakeLocal(2027, 5, 10)},
      {"10/05/2027", kMonth, MakeLocal(2027, 10, 5)},
      {"10/05/2027", kYear, std::nullopt},
      {"10.5.27", kDay, MakeLocal(2027, 5, 10)},
      {"07/06/2027 14:30", kDay, MakeLocal(2027, 6, 7, 14, 30)},
      // A day past 12 is a day only in its own place.
      {"31.12.2027", kDay, MakeLocal(2027, 12, 31)},
      {"31.12.2027", kMonth, std::nullopt},
      {"12/31/2027", kDay, std::nullopt},
      {"29.02.2028", kDay, MakeLocal(2028, 2, 29)},
      {"29.02.2027", kDay, std::nullopt},
      {"00.05.2027", kDay, std::nullopt},
      {"10.13.2027", kDay, std::nullopt},
      {"10.05-2027", kDay, std::nullopt},
      // ISO dates read the same everywhere; other year-first forms only in
      // a year-first region.
      {"2027-05-10", kMonth, MakeLocal(2027, 5, 10)},
      {"2027-05-10", kDay, MakeLocal(2027, 5, 10)},
      {"2027-05-10", kYear, MakeLocal(2027, 5, 10)},
      {"2027/05/10", kYear, MakeLocal(2027, 5, 10)},
      {"2027.5.10 8:00", kYear, MakeLocal(2027, 5, 10, 8, 0)},
      {"2027/05/10", kDay, std::nullopt},
      {"2027/05-10", kYear, std::nullopt},
      {"2027/10/05", kMonth, std::nullopt},
      {"soon", kDay, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDueDate(c.text, c.order), c.expected)
        << c.text << " in order " << static_cast<int>(c.order);
  }
}

TEST(RegionDates, TheOtherReadingIsFoundOnlyWhereDayAndMonthCanSwap) {
  struct Case {
    const char* text;
    DateOrder order;
    std::optional<LocalDateTime> other;
  };
  const Case cases[] = {
      {"10.05.2027", kDay, MakeLocal(2027, 10, 5)},
      {"10/05/2027", kMonth, MakeLocal(2027, 5, 10)},
      {"07/06/2027 14:30", kDay, MakeLocal(2027, 7, 6, 14, 30)},
      {"05.05.2027", kDay, std::nullopt},  // the same day either way
      {"13.05.2027", kDay, std::nullopt},  // no 13th month
      {"2027-05-10", kDay, std::nullopt},  // ISO: one reading
      {"2027/05/10", kYear, std::nullopt},
      {"10.05.2027", kYear, std::nullopt},
      {"soon", kDay, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OtherReading(c.text, c.order), c.other) << c.text;
}

TEST(RegionDates, TheOrderComesFromTheRegionsDateFormat) {
  struct Case {
    const char* format;
    DateStyle style;
  };
  // nl_langinfo(D_FMT) of glibc's locales.
  const Case strftime[] = {
      {"%d.%m.%Y", {kDay, '.'}},                                     // de_DE
      {"%d/%m/%Y", {kDay, '/'}},                                     // fr_FR
      {"%d/%m/%y", {kDay, '/'}},                                     // es_ES, en_GB
      {"%m/%d/%Y", {kMonth, '/'}},                                   // en_US
      {"%m/%d/%y", {kMonth, '/'}},                                   // C
      {"%Y-%m-%d", {kYear, '-'}},                                    // sv_SE
      {"%F", {kYear, '-'}},                                          // en_DK
      {"%Y/%m/%d", {kYear, '/'}},                                    // en_ZA
      {"%Y-%m-%d", {kYear, '-'}},                                    // hu_HU, en_CA
      {"%D", {kMonth, '/'}},                                         // the same as %m/%d/%y
      {"%-d.%-m.%Y", {kDay, '.'}},                                   // cs_CZ
      {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", {kYear, '/'}},  // ja_JP: no separator
      {"%e %B %Y", {kDay, '/'}},
      {"", {kMonth, '/'}},  // no parts: the month first
      {"%d.%m.", {kMonth, '/'}},
  };
  for (const Case& c : strftime) EXPECT_EQ(DateStyleOfStrftime(c.format), c.style) << c.format;
  // QLocale's short formats, CLDR patterns.
  const Case patterns[] = {
      {"dd.MM.yy", {kDay, '.'}},     // de_DE
      {"dd/MM/yyyy", {kDay, '/'}},   // fr_FR, en_GB
      {"d/M/yy", {kDay, '/'}},       // es_ES
      {"M/d/yy", {kMonth, '/'}},     // en_US
      {"y-MM-dd", {kYear, '-'}},     // sv_SE
      {"y. MM. dd.", {kYear, '.'}},  // hu_HU
      {"d 'de' MMM 'de' y", {kDay, '/'}},
      {"'M/d/y' dd.MM.yyyy", {kDay, '.'}},  // quoted letters are no parts
      {"HH:mm", {kMonth, '/'}},
  };
  for (const Case& c : patterns) EXPECT_EQ(DateStyleOfPattern(c.format), c.style) << c.format;
}

TEST(RegionDates, DatesAreWrittenInTheRegionsOrderAndReadBackTheSame) {
  const LocalDateTime may10 = MakeLocal(2027, 5, 10);
  struct Case {
    DateStyle style;
    LocalDateTime due;
    const char* text;
    const char* form;
  };
  const Case cases[] = {
      {{kMonth, '/'}, may10, "05/10/2027", "MM/DD/YYYY"},
      {{kDay, '.'}, may10, "10.05.2027", "DD.MM.YYYY"},
      {{kDay, '/'}, MakeLocal(2027, 5, 10, 14, 30), "10/05/2027 14:30", "DD/MM/YYYY"},
      {{kYear, '-'}, MakeLocal(2027, 5, 10, 7, 5, 9), "2027-05-10 07:05:09", "YYYY-MM-DD"},
      {{kDay, '.'}, MakeLocal(100, 1, 2), "02.01.0100", "DD.MM.YYYY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DueDateText(c.due, c.style), c.text);
    EXPECT_EQ(ParseDueDate(c.text, c.style.order), c.due);
    EXPECT_EQ(DateFormText(c.style), c.form);
  }
  EXPECT_EQ(ShortDate(DateOf(may10), {kDay, '.'}), "10.05.2027");
}

TEST(RegionDates, LanguagesWithoutARegionGetTheirReadersOrder) {
  EXPECT_EQ(LanguageDateStyle("de"), (DateStyle{kDay, '.'}));
  EXPECT_EQ(LanguageDateStyle("es"), (DateStyle{kDay, '/'}));
  EXPECT_EQ(LanguageDateStyle("fr"), (DateStyle{kDay, '/'}));
  EXPECT_EQ(LanguageDateStyle("en"), (DateStyle{kMonth, '/'}));
  EXPECT_EQ(LanguageSeparators("de").decimal, ",");
  EXPECT_EQ(LanguageSeparators("en").decimal, ".");
}

// Sets the environment's locale variables while it lives.
class LocaleVariables {
 public:
  LocaleVariables(const char* all, const char* time, const char* numeric) {
    Set("LC_ALL", all);
    Set("LC_TIME", time);
    Set("LC_NUMERIC", numeric);
    ::unsetenv("LANG");
  }
  ~LocaleVariables() {
    for (const char* v : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"}) ::unsetenv(v);
  }

 private:
  static void Set(const char* variable, const char* value) {
    if (value) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }
};

bool Installed(const char* name) {
  const locale_t l = ::newlocale(LC_ALL_MASK, name, locale_t{});
  if (l) ::freelocale(l);
  return l != locale_t{};
}

TEST(RegionDates, TheSessionsRegionComesFromLcTimeAndLcNumeric) {
  {
    const LocaleVariables c(nullptr, nullptr, nullptr);
    const Region region = SessionRegion();  // C, English texts: the design's forms
    EXPECT_EQ(region.dates, (DateStyle{kMonth, '/'}));
    EXPECT_EQ(region.numbers.decimal, ".");
  }
  if (!Installed("de_DE.UTF-8") || !Installed("fr_FR.UTF-8") || !Installed("en_US.UTF-8")) {
    GTEST_SKIP() << "the de_DE, fr_FR and en_US locales are not installed (locales-all)";
  }
  {
    const LocaleVariables german("de_DE.UTF-8", nullptr, nullptr);
    const Region region = SessionRegion();
    EXPECT_EQ(region.dates, (DateStyle{kDay, '.'}));
    EXPECT_EQ(region.numbers.decimal, ",");
  }
  {
    const LocaleVariables mixed(nullptr, "fr_FR.UTF-8", "en_US.UTF-8");
    const Region region = SessionRegion();
    EXPECT_EQ(region.dates, (DateStyle{kDay, '/'}));
    EXPECT_EQ(region.numbers.decimal, ".");
  }
  {
    const LocaleVariables us(nullptr, "en_US.UTF-8", "de_DE.UTF-8");
    const Region region = SessionRegion();
    EXPECT_EQ(region.dates, (DateStyle{kMonth, '/'}));
    EXPECT_EQ(region.numbers.decimal, ",");
  }
  // The process's own locale is left alone: the JSON's numbers stay plain.
  EXPECT_STREQ(::localeconv()->decimal_point, ".");
}

TEST(RegionDates, TheStatusLineAndTooltipSpeakTheRegionTheJsonStaysPlain) {
  const Region german{{kDay, '.'}, {".", ","}};
  const auto pregnant = ComputeStatus("06/15/2025", MakeLocal(2025, 3, 1, 10, 30, 15));
  const auto upcoming = ComputeStatus("06/15/2025", MakeLocal(2024, 9, 6, 9, 0));
  ASSERT_TRUE(pregnant && upcoming);
  EXPECT_EQ(StatusLine(*pregnant, german), "24w 6d \xC2\xB7 106 days to go \xC2\xB7 62,3 %");
  EXPECT_EQ(StatusLine(*pregnant), "24w 6d \xC2\xB7 106 days to go \xC2\xB7 62.3 %");
  EXPECT_NE(StatusTooltip(*pregnant, german).find("Due 15.06.2025"), std::string::npos);
  EXPECT_NE(StatusTooltip(*upcoming, german).find("The pregnancy begins 08.09.2024"),
            std::string::npos);
  const std::string json = StatusJson(*pregnant, german);
  for (const char* part : {"\"due\": \"2025-06-15T00:00:00\"", "\"progress\": 62.299169",
                           "62,3 %\"", "Due 15.06.2025\""}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

}  // namespace
}  // namespace tovalin
