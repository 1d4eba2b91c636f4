// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/calendar_id.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "core/folders.hpp"
#include "core/text_file.hpp"
#include "temp_folder.hpp"

namespace tovalin {
namespace {

namespace fs = std::filesystem;

LocalDate D(int y, unsigned m, unsigned d) {
  return LocalDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

using test::TempFolder;

constexpr char kStored[] =
    "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=2\n";

TEST(CalendarIdFile, ReadsOnlyWhatItWrote) {
  const CalendarId stored{"00112233445566778899aabbccddeeff", D(2025, 6, 18), D(2025, 6, 25), 2};
  EXPECT_EQ(FormatCalendarId(stored), kStored);
  EXPECT_EQ(ParseCalendarId(kStored), stored);
  EXPECT_EQ(ParseCalendarId("sequence=2\r\ndue=20250625\r\nmade-for=20250618\r\n"
                            "id=00112233445566778899aabbccddeeff\r\n"),
            stored);  // any order, CR LF too
  const char* damaged[] = {
      "",
      "\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=2",
      "id=00112233445566778899AABBCCDDEEFF\nmade-for=20250618\ndue=20250625\nsequence=2\n",
      "id=00112233\nmade-for=20250618\ndue=20250625\nsequence=2\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250230\ndue=20250625\nsequence=2\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=2025-06-18\ndue=20250625\nsequence=2\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=-1\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=+1\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence="
      "99999999999\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=2\nsequence="
      "3\n",
      "id=00112233445566778899aabbccddeeff\nmade-for=20250618\ndue=20250625\nsequence=2\nx=1\n",
  };
  for (const char* text : damaged) EXPECT_FALSE(ParseCalendarId(text)) << text;
}

// Whatever is found in the data folder, the export goes ahead with an id;
// only a missing file or a damaged one of ours is written, and privately.
TEST(CalendarIdFile, AnExportAlwaysGetsAnIdAndAClearWordWhenItIsNew) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    bool sameId;       // the stored id is used
    const char* note;  // in the note, when there is one
    bool kept;         // the file holds the id afterwards
  };
  const auto write = [](const std::string& bytes) {
    return [bytes](const fs::path& file) {
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << bytes;
    };
  };
  const Case cases[] = {
      {"no file yet", [](const fs::path&) {}, false, nullptr, true},
      {"the stored id", write(kStored), true, nullptr, true},
      {"a damaged file", write("id=123\n"), false, "is damaged", true},
      {"an empty file", write(""), false, "is damaged", true},
      {"a file too large to be ours", write(std::string(5000, 'x')), false, "cannot read", false},
      {"a named pipe",
       [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       },
       false, "cannot read", false},
      {"a folder", [](const fs::path& file) { fs::create_directories(file); }, false, "cannot read",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path data = tmp.path() / "tovalin";
    const fs::path file = data / kCalendarIdFileName;
    c.make(file);
    const fs::file_status before = fs::symlink_status(file);
    const CalendarIdChoice choice = ChooseCalendarId(data, D(2025, 6, 25));
    EXPECT_EQ(choice.id.id == "00112233445566778899aabbccddeeff", c.sameId);
    EXPECT_EQ(choice.id.id.size(), 32u);
    if (c.note) {
      EXPECT_NE(choice.note.find(c.note), std::string::npos) << choice.note;
      EXPECT_NE(choice.note.find("twice"), std::string::npos) << choice.note;
    } else {
      EXPECT_EQ(choice.note, "");
    }
    EXPECT_EQ(KeepCalendarId(data, choice), "");
    const FileRead read = ReadSmallFile(file, 1024);
    if (c.kept) {
      ASSERT_EQ(read.status, FileRead::Status::Read);
      EXPECT_EQ(ParseCalendarId(read.bytes), choice.id);
      if (choice.keep) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
      }
    } else {
      EXPECT_EQ(fs::symlink_status(file).type(), before.type());  // left as it was
    }
  }
}

// A what-if export (another date than the saved one) never writes the saved
// id, nor uses it: even a day from the saved date its UIDs follow from the
// date alone, so importing it cannot replace the saved pregnancy's events,
// and the saved pregnancy's next export still updates its own.
TEST(CalendarIdFile, AWhatIfExportKeepsNothing) {
  struct Case {
    const char* what;
    const char* stored;  // nullptr: no file
    LocalDate due;
  };
  const Case cases[] = {
      {"no saved id", nullptr, D(2028, 10, 1)},
      {"the saved date", kStored, D(2025, 6, 25)},
      {"a week from the saved date", kStored, D(2025, 7, 2)},
      {"more than eight weeks on", kStored, D(2028, 10, 1)},
      {"a damaged saved id", "garbage\n", D(2025, 6, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const fs::path data = tmp.path() / "tovalin";
    const fs::path file = data / kCalendarIdFileName;
    if (c.stored) {
      fs::create_directories(data);
      std::ofstream(file) << c.stored;
    }
    const CalendarIdChoice choice = ChooseCalendarId(data, c.due, true);
    EXPECT_FALSE(choice.keep);
    EXPECT_NE(choice.id.id, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(choice.id, WhatIfCalendarId(c.due));
    EXPECT_EQ(KeepCalendarId(data, choice), "");
    const FileRead read = ReadSmallFile(file, 1024);
    if (c.stored) {
      EXPECT_EQ(read.bytes, c.stored);
    } else {
      EXPECT_EQ(read.status, FileRead::Status::Missing);
    }
  }
  // Stable, a valid id, and one of its own for each date.
  const CalendarId first = WhatIfCalendarId(D(2028, 10, 1));
  EXPECT_EQ(first, WhatIfCalendarId(D(2028, 10, 1)));
  EXPECT_TRUE(ParseCalendarId(FormatCalendarId(first)));
  EXPECT_NE(first.id, WhatIfCalendarId(D(2028, 10, 2)).id);
}

TEST(CalendarIdFile, AnIdThatCannotBeKeptIsSaid) {
  TempFolder tmp;
  std::ofstream(tmp.path() / "plain") << "x";
  const fs::path data = tmp.path() / "plain" / "tovalin";
  const CalendarIdChoice choice = ChooseCalendarId(data, D(2025, 6, 25));
  EXPECT_TRUE(choice.keep);
  EXPECT_EQ(choice.note, "");
  const std::string note = KeepCalendarId(data, choice);
  EXPECT_NE(note.find("could not be kept"), std::string::npos) << note;
  EXPECT_NE(note.find("add the milestones again"), std::string::npos) << note;
}

}  // namespace
}  // namespace tovalin
