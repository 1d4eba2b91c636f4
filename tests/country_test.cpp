// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/command_line.hpp"
#include "core/countries/country.hpp"
#include "core/date_format.hpp"
#include "core/due_date.hpp"
#include "core/pregnancy_length.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

LocalDate D(int y, unsigned m, unsigned d) { return DateOf(MakeLocal(y, m, d)); }

TEST(CountryChoice, TheSettingsElseTheLocalesTerritory) {
  struct Case {
    std::optional<std::string> country;  // saved
    std::optional<std::string> weeks;    // saved
    const char* locale;
    const char* code;
    PregnancyLength length;
  };
  const auto w40 = PregnancyLength::Weeks40, w41 = PregnancyLength::Weeks41;
  const Case cases[] = {
      {{}, {}, "en_US.UTF-8", "us", w40},
      {{}, {}, "en_GB.UTF-8", "gb", w40},
      {{}, {}, "de_DE.UTF-8", "de", w40},
      {{}, {}, "de_AT.UTF-8", "generic", w40},
      {{}, {}, "de_CH", "generic", w40},
      {{}, {}, "fr_FR.UTF-8@euro", "fr", w41},
      {{}, {}, "fr_BE.UTF-8", "generic", w40},
      {{}, {}, "fr_CA.UTF-8", "generic", w40},
      {{}, {}, "es_ES.UTF-8", "es", w40},
      {{}, {}, "en_ZA.UTF-8", "generic", w40},
      {{}, {}, "C.UTF-8", "generic", w40},
      {{}, {}, "", "generic", w40},
      // The user's country counts over the region's.
      {"fr", {}, "en_US.UTF-8", "fr", w41},
      {"de", {}, "fr_FR.UTF-8", "de", w40},
      {"generic", {}, "fr_FR.UTF-8", "generic", w40},
      // A code no pack has is no choice.
      {"it", {}, "fr_FR.UTF-8", "fr", w41},
      {"FR", {}, "en_US.UTF-8", "us", w40},
      // The week chosen in the menu counts over the pack's.
      {{}, "40", "fr_FR.UTF-8", "fr", w40},
      {"us", "41", "de_DE.UTF-8", "us", w41},
      {{}, "42", "fr_FR.UTF-8", "fr", w41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.country.value_or("-") + " " +
                 c.weeks.value_or("-"));
    const CountryChoice choice = ChooseCountry(c.country, c.weeks, c.locale);
    ASSERT_NE(choice.country, nullptr);
    EXPECT_EQ(choice.country->code, c.code);
    EXPECT_EQ(choice.length, c.length);
  }
}

// Every pack has what the program asks of it.
TEST(CountryChoice, EveryPackIsComplete) {
  ASSERT_GE(Countries().size(), 6u);
  for (const Country* country : Countries()) {
    SCOPED_TRACE(std::string(country->code));
    EXPECT_EQ(FindCountry(country->code), country);
    EXPECT_TRUE(country->english == "en_US" || country->english == "en_GB");
    ASSERT_NE(country->care, nullptr);
    for (const char* language : {"en", "de", "fr", "es", "nl"}) {
      EXPECT_TRUE(PregnancyPage(*country, language).starts_with("https://"));
      EXPECT_TRUE(ToddlerPage(*country, language).starts_with("https://"));
    }
    if (!country->territory.empty()) {
      EXPECT_EQ(&CountryForTerritory(country->territory), country);
    }
  }
  for (const PregnancyLength length : {PregnancyLength::Weeks40, PregnancyLength::Weeks41}) {
    const Country& convention = LengthConvention(length);
    EXPECT_EQ(convention.length, length);
    EXPECT_NE(convention.lengthMenu, nullptr);
    EXPECT_NE(convention.lengthTip, nullptr);
    EXPECT_NE(convention.lengthPrompt, nullptr);
  }
}

// The health pages are the pack's; the generic pack gives those of the
// reader's language.
TEST(CountryChoice, HealthPagesByPackThenLanguage) {
  struct Case {
    const char* code;
    const char* language;
    const char* host;
  };
  const Case cases[] = {
      {"fr", "en", "www.ameli.fr"},  // an English reader in France: France's pages
      {"de", "fr", "gesund.bund.de"},
      {"generic", "de", "gesund.bund.de"},  // Austria, Switzerland
      {"generic", "fr", "www.ameli.fr"},    // Belgium, Canada
      {"generic", "es", "portal.guiasalud.es"},
      {"generic", "nl", "medlineplus.gov"},
      {"us", "es", "medlineplus.gov"},
  };
  for (const Case& c : cases) {
    const std::string_view page = PregnancyPage(*FindCountry(c.code), c.language);
    EXPECT_TRUE(page.starts_with(std::string("https://") + c.host + "/"))
        << c.code << " " << c.language << ": " << page;
  }
}

// The start and every date worked out from the due date, at both lengths.
TEST(Schedule, StartDueAndFortyWeeks) {
  struct Case {
    PregnancyLength length;
    LocalDate due;
    LocalDate start;
    LocalDate fortyWeeks;
    int dueWeek;
  };
  const Case cases[] = {
      {PregnancyLength::Weeks40, D(2025, 6, 15), D(2024, 9, 8), D(2025, 6, 15), 40},
      {PregnancyLength::Weeks41, D(2025, 6, 15), D(2024, 9, 1), D(2025, 6, 8), 41},
      {PregnancyLength::Weeks40, D(2024, 3, 1), D(2023, 5, 26), D(2024, 3, 1), 40},  // leap day
      {PregnancyLength::Weeks41, D(2024, 3, 1), D(2023, 5, 19), D(2024, 2, 23), 41},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PregnancyStart(c.due, c.length), c.start);
    EXPECT_EQ(DueFromStart(c.start, c.length), c.due);
    EXPECT_EQ(FortyWeeksDay(c.start), c.fortyWeeks);
    EXPECT_EQ(DueWeek(c.length), c.dueWeek);
  }
}

class CountryFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) ::unsetenv(name);
  }
  void settings(const std::string& bytes) {
    fs::create_directories(SettingsFile(tmp.path()).parent_path());
    std::ofstream(SettingsFile(tmp.path()), std::ios::binary) << bytes;
  }
  TempFolder tmp;
};

TEST_F(CountryFileTest, TheSettingsFileAndTheEnvironment) {
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_TIME");
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(CountryInUse(tmp.path()).country->code, "fr");  // no file
  settings("\xEF\xBB\xBF" "country=de ; chosen\n");
  EXPECT_EQ(CountryInUse(tmp.path()).country->code, "de");
  EXPECT_EQ(CountryInUse(tmp.path()).length, PregnancyLength::Weeks40);
  settings("[General]\ncountry=es\ndue_date_weeks=41\n");
  EXPECT_EQ(CountryInUse(tmp.path()).country->code, "es");
  EXPECT_EQ(PregnancyLengthInUse(tmp.path()), PregnancyLength::Weeks41);
  ::setenv("LC_TIME", "en_GB.UTF-8", 1);
  settings("[General]\ntray=true\n");
  EXPECT_EQ(CountryInUse(tmp.path()).country->code, "gb");
}

// --country answers for another pack, at its own length, whatever is saved.
TEST_F(CountryFileTest, TheCountryOption) {
  ::setenv("LANG", "en_US.UTF-8", 1);
  settings("[General]\ndue_date_weeks=40\n");
  struct Case {
    std::vector<std::string> arguments;
    const char* code;  // empty: refused
    const char* said;
  };
  const Case cases[] = {
      {{"--status", "--country", "fr"}, "fr", ""},
      {{"--status", "--country=generic"}, "generic", ""},
      {{"--due-from", "lmp=2024-09-08", "--country", "de"}, "de", ""},
      {{"--status"}, "us", ""},
      {{"--status", "--country", "it"}, nullptr, "\"it\" is no country Tovalin knows"},
      {{"--status", "--country", "FR"}, nullptr, "de, es, fr, gb, generic, us"},
      {{"--status", "--country"}, nullptr, "needs a value"},
      {{"--care", "--country", "es"}, "es", ""},
      {{"--export-ics", "-", "--country", "fr"}, "fr", ""},
      {{"--country", "fr"}, nullptr, "goes with --status, --care, --due-from or --export-ics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    if (!c.code) {
      EXPECT_FALSE(parsed.line);
      EXPECT_NE(parsed.error.find(c.said), std::string::npos) << parsed.error;
      continue;
    }
    ASSERT_TRUE(parsed.line) << parsed.error;
    const CountryChoice choice = CommandCountry(*parsed.line, tmp.path());
    EXPECT_EQ(choice.country->code, c.code);
    EXPECT_EQ(choice.length, std::string(c.code) == "fr" ? PregnancyLength::Weeks41
                                                          : PregnancyLength::Weeks40);
  }
  EXPECT_NE(HelpText().find("CODE is one of\nde, es, fr, gb, generic, us.\n"), std::string::npos);
}

// In France a birth at 22 SA + 6 j is taken and one past 44+0 SA refused,
// on the command line as in the window.
TEST_F(CountryFileTest, TheBirthsLimitsOnTheCommandLine) {
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  struct Case {
    const char* born;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"02/08/2025", 0, "born at 22w 6d"},
      {"02/01/2025", 2, "before 22 weeks"},
      {"07/06/2025", 0, "born at 44w 0d"},
      {"07/13/2025", 2, "after 44 weeks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.born);
    const ParsedCommandLine parsed =
        ParseCommandLine({"--status", "--due", "06/15/2025", "--born", c.born});
    ASSERT_TRUE(parsed.line);
    std::string out, err;
    const int status = RunStatus(*parsed.line, tmp.path(), MakeLocal(2026, 1, 1), out, err, {},
                                 CommandCountry(*parsed.line, tmp.path()).length);
    EXPECT_EQ(status, c.status);
    EXPECT_NE((out + err).find(c.said), std::string::npos) << out << err;
  }
}

// A box's text is one date wherever it is read: in the region's order, else
// as the file's month/day/year form, else none.
TEST(BoxText, OneMeaningEverywhere) {
  struct Case {
    const char* text;
    DateOrder order;
    std::optional<LocalDate> date;
  };
  const Case cases[] = {
      {"05/06/2027", DateOrder::DayFirst, D(2027, 6, 5)},
      {"05/13/2027", DateOrder::DayFirst, D(2027, 5, 13)},  // only month first makes a date
      {"13/05/2027", DateOrder::DayFirst, D(2027, 5, 13)},
      {"13/05/2027", DateOrder::MonthFirst, std::nullopt},
      {"05/13/2027", DateOrder::YearFirst, D(2027, 5, 13)},
      {"2027/05/13", DateOrder::YearFirst, D(2027, 5, 13)},
      {"2027-05-13", DateOrder::DayFirst, D(2027, 5, 13)},
      {"31/13/2027", DateOrder::DayFirst, std::nullopt},
      {"soon", DateOrder::DayFirst, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = ReadBoxText(c.text, c.order);
    EXPECT_EQ(read ? std::optional(DateOf(*read)) : std::nullopt, c.date);
    // The file and `tovalin` read the saved month/day/year form of it: the same date.
    if (read) {
      EXPECT_EQ(ParseDueDate(UsDateText(DateOf(*read))), read);
    }
  }
}

}  // namespace
}  // namespace tovalin::test
