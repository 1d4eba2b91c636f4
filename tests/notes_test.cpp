// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <sys/stat.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app/activation.hpp"
#include "fixture.hpp"
#include "notes/notes.hpp"

namespace tovalin::test {
namespace {

class NotesTest : public ProgramTest {
 protected:
  Form3* open() {
    program->notes().open();
    return program->notes().window();
  }
  // Closes the notes window as its close box does; true when it closed.
  bool close() {
    Form3* w = program->notes().window();
    const bool closed = w->close();
    QApplication::processEvents();  // the window is deleted later
    return closed;
  }
};

const std::string kInitialBytes =
    "Use this area to keep notes about your \r\n"
    "pregnancy or for a list of questions you \r\n"
    "have for your doctor or anything else you want to keep notes about.\r\n"
    "\r\n";

TEST_F(NotesTest, TheNotesWindow) {
  start();
  Form3* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Tovalin (My Notes)");
  EXPECT_TRUE(w->windowFlags() & Qt::Tool);  // no task-bar entry
  EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w->size(), QSize(320, 336));
  // The user may make it larger or smaller.
  EXPECT_LT(w->minimumWidth(), w->width());
  EXPECT_GT(w->maximumHeight(), w->height());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->notesBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(w->notesBox()->font().pointSizeF(), 12.0);
  EXPECT_EQ(w->notesBox()->geometry(), QRect(0, 0, 317, 337));
  EXPECT_EQ(w->pos(), form().frameGeometry().topLeft() + QPoint(33, 33));
  EXPECT_EQ(w->focusWidget(), w->notesBox());
}

// The first text is a hint shown while the box is empty: never saved, and
// what the user types is never glued to it.
TEST_F(NotesTest, FirstUseShowsTheInitialTextAsAHintOnly) {
  start();
  Form3* w = open();
  EXPECT_EQ(w->notesText(), "");
  EXPECT_EQ(Form3::initialText().size(), 153);
  EXPECT_EQ(w->notesBox()->placeholderText(),
            QString(Form3::initialText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  ASSERT_TRUE(close());
  EXPECT_FALSE(fs::exists(notesFile()));  // nothing typed, nothing saved

  w = open();
  QTest::keyClicks(w->notesBox(), "Midwife Tuesday 10:00");
  ASSERT_TRUE(close());
  EXPECT_EQ(readFile(notesFile()), "Midwife Tuesday 10:00\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(notesFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Notes changed on disk while the window was open (a sync, an editor) are
// never saved over: that version moves aside under a name that says so, the
// window's notes take the file's place, and the user is told where each is.
// A link put in the notes' place is moved aside, never written through.
TEST_F(NotesTest, NotesChangedElsewhereWhileOpenAreKeptBesideTheWindowsOwn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    bool atExit;
  };
  const Case cases[] = {
      {"rewritten by a sync",
       [this](const fs::path& notes) { writeFile(notes, "from the other computer\r\n"); }, false},
      {"made where there was none",
       [this](const fs::path& notes) { writeFile(notes, "from the other computer\r\n"); }, true},
      {"replaced by a link",
       [this](const fs::path& notes) {
         writeFile(notes.parent_path() / "elsewhere.txt", "from the other computer\r\n");
         fs::remove(notes);
         fs::create_symlink("elsewhere.txt", notes);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(notesFile().parent_path());
    if (std::string(c.what) != "made where there was none") {
      writeFile(notesFile(), "first\r\n");
    }
    dialogs.shown.clear();
    start();
    Form3* w = open();
    w->setNotesText(QStringLiteral("typed in the window"));
    c.change(notesFile());
    if (c.atExit) {
      program->saveAtExit();
    } else {
      ASSERT_TRUE(close());
    }
    EXPECT_FALSE(fs::is_symlink(notesFile()));
    EXPECT_EQ(readFile(notesFile()), "typed in the window\r\n");
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(notesFile().parent_path())) {
      if (entry.path().filename().string().starts_with("tvln-changed-elsewhere-")) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), "from the other computer\r\n");
    if (std::string(c.what) == "replaced by a link") {
      EXPECT_TRUE(fs::is_symlink(aside[0]));
      EXPECT_EQ(readFile(notesFile().parent_path() / "elsewhere.txt"),
                "from the other computer\r\n");
    }
    if (!c.atExit) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromStdString(aside[0].string())));
    }
    program.reset();
  }
  // Saved twice by the window itself: no conflict with its own save.
  fs::remove_all(notesFile().parent_path());
  dialogs.shown.clear();
  start();
  Form3* w = open();
  w->setNotesText(QStringLiteral("one"));
  ASSERT_TRUE(program->notes().saveOpenNotes());
  w->setNotesText(QStringLiteral("two"));
  ASSERT_TRUE(close());
  EXPECT_EQ(readFile(notesFile()), "two\r\n");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NotesTest, TextComesBackAsItWasWritten) {
  start();
  struct Case {
    QString typed;
    std::string bytes;
  };
  const Case cases[] = {
      {QStringLiteral("Ask about iron.\r\nBook the scan.\r\n\r\n  indented"),
       "Ask about iron.\r\nBook the scan.\r\n\r\n  indented\r\n"},
      {QString(), "\r\n"},
      {QString::fromUtf8("Hebamme: Fr. M\xc3\xbcller\xc2\xa0\xe2\x9c\x93"),
       "Hebamme: Fr. M\xc3\xbcller\xc2\xa0\xe2\x9c\x93\r\n"},
  };
  for (const Case& c : cases) {
    open()->setNotesText(c.typed);
    ASSERT_TRUE(close());
    EXPECT_EQ(readFile(notesFile()), c.bytes);
    EXPECT_EQ(open()->notesText(), c.typed);
    ASSERT_TRUE(close());
  }
}

TEST_F(NotesTest, ReadsTheTextBeforeItsLineEnd) {
  start();
  struct Case {
    const char* what;
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {"no line end", "call the midwife", QStringLiteral("call the midwife")},
      {"a Unix line end", "call the midwife\n", QStringLiteral("call the midwife")},
      {"two bytes", "\r\n", QString()},
      {"one byte", "x", QStringLiteral("x")},
      {"no byte", "", QString()},
      {"Windows-1252", "caf\xe9\r\n", QString::fromUtf8("caf\xc3\xa9")},
  };
  for (const Case& c : cases) {
    writeFile(notesFile(), c.bytes);
    EXPECT_EQ(open()->notesText(), c.shown) << c.what;
    program->notes().window()->canClose = nullptr;  // close without saving
    ASSERT_TRUE(close());
  }
}

TEST_F(NotesTest, NotesOpenedAndClosedUneditedStayByteForByte) {
  start();
  struct Case {
    const char* what;
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {"Windows-1252",
       "Gr\xf6\xdf"
       "e\r\n",
       QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                         "e")},
      {"UTF-8 with one stray byte",
       "Gr\xc3\xb6\xc3\x9f"
       "e \xff\r\n",
       QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                         "e \xef\xbf\xbd")},
      {"UTF-8 with a Unix line end",
       "Gr\xc3\xb6\xc3\x9f"
       "e\nzwei\n",
       QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                         "e\r\nzwei")},
  };
  for (const Case& c : cases) {
    writeFile(notesFile(), c.bytes);
    EXPECT_EQ(open()->notesText(), c.shown) << c.what;
    ASSERT_TRUE(close());
    EXPECT_EQ(readFile(notesFile()), c.bytes) << c.what;
    // The session ending with the notes open leaves them alone too.
    open();
    program->saveAtExit();
    EXPECT_EQ(readFile(notesFile()), c.bytes) << c.what;
    program->notes().window()->canClose = nullptr;
    ASSERT_TRUE(close());
  }
  // Once edited, they are saved as UTF-8.
  writeFile(notesFile(), "caf\xe9\r\n");
  Form3* w = open();
  w->notesBox()->moveCursor(QTextCursor::End);
  QTest::keyClicks(w->notesBox(), "!");
  ASSERT_TRUE(close());
  EXPECT_EQ(readFile(notesFile()), "caf\xc3\xa9!\r\n");
}

