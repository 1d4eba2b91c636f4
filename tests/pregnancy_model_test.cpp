// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// The pregnancy model on its own, with no window and nobody to show a
// message: it saves what changes at once and reports what it cannot do.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <fstream>
#include <sstream>

#include "core/folders.hpp"
#include "shell/pregnancy.hpp"
#include "temp_folder.hpp"

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PregnancyModelTest : public ::testing::Test {
 protected:
  PregnancyModelTest() {
    env.clock = [] { return MakeLocal(2025, 3, 1, 10, 30); };
    env.dataFolder = folder.path() / "tovalin";
    env.dialogs = nullptr;  // a model that tried to show a message would crash here
  }

  fs::path dueFile() const { return env.dataFolder / kDueDateFileName; }
  fs::path birthFile() const { return env.dataFolder / kBirthFileName; }
  // The data folder cannot be made: its parent is a plain file.
  void blockDataFolder() {
    std::ofstream(folder.path() / "blocked") << "x";
    env.dataFolder = folder.path() / "blocked" / "tovalin";
  }

  TempFolder folder;
  Environment env;
};

TEST_F(PregnancyModelTest, EachTextIsSavedAsItChangesWithoutATick) {
  Pregnancy pregnancy(env);
  QSignalSpy changed(&pregnancy, &Pregnancy::changed);
  for (const char* text : {"0", "06/1", "06/15/2025", ""}) {
    SCOPED_TRACE(text);
    pregnancy.setText(QString::fromLatin1(text));
    EXPECT_EQ(Read(dueFile()), std::string(text) + "\r\n");
    EXPECT_TRUE(pregnancy.fileInSync());
  }
  EXPECT_EQ(changed.size(), 4);
  // The same text again is no change: nothing is said, nothing written.
  pregnancy.setText(QString());
  EXPECT_EQ(changed.size(), 4);
}

TEST_F(PregnancyModelTest, AFileThatCannotBeWrittenIsReportedOnceAndSavedWhenItCan) {
  blockDataFolder();
  Pregnancy pregnancy(env);
  QSignalSpy problems(&pregnancy, &Pregnancy::problem);
  pregnancy.setText(QStringLiteral("06/15/2025"));
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0][0].toString().contains(QString::fromStdString(dueFile().string())));
  EXPECT_FALSE(pregnancy.fileInSync());
  // The same trouble is not reported at every key or every tick.
  pregnancy.setText(QStringLiteral("06/16/2025"));
  pregnancy.keepSaved();
  EXPECT_EQ(problems.size(), 1);
  // Once the folder can be made, the tick's retry saves the text.
  fs::remove(folder.path() / "blocked");
  fs::create_directories(dueFile().parent_path());
  pregnancy.keepSaved();
  EXPECT_TRUE(pregnancy.fileInSync());
  EXPECT_EQ(Read(dueFile()), "06/16/2025\r\n");
  // A trouble after it went away is news again.
  fs::remove_all(folder.path() / "blocked");
  std::ofstream(folder.path() / "blocked") << "x";
  pregnancy.setText(QStringLiteral("06/17/2025"));
  EXPECT_EQ(problems.size(), 2);
}

TEST_F(PregnancyModelTest, TheBirthIsPartOfTheModelWithItsOwnSignal) {
  Pregnancy pregnancy(env);
  pregnancy.setText(QStringLiteral("03/15/2025"));
  QSignalSpy born(&pregnancy, &Pregnancy::birthChanged);
  QSignalSpy changed(&pregnancy, &Pregnancy::changed);

  const auto recorded = pregnancy.recordBirth(QStringLiteral("03/01/2025 8:30 AM"));
  EXPECT_TRUE(recorded.done);
  EXPECT_TRUE(recorded.problem.isEmpty());
  EXPECT_EQ(born.size(), 1);
  EXPECT_EQ(Read(birthFile()), "03/01/2025 8:30 AM\r\n");
  EXPECT_EQ(pregnancy.birth(), MakeLocal(2025, 3, 1, 8, 30));
  EXPECT_EQ(pregnancy.snapshot().phase, Phase::Born);
  // Nothing on disk changed: reading it again changes nothing.
  EXPECT_FALSE(pregnancy.restoreBirth());
  EXPECT_EQ(born.size(), 1);

  // Changed from outside: read again at the next look.
  std::ofstream(birthFile(), std::ios::binary | std::ios::trunc) << "02/28/2025\r\n";
  EXPECT_TRUE(pregnancy.restoreBirth());
  EXPECT_EQ(pregnancy.birth(), MakeLocal(2025, 2, 28));
  EXPECT_EQ(born.size(), 2);

  const auto takenBack = pregnancy.takeBackBirth();
  EXPECT_TRUE(takenBack.done);
  EXPECT_FALSE(fs::exists(birthFile()));
  EXPECT_FALSE(pregnancy.birth());
  EXPECT_EQ(born.size(), 3);
  EXPECT_NE(pregnancy.snapshot().phase, Phase::Born);
  // The due date's own signal says nothing about the birth.
  EXPECT_EQ(changed.size(), 0);
}

TEST_F(PregnancyModelTest, ABirthThatCannotBeSavedChangesNothingAndSaysWhy) {
  blockDataFolder();
  Pregnancy pregnancy(env);
  QSignalSpy born(&pregnancy, &Pregnancy::birthChanged);
  const auto recorded = pregnancy.recordBirth(QStringLiteral("03/01/2025"));
  EXPECT_FALSE(recorded.done);
  EXPECT_TRUE(recorded.problem.contains(QString::fromStdString(birthFile().string())));
  EXPECT_FALSE(pregnancy.birth());
  EXPECT_EQ(born.size(), 0);
}

TEST_F(PregnancyModelTest, ABirthFileThatCannotBeRemovedStaysRecorded) {
  if (::geteuid() == 0) GTEST_SKIP() << "root removes files from a read-only folder";
  Pregnancy pregnancy(env);
  ASSERT_TRUE(pregnancy.recordBirth(QStringLiteral("03/01/2025")).done);
  fs::permissions(env.dataFolder, fs::perms::owner_read | fs::perms::owner_exec);
  QSignalSpy born(&pregnancy, &Pregnancy::birthChanged);
  const auto takenBack = pregnancy.takeBackBirth();
  fs::permissions(env.dataFolder, fs::perms::owner_all);
  EXPECT_FALSE(takenBack.done);
  EXPECT_TRUE(takenBack.problem.contains(QString::fromStdString(birthFile().string())));
  EXPECT_TRUE(pregnancy.birth());
  EXPECT_EQ(born.size(), 0);
}

}  // namespace
}  // namespace tovalin::test
