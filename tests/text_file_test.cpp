// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/text_file.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

namespace tovalin {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

void WriteRaw(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes, when it can be read at all.
std::optional<std::string> ReadFileBytes(const fs::path& path) {
  FileRead read = ReadSmallFile(path, 1 << 20);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  return std::move(read.bytes);
}

TEST(TextFileFormat, EncodesTheTextAndALineEnd) {
  EXPECT_EQ(EncodeTextFile("06/15/2025"),
            std::string("\x30\x36\x2F\x31\x35\x2F\x32\x30\x32\x35\x0D\x0A"));
  EXPECT_EQ(EncodeTextFile(""), "\r\n");
  EXPECT_EQ(EncodeTextFile("caf\xc3\xa9"), "caf\xc3\xa9\r\n");  // UTF-8 as it is
}

TEST(TextFileFormat, DecodesTheTextBeforeItsLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"a saved date", "06/15/2025\r\n", "06/15/2025"},
      {"an empty box", "\r\n", ""},
      {"a word that is not a date", "soon\r\n", "soon"},
      {"blanks are kept", "  06/15/2025 \r\n", "  06/15/2025 "},
      {"edited by hand without a line end", "06/15/2025", "06/15/2025"},
      {"edited by hand with a Unix line end", "06/15/2025\n", "06/15/2025"},
      {"only the last line end goes", "06/15/2025\r\n\r\n", "06/15/2025\r\n"},
      {"a lone CR is text", "06/15/2025\r", "06/15/2025\r"},
      {"two lines: the inner line end stays", "a\r\nb\r\n", "a\r\nb"},
      {"one byte", "x", "x"},
      {"a lone line end", "\n", ""},
      {"no byte", "", std::nullopt},
      {"UTF-8", "Ren\xc3\xa9\r\n", "Ren\xc3\xa9"},
      {"Windows-1252 from the older program", "Ren\xe9 \x80\r\n", "Ren\xc3\xa9 \xe2\x82\xac"},
      {"Windows-1252 with two letters in a row", "Gr\xf6\xdf" "e\r\n", "Gr\xc3\xb6\xc3\x9f" "e"},
      {"UTF-8 with one stray byte", "Gr\xc3\xb6\xc3\x9f" "e \xff\r\n",
       "Gr\xc3\xb6\xc3\x9f" "e \xef\xbf\xbd"},
      {"UTF-8 cut inside a letter", "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\r\n",
       "Gr\xc3\xb6\xc3\x9f" "e \xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.what;
}

// Edited notes keep the bytes of every line the user did not touch: a bare
// CR inside a line, a Unix line end, a missing last line end; only the lines
// from the first to the last that changed are written anew.
TEST(TextFileFormat, EditedTextKeepsTheBytesOfUntouchedLines) {
  struct Case {
    const char* what;
    std::string read, shown, edited, saved;
  };
  const Case cases[] = {
      {"nothing changed", "a\r\nmixed\rbare-cr\nlast", "a\r\nmixed\r\nbare-cr\r\nlast",
       "a\r\nmixed\r\nbare-cr\r\nlast", "a\r\nmixed\rbare-cr\nlast"},
      {"an edit after a bare CR", "first\r\nmixed\rbare-cr\r\nlast\r\n",
       "first\r\nmixed\r\nbare-cr\r\nlast", "first\r\nmixed\r\nbare-cr\r\nlast!",
       "first\r\nmixed\rbare-cr\r\nlast!\r\n"},
      {"an edit before it", "first\r\nmixed\rbare-cr\r\nlast\r\n",
       "first\r\nmixed\r\nbare-cr\r\nlast", "1st\r\nmixed\r\nbare-cr\r\nlast",
       "1st\r\nmixed\rbare-cr\r\nlast\r\n"},
      {"a line added in the middle", "a\nb\nc\n", "a\r\nb\r\nc", "a\r\nb\r\nnew\r\nc",
       "a\nb\nnew\r\nc\n"},
      {"the edited line itself", "a\rb\r\n", "a\r\nb", "a!\r\nb", "a!\r\nb\r\n"},
      {"a line added after a last line without an end", "a\r\nb", "a\r\nb", "a\r\nb\r\nc",
       "a\r\nb\r\nc\r\n"},
      {"the last lines removed after a bare CR", "a\rb\r\n", "a\r\nb", "a", "a\r\n"},
      {"a stray byte kept", "Gr\xc3\xb6\xc3\x9f" "e \xff\r\nx\r\n",
       "Gr\xc3\xb6\xc3\x9f" "e \xef\xbf\xbd\r\nx", "Gr\xc3\xb6\xc3\x9f" "e \xef\xbf\xbd\r\nxy",
       "Gr\xc3\xb6\xc3\x9f" "e \xff\r\nxy\r\n"},
      // Anew: the older code page, a box that showed other lines, no file.
      {"Windows-1252", "caf\xe9\rx\r\n", "caf\xc3\xa9\r\nx", "caf\xc3\xa9\r\nxy",
       "caf\xc3\xa9\r\nxy\r\n"},
      {"other lines shown", "a\rb\r\n", "a\rb", "a\rb!", "a\rb!\r\n"},
      {"no file", "", "", "new", "new\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EncodeEditedText(c.read, c.shown, c.edited), c.saved);
    // Read back, the file shows what was edited.
    const auto text = DecodeTextFile(c.saved);
    ASSERT_TRUE(text);
    std::string inBox;
    for (std::size_t i = 0; i < text->size(); ++i) {
      const char ch = (*text)[i];
      if (ch == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') continue;
      inBox += ch == '\r' || ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    if (std::string_view(c.what) != "other lines shown") {
      EXPECT_EQ(inBox, c.edited);
    }
  }
}

TEST(TextFileFormat, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(IsValidUtf8("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xb6"));
  for (const char* bad :
       {"\xe9", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
}

TEST(TextFileStorage, WritesPrivatelyAndReadsBack) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "new" / "tovalin" / "tvl.bbd";
  ASSERT_TRUE(WriteFileAtomically(file, "06/15/2025\r\n"));
  EXPECT_EQ(ReadFileBytes(file), "06/15/2025\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1);
}

TEST(TextFileStorage, AFolderThatCannotBeWrittenFailsWithAReason) {
  TempFolder tmp;
  WriteRaw(tmp.path() / "plain-file", "x");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(tmp.path() / "plain-file" / "tvl.bbd", "a\r\n", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFileBytes(tmp.path() / "plain-file"), "x");
  if (::geteuid() != 0) {  // the owner's permissions do not stop root
    fs::create_directory(tmp.path() / "ro");
    WriteRaw(tmp.path() / "ro" / "tvl.bbd", "old\r\n");
    fs::permissions(tmp.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomically(tmp.path() / "ro" / "tvl.bbd", "new\r\n"));
    EXPECT_EQ(ReadFileBytes(tmp.path() / "ro" / "tvl.bbd"), "old\r\n");
  }
}

// Runs `body` in a child process and returns its exit status.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(TextFileReading, ReadsOnlySmallRegularFilesAndNeverBlocks) {
  TempFolder tmp;
  const fs::path& d = tmp.path();
  using Status = FileRead::Status;
  struct Case {
    const char* what;
    std::function<fs::path()> make;
    Status status;
  };
  const Case cases[] = {
      {"a file",
       [&] {
         WriteRaw(d / "f", "06/15/2025\r\n");
         return d / "f";
       },
       Status::Read},
      {"an empty file",
       [&] {
         WriteRaw(d / "e", "");
         return d / "e";
       },
       Status::Read},
      {"exactly the cap",
       [&] {
         WriteRaw(d / "c", std::string(64, 'c'));
         return d / "c";
       },
       Status::Read},
      {"no file", [&] { return d / "none"; }, Status::Missing},
      {"a folder on the way is a file",
       [&] {
         WriteRaw(d / "plain", "x");
         return d / "plain" / "tvl.bbd";
       },
       Status::Missing},
      {"a pipe nobody writes to",
       [&] {
         ::mkfifo((d / "fifo").c_str(), 0600);
         return d / "fifo";
       },
       Status::NotAFile},
      {"a folder",
       [&] {
         fs::create_directory(d / "dir");
         return d / "dir";
       },
       Status::NotAFile},
      {"a link to an endless device",
       [&] {
         fs::create_symlink("/dev/zero", d / "zero");
         return d / "zero";
       },
       Status::NotAFile},
      {"one byte over the cap",
       [&] {
         WriteRaw(d / "big", std::string(65, 'b'));
         return d / "big";
       },
       Status::TooLarge},
      {"a link that loops",
       [&] {
         fs::create_symlink("loop", d / "loop");
         return d / "loop";
       },
       Status::Unreadable},
      // Opens, but every read fails with an I/O error, for root as well.
      {"a file whose reads fail",
       [&] {
         fs::create_symlink("/proc/self/mem", d / "mem");
         return d / "mem";
       },
       Status::Unreadable},
  };
  for (const Case& c : cases) {
    const fs::path path = c.make();
    const FileRead read = ReadSmallFile(path, 64);
    EXPECT_EQ(read.status, c.status) << c.what << ": " << read.reason;
    const bool fine = c.status == Status::Read || c.status == Status::Missing;
    EXPECT_EQ(read.reason.empty(), fine) << c.what;
    if (!fine) {
      EXPECT_TRUE(read.bytes.empty()) << c.what;
    }
  }
  EXPECT_EQ(ReadSmallFile(d / "f", 64).bytes, "06/15/2025\r\n");
}

TEST(TextFileReading, AFileTheUserMayNotReadIsNotMissing) {
  TempFolder tmp;
  fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::others_exec);
  const fs::path file = tmp.path() / "tvl.bbd";
  WriteRaw(file, "06/15/2025\r\n");
  fs::permissions(file, fs::perms::none);
  // Root reads anything: the reading is done as an ordinary user then.
  const int status = InChild([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
    const FileRead read = ReadSmallFile(file, 4096);
    return read.status == FileRead::Status::Unreadable && !read.reason.empty() ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TextFileStorage, SavingThroughALinkKeepsTheLink) {
  TempFolder tmp;
  fs::create_directory(tmp.path() / "dotfiles");
  const fs::path target = tmp.path() / "dotfiles" / "tvl.bbd";
  WriteRaw(target, "old\r\n");
  const fs::path link = tmp.path() / "tvl.bbd";
  fs::create_symlink("dotfiles/tvl.bbd", link);
  EXPECT_EQ(FollowLinks(link), tmp.path() / "dotfiles/tvl.bbd");
  EXPECT_EQ(FollowLinks(target), target);
  ASSERT_TRUE(WriteFileAtomically(link, "new\r\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), "new\r\n");
  // A link whose file does not exist yet: the file is made where it points.
  fs::create_symlink(tmp.path() / "dotfiles" / "tvln.bbd", tmp.path() / "tvln.bbd");
  ASSERT_TRUE(WriteFileAtomically(tmp.path() / "tvln.bbd", "notes\r\n"));
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "tvln.bbd"));
  EXPECT_EQ(ReadFileBytes(tmp.path() / "dotfiles" / "tvln.bbd"), "notes\r\n");
}

TEST(TextFileStorage, RemovesOnlyItsOwnStaleTemporaries) {
  TempFolder tmp;
  const fs::path& d = tmp.path();
  for (const char* name : {".tvl.bbd.a1B2c3", ".tvl.bbd.XXXXXX", ".tvln.bbd.q9W8e7"}) {
    WriteRaw(d / name, "partial");
  }
  // Not ours: other names, other lengths, a folder.
  for (const char* name : {"tvl.bbd", ".tvl.bbd.abc", ".tvl.bbd.abcdefg", "x.tvl.bbd.abcdef"}) {
    WriteRaw(d / name, "keep");
  }
  fs::create_directory(d / ".tvl.bbd.folder");
  EXPECT_EQ(RemoveStaleTemporaries(d, "tvl.bbd"), 2);
  EXPECT_EQ(RemoveStaleTemporaries(d, "tvln.bbd"), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator{}), 5);
  EXPECT_EQ(RemoveStaleTemporaries(d / "missing", "tvl.bbd"), 0);
}

TEST(TextFileStorage, AStampNoticesEveryKindOfChange) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "tvl.bbd";
  EXPECT_EQ(StampOf(file).error, ENOENT);
  WriteRaw(file, "a\r\n");
  const FileStamp first = StampOf(file);
  EXPECT_EQ(first.error, 0);
  EXPECT_EQ(StampOf(file), first);
  WriteRaw(file, "ab\r\n");  // size
  const FileStamp second = StampOf(file);
  EXPECT_NE(second, first);
  fs::permissions(file, fs::perms::owner_read);  // only the change time
  EXPECT_NE(StampOf(file), second);
}

TEST(TextFileStorage, AFullDiskLeavesThePreviousContent) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "tvln.bbd";
  ASSERT_TRUE(WriteFileAtomically(file, "old notes\r\n"));
  // A file size limit makes writes fail as on a full disk.
  const int status = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool ok = WriteFileAtomically(file, std::string(100, 'n') + "\r\n", &error);
    return !ok && !error.empty() ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileBytes(file), "old notes\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator{}), 1);
}

TEST(TextFileStorage, AWriterKilledAtAnyMomentNeverLeavesAPartialFile) {
  TempFolder tmp;
  const fs::path file = tmp.path() / "tvln.bbd";
  const std::string a = EncodeTextFile(std::string(3000, 'a'));
  const std::string b = EncodeTextFile(std::string(5000, 'b'));
  ASSERT_TRUE(WriteFileAtomically(file, a));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int round = 0; round < 150; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) WriteFileAtomically(file, i % 2 ? a : b);
    }
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const auto content = ReadFileBytes(file);
    ASSERT_TRUE(content == a || content == b)
        << "round " << round << ": " << (content ? content->size() : 0) << " bytes";
  }
}

}  // namespace
}  // namespace tovalin