// An edit keeps the bytes of the lines it did not touch: a bare CR inside a
// line, a Unix line end.
TEST_F(NotesTest, AnEditElsewhereKeepsTheBytesOfOtherLines) {
  start();
  struct Case {
    const char* what;
    std::string bytes;
    std::string saved;
  };
  const Case cases[] = {
      {"a bare CR", "first\r\nmixed\rbare-cr\r\nlast\r\n",
       "first\r\nmixed\rbare-cr\r\nlast!\r\n"},
      {"Unix line ends", "first\nsecond\nlast\n", "first\nsecond\nlast!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(notesFile(), c.bytes);
    Form3* w = open();
    w->notesBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->notesBox(), "!");
    ASSERT_TRUE(close());
    EXPECT_EQ(readFile(notesFile()), c.saved);
  }
}

// One long line (a pasted log, a megabyte of data) opens and takes keys
// without a freeze, and comes back byte for byte; a line break typed or
// pasted inside it is a real one, and undoing it joins the line again.
TEST_F(NotesTest, ALongLineOpensAndEditsWithoutAFreeze) {
  std::string line;
  for (int i = 0; line.size() < 1024 * 1024; ++i) {
    line += i % 7 == 0 ? "word " : "x\xc3\xa9\xf0\x9f\x98\x80";  // é and an emoji (a pair)
  }
  writeFile(notesFile(), line + "\r\nsecond line\r\n");
  // (Compared without printing a megabyte when they differ.)
  auto same = [](const std::string& got, const std::string& want) {
    const auto diff = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    if (diff.first == got.end() && diff.second == want.end()) return true;
    const std::size_t at = static_cast<std::size_t>(diff.first - got.begin());
    auto hex = [](const std::string& t) {
      std::string out;
      char b[4];
      for (const unsigned char c : t) {
        std::snprintf(b, sizeof b, "%02x ", c);
        out += b;
      }
      return out;
    };
    ADD_FAILURE() << "differ at " << at << " of " << got.size() << "/" << want.size() << ": ["
                  << hex(got.substr(at - 8, 20)) << "] [" << hex(want.substr(at - 8, 20)) << "]";
    return false;
  };
  start();
  QElapsedTimer took;
  took.start();
  Form3* w = open();
  QApplication::processEvents();
  const qint64 opening = took.restart();
  EXPECT_TRUE(same(w->notesText().toStdString(), line + "\r\nsecond line"));
  w->notesBox()->moveCursor(QTextCursor::Start);
  QTest::keyClick(w->notesBox(), 'a');
  QApplication::processEvents();
  const qint64 atStart = took.restart();
  w->notesBox()->moveCursor(QTextCursor::End);
  QTest::keyClick(w->notesBox(), 'z');
  QApplication::processEvents();
  const qint64 atEnd = took.elapsed();
  std::printf("1 MiB line: open %lld ms, a key at its start %lld ms, at the end %lld ms\n",
              static_cast<long long>(opening), static_cast<long long>(atStart),
              static_cast<long long>(atEnd));
  EXPECT_LT(opening, 1000);
  EXPECT_LT(atStart, 1000);
  EXPECT_LT(atEnd, 1000);
  EXPECT_TRUE(same(w->notesText().toStdString(), "a" + line + "\r\nsecond linez"));

  // A line break typed in the middle of a piece is the user's own.
  // (At a word, never inside an emoji's pair.)
  auto wordAfter = [w](int position) {
    QTextCursor found = w->notesBox()->document()->find(QStringLiteral("word"), position);
    found.setPosition(found.selectionStart());
    return found;
  };
  QTextCursor cursor = wordAfter(5000);
  w->notesBox()->setTextCursor(cursor);
  QTest::keyClick(w->notesBox(), Qt::Key_Return);
  QApplication::processEvents();
  const std::string broken = w->notesText().toStdString();
  EXPECT_EQ(std::count(broken.begin(), broken.end(), '\n'), 2);
  w->notesBox()->undo();
  QApplication::processEvents();
  EXPECT_TRUE(same(w->notesText().toStdString(), "a" + line + "\r\nsecond linez"));
  // Pasted lines are lines of their own, the piece they land in continues.
  w->notesBox()->setTextCursor(wordAfter(7000));
  QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
  w->notesBox()->paste();
  QApplication::processEvents();
  const std::string pasted = w->notesText().toStdString();
  EXPECT_EQ(std::count(pasted.begin(), pasted.end(), '\n'), 2);
  ASSERT_TRUE(close());
  EXPECT_TRUE(same(readFile(notesFile()), pasted + "\r\n"));
}

