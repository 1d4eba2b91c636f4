// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The command line's and the calendar's texts in each shipped language,
// the choice among the session's languages, and the plural forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/birth.hpp"
#include "core/calendar_export.hpp"
#include "core/catalogue_check.hpp"
#include "core/command_line.hpp"
#include "core/milestones.hpp"
#include "core/pregnancy_week.hpp"
#include "core/region.hpp"
#include "core/status.hpp"
#include "core/tick.hpp"
#include "core/translate.hpp"
#include "language.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

LocalDateTime At(const char* text) { return *ParseMoment(text); }

LocalDate D(int y, unsigned m, unsigned d) {
  return LocalDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

const Separators kUs{",", "."};

TEST(Languages, StatusLineAndTooltip) {
  struct Case {
    const char* language;
    const char* now;
    const char* line;
    const char* tooltip;
  };
  // Due 06/15/2025: the pregnancy began on 09/08/2024. Each language in its
  // own region: dates day first, a decimal comma.
  const Case cases[] = {
      {"de", "2025-03-01 10:30:15", "SSW 24+6 \u00b7 noch 106 Tage \u00b7 62,3 %",
       "Woche 24\nSchwanger seit 24 Wochen und 6 Tagen\nZweites Trimester\nnoch 106 Tage\n"
       "Geburtstermin 15.06.2025"},
      {"de", "2025-06-14 09:00:00", "SSW 39+6 \u00b7 noch 1 Tag \u00b7 99,8 %",
       "Woche 39\nSchwanger seit 39 Wochen und 6 Tagen\nDrittes Trimester\nnoch 1 Tag\n"
       "Geburtstermin 15.06.2025"},
      {"de", "2024-09-06 09:00:00", "beginnt in 2 Tagen \u00b7 noch 282 Tage",
       "Die Schwangerschaft beginnt am 08.09.2024\nnoch 282 Tage\nGeburtstermin 15.06.2025"},
      {"de", "2025-06-16 09:00:00", "SSW 40+1 \u00b7 1 Tag \u00fcber dem Termin",
       "Woche 40\nSchwanger seit 40 Wochen und 1 Tag\nDrittes Trimester\n1 Tag \u00fcber dem "
       "Termin\nGeburtstermin 15.06.2025"},
      {"es", "2025-03-01 10:30:15", "24+6 sem. \u00b7 faltan 106 d\u00edas \u00b7 62,3 %",
       "Semana 24\nEmbarazada de 24 semanas y 6 d\u00edas\nSegundo trimestre\nfaltan 106 "
       "d\u00edas\nFecha de parto 15/06/2025"},
      {"es", "2025-06-14 09:00:00", "39+6 sem. \u00b7 falta 1 d\u00eda \u00b7 99,8 %",
       "Semana 39\nEmbarazada de 39 semanas y 6 d\u00edas\nTercer trimestre\nfalta 1 d\u00eda\n"
       "Fecha de parto 15/06/2025"},
      {"es", "2025-06-15 09:00:00", "40+0 sem. \u00b7 la fecha de parto es hoy",
       "Semana 40\nEmbarazada de 40 semanas y 0 d\u00edas\nTercer trimestre\nfaltan 0 d\u00edas\n"
       "Fecha de parto 15/06/2025"},
      {"fr", "2025-03-01 10:30:15", "24 SA + 6 j \u00b7 encore 106 jours \u00b7 62,3 %",
       "Semaine 24\nEnceinte de 24 SA et 6 jours\nDeuxi\u00e8me trimestre\nencore 106 "
       "jours\nTerme pr\u00e9vu le 15/06/2025"},
      // French counts 0 in the singular.
      {"fr", "2025-06-15 09:00:00", "40 SA + 0 j \u00b7 terme aujourd\u2019hui",
       "Semaine 40\nEnceinte de 40 SA et 0 jour\nTroisi\u00e8me trimestre\nencore 0 jour\n"
       "Terme pr\u00e9vu le 15/06/2025"},
      {"fr", "2024-09-06 09:00:00",
       "d\u00e9but du compte en SA dans 2 jours \u00b7 encore 282 jours",
       "D\u00e9but du compte en SA (premier jour des derni\u00e8res r\u00e8gles)\u00a0: "
       "08/09/2024\nencore 282 jours\nTerme pr\u00e9vu le 15/06/2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " at " + c.now);
    const Language language(c.language);
    const Region region{LanguageDateStyle(c.language), LanguageSeparators(c.language)};
    const auto status = ComputeStatus("06/15/2025", At(c.now));
    ASSERT_TRUE(status);
    EXPECT_EQ(StatusLine(*status, region), c.line);
    EXPECT_EQ(StatusTooltip(*status, region), c.tooltip);
  }
}

TEST(Languages, JsonKeepsItsKeysAndClassesAndTranslatesItsTexts) {
  const Language german("de");
  const auto status = ComputeStatus("06/15/2025", At("2025-03-01 10:30:15"));
  const std::string json = StatusJson(*status, {LanguageDateStyle("de"), LanguageSeparators("de")});
  for (const char* part :
       {"\"left\": {\"days\": 106, \"weeks\": 16, \"months\": 3,", "\"progress\": 62.299169",
        "\"gestational_age\": {\"weeks\": 24, \"days\": 6}", "\"class\": \"pregnant\"",
        "\"text\": \"SSW 24+6 \u00b7 noch 106 Tage \u00b7 62,3 %\"",
        "\"tooltip\": \"Woche 24\\nSchwanger seit", "\"percentage\": 62"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

TEST(Languages, TheFirstShippedLanguageOfTheListWins) {
  struct Case {
    const char* languages;
    const char* weekKey;
    const char* catalogue;
  };
  const Case cases[] = {
      {"de:fr", "Woche 7", "de"},   {"fr:de", "Semaine 7", "fr"},    {"it:es", "Semana 7", "es"},
      {"de_AT", "Woche 7", "de"},   {"fr_CA:en", "Semaine 7", "fr"}, {"it", "Week 7", "en"},
      {"pt_BR:nl", "Week 7", "en"}, {"en:de", "Week 7", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages);
    const Language language(c.languages);
    EXPECT_EQ(WeekKey(7, kUs), c.weekKey);
    EXPECT_EQ(CatalogueLanguage(), c.catalogue);
  }
}

TEST(Languages, UnitWordsTakeTheLanguagesPluralForms) {
  struct Case {
    const char* language;
    std::optional<std::int32_t> value;
    std::size_t unit;  // in the order of kAllUnits: days, weeks, months, hours, minutes, seconds
    const char* caption;
  };
  const Case cases[] = {
      {"en", 1, 0, "1 Days"},
      {"en", 2, 1, "2 Weeks"},
      {"de", 1, 0, "1 Tag"},
      {"de", 2, 0, "2 Tage"},
      {"de", -1, 0, "-1 Tag"},
      {"de", 0, 2, "0 Monate"},
      {"de", 1234, 5, "1,234 Sekunden"},
      {"de", std::nullopt, 3, "Stunden"},
      {"es", 1, 2, "1 mes"},
      {"es", 3, 2, "3 meses"},
      {"es", 1, 4, "1 minuto"},
      {"es", std::nullopt, 1, "Semanas"},
      {"fr", 0, 0, "0 jour"},
      {"fr", 1, 3, "1 heure"},
      {"fr", 2, 3, "2 heures"},
      {"fr", 2, 2, "2 mois"},
      {"fr", -2, 1, "-2 semaines"},
      {"fr", std::nullopt, 5, "Secondes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " unit " + std::to_string(c.unit) + " value " +
                 (c.value ? std::to_string(*c.value) : std::string("absent")));
    const Language language(c.language);
    TickValues values;
    values.left[c.unit] = c.value;
    values.passedComputed = true;
    values.passed[c.unit] = c.value;
    const TickTexts texts = FormatTickTexts(values, kUs);
    EXPECT_EQ(texts.left[c.unit], c.caption);
    EXPECT_EQ(texts.passed[c.unit], c.caption);
  }
  const Language german("de");
  EXPECT_EQ(MinimisedTitle(ComputeTick(ParseDueDate("06/15/2025"), MakeLocal(2025, 6, 14))),
            "Noch 1 Tag bis zum Baby");
  EXPECT_EQ(ProgressCaption(62.299169, {".", ","}), "Schwangerschaft  62,299169 %");
}

// A calendar's text with its folded lines joined again.
std::string Unfolded(std::string text) {
  for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
  return text;
}

TEST(Languages, CalendarTitlesAndDescriptions) {
  struct Case {
    const char* language;
    std::vector<std::string> titles;  // weeks 4 and 40, the trimesters, term, due, 42
    const char* described;            // a part of the due date's description
    const char* disclaimer;
  };
  const Case cases[] = {
      {"de",
       {"Woche 4", "Woche 40", "Beginn des zweiten Trimesters", "Beginn des dritten Trimesters",
        "Termingerecht ab SSW 37+0", "Geburtstermin", "42 Wochen"},
       "Nur wenige Babys kommen genau an diesem Tag.",
       "Fragen Sie zu Ihrer eigenen Schwangerschaft Ihre Hebamme oder Ihre \u00c4rztin bzw. Ihren "
       "Arzt."},
      {"es",
       {"Semana 4", "Semana 40", "Empieza el segundo trimestre", "Empieza el tercer trimestre",
        "A t\u00e9rmino (37 semanas)", "Fecha probable de parto", "42 semanas"},
       "Pocos beb\u00e9s nacen justo ese d\u00eda.",
       "consulta a tu matrona o a tu m\u00e9dico sobre tu propio embarazo."},
      {"fr",
       {"Semaine 4", "Semaine 40", "D\u00e9but du deuxi\u00e8me trimestre",
        "D\u00e9but du troisi\u00e8me trimestre", "\u00c0 terme (37\u00a0SA)",
        "Date pr\u00e9vue d\u2019accouchement", "42 SA"},
       "Peu de b\u00e9b\u00e9s naissent exactement ce jour-l\u00e0.",
       "interrogez votre sage-femme ou votre m\u00e9decin sur votre propre grossesse."},
  };
  const LocalDate due = D(2025, 6, 18);
  // The other languages name the term at 37+0 alone, as their countries do.
  std::set<std::string> english;
  for (const Milestone& m : Milestones(due, PregnancyLength::Weeks40, TermNames::AtTerm)) {
    english.insert(m.summary);
  }
  const CalendarId id{"0123456789abcdef0123456789abcdef", LocalDate{}, LocalDate{}, 0};
  const auto weekText = [](int week) { return "Text " + std::to_string(week) + ".\r\n"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const Language language(c.language);
    std::set<std::string> titles;
    ASSERT_EQ(TermNamesFor(CatalogueLanguage()), TermNames::AtTerm);
    for (const Milestone& m :
         Milestones(due, PregnancyLength::Weeks40, TermNamesFor(CatalogueLanguage()))) {
      titles.insert(m.summary);
      EXPECT_EQ(english.count(m.summary), 0u) << "left in English: " << m.summary;
    }
    EXPECT_EQ(titles.size(), english.size());
    for (const std::string& t : c.titles) EXPECT_EQ(titles.count(t), 1u) << t;
    const std::string calendar =
        Unfolded(MilestoneCalendar(due, weekText, id, std::chrono::sys_seconds{}).value());
    EXPECT_NE(calendar.find("SUMMARY:" + c.titles[0] + "\r\n"), std::string::npos);
    // At term from 37+0, and no American "full term" at 39.
    EXPECT_NE(calendar.find("SUMMARY:" + c.titles[4] + "\r\n"), std::string::npos);
    EXPECT_EQ(calendar.find("UID:full-term-"), std::string::npos);
    EXPECT_NE(calendar.find(c.described), std::string::npos);
    EXPECT_NE(calendar.find(c.disclaimer), std::string::npos);
    // The events' identities do not depend on the language.
    EXPECT_NE(calendar.find("UID:week-04-0123456789abcdef0123456789abcdef@"), std::string::npos);
    EXPECT_NE(calendar.find("UID:due-date-0123456789abcdef0123456789abcdef@"), std::string::npos);
  }
}

TEST(Languages, HelpIsTranslatedAndKeepsItsOptions) {
  const std::string english = HelpText();
  for (const char* language : {"de", "es", "fr"}) {
    SCOPED_TRACE(language);
    const Language speaking(language);
    const std::string help = HelpText();
    EXPECT_NE(help, english);
    for (const char* option : {"--status", "--json", "--due TEXT", "--at MOMENT", "--due-from SPEC",
                               "lmp=YYYY-MM-DD[,cycle=N]", "--export-ics FILE", "--minimized",
                               "-h, --help", "-v, --version"}) {
      EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    std::size_t start = 0;
    while (start < help.size()) {
      const std::size_t end = help.find('\n', start);
      const std::string line = help.substr(start, end - start);
      std::size_t columns = 0;  // UTF-8 characters
      for (const char ch : line) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
      start = end + 1;
    }
  }
}

std::string Catalogue(const char* language) {
  std::ifstream in(
      std::filesystem::path(TOVALIN_BUILD_DIR) / "locale" / language / "LC_MESSAGES" / "tovalin.mo",
      std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// gettext trusts a catalogue's tables and plural rule; a damaged one (a
// truncated download, a bad edit) would crash both programs. Every shipped
// catalogue passes the check; every way of cutting one short fails it.
TEST(Catalogues, ADamagedCatalogueIsFoundBeforeGettextLoadsIt) {
  for (const char* language : {"de", "en", "es", "fr"}) {
    SCOPED_TRACE(language);
    const std::string whole = Catalogue(language);
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_EQ(CatalogueDamage(whole), "");
    for (const std::size_t size : {std::size_t{0}, std::size_t{27}, std::size_t{28},
                                   std::size_t{100}, whole.size() / 2, whole.size() - 1}) {
      EXPECT_NE(CatalogueDamage(std::string_view(whole).substr(0, size)), "") << size;
    }
    std::string garbage = whole;
    garbage[0] = 'x';
    EXPECT_NE(CatalogueDamage(garbage), "");
  }
  // French's rule "(n > 1)" turned into one that divides by n, at n = 0.
  std::string fr = Catalogue("fr");
  const std::size_t rule = fr.find("plural=(n > 1);");
  ASSERT_NE(rule, std::string::npos);
  fr.replace(rule, 15, "plural=(1 / n);");
  EXPECT_NE(CatalogueDamage(fr).find("divides"), std::string::npos) << CatalogueDamage(fr);
}

TEST(Catalogues, PluralRulesDivideOnlyByNumbersOtherThanZero) {
  const std::pair<const char*, bool> rules[] = {
      {"(n != 1)", true},
      {"n>1", true},
      {"0", true},
      {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2", true},
      {"(n==1) ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2", true},
      {"n/10%3", true},
      {"!n", true},
      {"n / 0", false},
      {"n % 0", false},
      {"1 / n", false},
      {"n % (n - 1)", false},
      {"n % (2 - 2)", false},  // zero, though not written as one number
      {"", false},
      {"n +", false},
      {"(n != 1", false},
      {"n ? 1", false},
      {"m != 1", false},
      {"n != 1; x", false},
      {"99999999999 % n", false},
  };
  for (const auto& [rule, ok] : rules) {
    EXPECT_EQ(PluralRuleDamage(rule).empty(), ok) << rule << ": " << PluralRuleDamage(rule);
  }
  // Nesting deep enough to exhaust the stack is refused, not followed.
  EXPECT_NE(PluralRuleDamage(std::string(100000, '(') + "n" + std::string(100000, ')')), "");
  std::string chain;
  for (int i = 0; i < 100000; ++i) chain += "n ? 1 : ";
  EXPECT_NE(PluralRuleDamage(chain + "0"), "");
}

// Only the catalogues of the session's languages count: a damaged Spanish
// one does not take French away.
TEST(Catalogues, OnlyTheSessionsLanguagesAreLookedAt) {
  TempFolder tmp;
  namespace fs = std::filesystem;
  for (const char* language : {"fr", "es"}) {
    fs::create_directories(tmp.path() / language / "LC_MESSAGES");
    std::ofstream(tmp.path() / language / "LC_MESSAGES" / "tovalin.mo", std::ios::binary)
        << (std::string(language) == "fr" ? Catalogue("fr") : Catalogue("es").substr(0, 500));
  }
  EXPECT_FALSE(FindDamagedCatalogue(tmp.path(), "fr_FR.UTF-8"));
  EXPECT_FALSE(FindDamagedCatalogue(tmp.path(), "de:C.UTF-8"));
  for (const char* languages : {"es", "fr:es_ES.UTF-8", "es_MX@x:C"}) {
    const auto damaged = FindDamagedCatalogue(tmp.path(), languages);
    ASSERT_TRUE(damaged) << languages;
    EXPECT_EQ(damaged->file, tmp.path() / "es" / "LC_MESSAGES" / "tovalin.mo");
    EXPECT_NE(damaged->why, "");
  }
}

TEST(Languages, CorrectedAgeBeforeTheDueDateReadsAsAGestationalAge) {
  const struct {
    const char* language;
    const char* whole;  // 36+0
    const char* days;   // 36+2
  } cases[] = {
      {"en", "corrected 36+0", "corrected 36+2"},
      {"de", "korrigiert 36+0", "korrigiert 36+2"},
      {"fr", "âge corrigé 36\u00a0SA", "âge corrigé 36\u00a0SA + 2\u00a0j"},
      {"es", "36+0 sem. corregidas", "36+2 sem. corregidas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const Language language(c.language);
    EXPECT_EQ(CorrectedGestation({36, 0}), c.whole);
    EXPECT_EQ(CorrectedGestation({36, 2}), c.days);
  }
}

// The English of the country pack: US words from the en_US catalogue where
// they differ, the British originals otherwise; another language is left
// alone. The choice stays for the rest of this test program, which reads
// English texts the same either way but for the few US words.
TEST(EnglishVariants, TheUsCatalogueGivesUsWordsOnlyWhereTheyDiffer) {
  const char* const kDiffers = "Your midwife or doctor decides which date counts for your pregnancy.";
  const char* const kSame = "Due date";
  const std::filesystem::path locale = std::filesystem::path(TOVALIN_BUILD_DIR) / "locale";
  ASSERT_TRUE(UseEnglish("en_US", locale));
  EXPECT_EQ(TextVariant(), "en_US");
  EXPECT_STREQ(Tr(kDiffers), "Your OB-GYN or midwife decides which date counts for your pregnancy.");
  EXPECT_STREQ(Tr(kSame), kSame);
  EXPECT_STREQ(TrN("%1 day", "%1 days", 3), "%1 days");
  {
    const Language german("de");
    EXPECT_EQ(TextVariant(), "de");
    EXPECT_STRNE(Tr(kDiffers), kDiffers);
    EXPECT_EQ(std::string(Tr(kDiffers)).find("OB-GYN"), std::string::npos);
  }
  EXPECT_FALSE(UseEnglish("en_GB", locale));
  EXPECT_EQ(TextVariant(), "en_GB");
  EXPECT_STREQ(Tr(kDiffers), kDiffers);
  // Under an en_US session gettext may load the US catalogue itself; the
  // pack's British English still reads the originals.
  {
    const Language american("en_US");
    EXPECT_STREQ(Tr(kDiffers), kDiffers);
  }
  // A damaged or missing US catalogue leaves the originals.
  TempFolder tmp;
  EXPECT_FALSE(UseEnglish("en_US", tmp.path()));
  std::filesystem::create_directories(tmp.path() / "en_US" / "LC_MESSAGES");
  std::ofstream(tmp.path() / "en_US" / "LC_MESSAGES" / "tovalin.mo", std::ios::binary)
      << Catalogue("en_US").substr(0, 300);
  EXPECT_FALSE(UseEnglish("en_US", tmp.path()));
  EXPECT_EQ(TextVariant(), "en_GB");
  EXPECT_STREQ(Tr(kDiffers), kDiffers);
  EXPECT_FALSE(UseEnglish("en_US", {}));
}

// gettext builds a path from each LANGUAGE entry: only language names pass,
// and a language whose catalogue is damaged is left out while the others
// stay, in their order.
TEST(Catalogues, LanguageEntriesThatArePathsOrDamagedAreLeftOut) {
  const auto damage = [](std::string_view entry) {
    return entry.starts_with("es") ? std::string("cut short") : std::string();
  };
  struct Case {
    const char* list;
    const char* kept;
    const char* dropped;  // the entries left out, each followed by ";"
  };
  const Case cases[] = {
      {"de", "de", ""},
      {"de:fr_FR.UTF-8:sr_RS@latin", "de:fr_FR.UTF-8:sr_RS@latin", ""},
      {"../../../tmp/x", "", "../../../tmp/x;"},
      {"/tmp/evil:fr", "fr", "/tmp/evil;"},
      {"fr:..:.", "fr", "..;.;"},
      {"de/../es:fr", "fr", "de/../es;"},
      {"es:fr", "fr", "es;"},
      {"es_MX:es", "", "es_MX;es;"},
      {"::de::", "de", ""},
      {"fr\nde", "", "fr\nde;"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::string dropped;
    const std::string kept =
        CheckedLanguageList(c.list, damage, [&dropped](std::string_view entry, std::string_view why) {
          EXPECT_NE(why, "");
          dropped += std::string(entry) + ";";
        });
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(dropped, c.dropped);
  }
  EXPECT_FALSE(IsLanguageName(std::string(65, 'a')));
  EXPECT_TRUE(IsLanguageName("ca_ES.UTF-8@valencia"));
}

}  // namespace
}  // namespace tovalin::test
