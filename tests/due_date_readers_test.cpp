// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The window and `tovalin --status` read the same due-date file: each file
// is either taken by both or refused by both.

#include <sys/stat.h>


#include "core/command_line.hpp"
#include "fixture.hpp"

namespace tovalin::test {
namespace {

using DueDateReaders = ProgramTest;

TEST_F(DueDateReaders, TheWindowAndTheCommandLineTakeAndRefuseTheSameFiles) {
  const std::string date = "06/15/2025";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // puts something at the file's path
    bool taken;                                 // both read the date from it
  };
  const auto bytes = [](std::string b) {
    return [b](const fs::path& p) {
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << b;
    };
  };
  const Case cases[] = {
      {"the date and CR LF", bytes(date + "\r\n"), true},
      {"the date alone", bytes(date), true},
      {"blanks filling the box to its last character", bytes(std::string(990, ' ') + date), true},
      {"one blank more than the box takes", bytes(std::string(991, ' ') + date), false},
      {"1,500 blanks and the date", bytes(std::string(1500, ' ') + date + "\r\n"), false},
      {"more than 4 KiB", bytes(date + std::string(5000, ' ')), false},
      {"500 two-byte characters and the date",
       bytes(std::string(250, ' ') + date + " " +
             [] {
               std::string s;
               for (int i = 0; i < 500; ++i) s += "\xC3\xA9";
               return s;
             }()),
       false},  // 761 characters: fits, but it is no date
      {"an empty file", bytes(""), false},
      {"nothing at all", [](const fs::path&) {}, false},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, false},
      {"a pipe",
       [](const fs::path& p) {
         fs::create_directories(p.parent_path());
         ::mkfifo(p.c_str(), 0600);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dueFile(), ec);
    c.make(dueFile());

    // The command line: the text it would count down to, or a refusal.
    std::string err;
    int exitStatus = -1;
    const auto cli = DueDateText(CommandLine{}, dueFile().parent_path(), err, &exitStatus);

    // The window: what a start puts into the box.
    start();
    const QString box = design().Text1->text();
    program.reset();

    EXPECT_EQ(cli.has_value(), c.taken) << err;
    EXPECT_EQ(box.trimmed() == QString::fromStdString(date), c.taken) << box.left(40).toStdString();
    if (cli) {
      EXPECT_EQ(QString::fromStdString(*cli), box);
    } else {
      EXPECT_NE(exitStatus, 0);
    }
  }
}

}  // namespace
}  // namespace tovalin::test