TEST_F(NotesTest, NotesPastTheirCapAreNotSavedOverTheFile) {
  start();
  // Lines of 4094 characters and CR LF, 4 KiB each, to exactly the cap.
  const QString line = QString(4094, QLatin1Char('x')) + QStringLiteral("\r\n");
  QString atCap = line.repeated(static_cast<int>(Notes::kNotesCap / 4096));
  atCap.chop(2);  // the file's own CR LF ends the last line
  Form3* w = open();
  w->setNotesText(atCap);
  ASSERT_TRUE(close());
  ASSERT_EQ(readFile(notesFile()).size(), Notes::kNotesCap);

  w = open();
  w->notesBox()->moveCursor(QTextCursor::End);
  QTest::keyClicks(w->notesBox(), "abc");
  dialogs.answers = {Dialogs::SaveFailure::KeepOpen};
  EXPECT_FALSE(close());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("16 MiB")))
      << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(program->notes().window(), w);
  EXPECT_EQ(readFile(notesFile()).size(), Notes::kNotesCap);  // the file stays whole
  EXPECT_TRUE(w->notesText().endsWith(QStringLiteral("xabc")));
}

TEST_F(NotesTest, ASecondClickKeepsWhatWasTyped) {
  start();
  Form3* w = open();
  w->setNotesText(QStringLiteral("not saved yet"));
  w->move(0, 0);
  QTest::mouseClick(design().Label16, Qt::LeftButton);
  EXPECT_EQ(program->notes().window(), w);
  EXPECT_EQ(w->notesText(), "not saved yet");
  EXPECT_EQ(w->pos(), form().frameGeometry().topLeft() + QPoint(33, 33));
}

