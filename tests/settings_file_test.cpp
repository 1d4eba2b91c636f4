// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ini_file.hpp"
#include "core/pregnancy_length.hpp"
#include "shell/settings.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Files written by hand or by other programs: the window's settings and
// `tovalin`'s reading of them agree on each.
TEST(SettingsFileReading, TheWindowAndTheCommandLineAgree) {
  const std::string big = "[General]\n" + std::string(70 * 1024, ';') + "\ndue_date_weeks=41\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PregnancyLength> weeks;
  };
  const Case cases[] = {
      {"plain", "[General]\ndue_date_weeks=41\n", PregnancyLength::Weeks41},
      {"a comment after the value", "due_date_weeks=41 ; France\n", PregnancyLength::Weeks41},
      {"a byte order mark before a key without a section", "\xEF\xBB\xBF" "due_date_weeks=41\n",
       PregnancyLength::Weeks41},
      {"a percent-encoded key", "[General]\ndue%5Fdate_weeks=41\n", PregnancyLength::Weeks41},
      {"a value continued over the next line", "[General]\ndue_date_weeks=4\\\n1\n",
       PregnancyLength::Weeks41},
      {"a file over 64 KiB", big, PregnancyLength::Weeks41},
      {"quoted", "[General]\ndue_date_weeks=\"40\"\n", PregnancyLength::Weeks40},
      {"spaces and CRLF", "[general]\r\n  due_date_weeks =  40  \r\n", PregnancyLength::Weeks40},
      {"the later of two", "due_date_weeks=40\n[General]\ndue_date_weeks=41\n",
       PregnancyLength::Weeks41},
      {"in another section", "[Window]\ndue_date_weeks=41\n", std::nullopt},
      {"a list", "[General]\ndue_date_weeks=41, 40\n", std::nullopt},
      {"a comment line", "[General]\n;due_date_weeks=41\n", std::nullopt},
      {"another number", "[General]\ndue_date_weeks=42\n", std::nullopt},
      {"no value", "[General]\ndue_date_weeks=\n", std::nullopt},
      {"bytes that are no text", "\xff\xfe\x00[\x01=\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    Write(SettingsFile(tmp.path()), c.bytes);
    EXPECT_EQ(SavedPregnancyLength(SettingsFile(tmp.path())), c.weeks);
    const Settings settings(tmp.path());
    EXPECT_TRUE(settings.problem().isEmpty()) << settings.problem().toStdString();
    EXPECT_EQ(settings.pregnancyLength(), c.weeks);
  }
}

// A save that succeeds says so, and keeps what else the file holds.
TEST(SettingsFileReading, ASaveKeepsTheRestAndSaysHowItWent) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"none yet", ""},
      {"a byte order mark", "\xEF\xBB\xBF" "tray=true\n"},
      {"comments, other keys and sections",
       "; mine\n[General]\nsomething=else ; kept\n\n[Other]\ndue_date_weeks=40\nx=1\n"},
      {"no end of line at the end", "[General]\ndue_date_weeks=40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path file = SettingsFile(tmp.path());
    if (!c.bytes.empty()) Write(file, c.bytes);
    {
      Settings settings(tmp.path());
      EXPECT_TRUE(settings.setPregnancyLength(PregnancyLength::Weeks41));
      EXPECT_TRUE(settings.setWeeklyNotification(true));
    }
    EXPECT_EQ(SavedPregnancyLength(file), PregnancyLength::Weeks41);
    const std::string after = Read(file);
    const IniFile read(after);
    EXPECT_EQ(read.value("weekly_notification"), "true");
    if (c.bytes.find("something=else") != std::string::npos) {
      EXPECT_EQ(read.value("something"), "else");
      EXPECT_NE(after.find("; mine\n"), std::string::npos) << after;
      EXPECT_NE(after.find("[Other]\ndue_date_weeks=40\nx=1\n"), std::string::npos) << after;
    }
    if (c.bytes.empty()) {
      EXPECT_TRUE(after.starts_with("[General]\n")) << after;
    }
  }
}

// Values written are read back as they were, and as QSettings would write
// them.
TEST(IniFileValues, WhatIsWrittenIsReadBack) {
  struct Case {
    const char* value;
    const char* line;  // as written
  };
  const Case cases[] = {
      {"true", "k=true"},
      {"06/15/2025", "k=06/15/2025"},
      {"a; b, c", "k=\"a; b, c\""},
      {" padded ", "k=\" padded \""},
      {"@at", "k=@@at"},
      {"quote \" and \\ back", "k=quote \\\" and \\\\ back"},
      {"two\nlines", "k=two\\nlines"},
      {"Kalenderwoche 24 \xE2\x80\x93 fr\xC3\xBCh", "k=Kalenderwoche 24 \xE2\x80\x93 fr\xC3\xBCh"},
      {"", "k="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    IniFile file;
    file.set("k", c.value);
    EXPECT_EQ(file.bytes(), std::string("[General]\n") + c.line + "\n");
    EXPECT_EQ(IniFile(file.bytes()).value("k"), c.value);
  }
  // A key given twice is written once.
  IniFile twice("k=1\n[General]\nk=2\n");
  twice.set("k", "3");
  EXPECT_EQ(twice.bytes(), "[General]\nk=3\n");
}

}  // namespace
}  // namespace tovalin::test