TEST_F(NotesTest, ComingBackFromTheNotesKeepsADateTypedJustBefore) {
  // Typed, then straight to the notes and back before a tick saved it: the
  // older date in the file must not come back into the box.
  struct Way {
    const char* name;
    std::function<void()> back;
  };
  const Way ways[] = {
      {"closing the notes window", [this] { ASSERT_TRUE(close()); }},
      {"returning to the main window", [this] { program->activation().onOtherWindowClosed(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    writeFile(dueFile(), "06/15/2025\r\n");
    start();
    ASSERT_EQ(design().Text1->text(), "06/15/2025");
    design().Text1->setText(QStringLiteral("06/22/2025"));
    open();
    way.back();
    EXPECT_EQ(design().Text1->text(), "06/22/2025");
    tick();
    EXPECT_EQ(readFile(dueFile()), "06/22/2025\r\n");
    // A date written by someone else while the notes were open still comes in.
    open();
    writeFile(dueFile(), "07/01/2025\r\n");
    way.back();
    EXPECT_EQ(design().Text1->text(), "07/01/2025");
    if (program->notes().window()) {
      ASSERT_TRUE(close());
    }
    program.reset();
  }
}

TEST_F(NotesTest, ClosingTheMainWindowSavesOpenNotes) {
  start();
  open()->setNotesText(QStringLiteral("typed just now"));
  EXPECT_TRUE(form().close());
  EXPECT_EQ(readFile(notesFile()), "typed just now\r\n");
}

TEST_F(NotesTest, EndingTheSessionSavesOpenNotes) {
  start();
  open()->setNotesText(QStringLiteral("before the log-out"));
  program->saveAtExit();
  EXPECT_EQ(readFile(notesFile()), "before the log-out\r\n");
}

TEST_F(NotesTest, AFailedSaveKeepsTheTextAndTellsTheUser) {
  breakDataFolder();
  start();
  Form3* w = open();
  w->setNotesText(QStringLiteral("precious"));
  dialogs.answers = {Dialogs::SaveFailure::Retry, Dialogs::SaveFailure::KeepOpen};
  EXPECT_FALSE(close());
  ASSERT_EQ(dialogs.shown.size(), 2u);  // asked again after the retry failed too
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("tvln.bbd")));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Not a directory")));
  ASSERT_EQ(program->notes().window(), w);
  EXPECT_EQ(w->notesText(), "precious");

  // Closing the program asks too, and may be cancelled.
  EXPECT_FALSE(form().close());
  EXPECT_EQ(program->notes().window(), w);

  // Discarding on purpose closes the window.
  dialogs.answers = {Dialogs::SaveFailure::Discard};
  EXPECT_TRUE(close());
  EXPECT_EQ(program->notes().window(), nullptr);
}

}  // namespace
}  // namespace tovalin::test
