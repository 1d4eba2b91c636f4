// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <sys/stat.h>

#include <QTest>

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
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->notesBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(w->notesBox()->font().pointSizeF(), 12.0);
  EXPECT_EQ(w->notesBox()->geometry(), QRect(0, 0, 317, 337));
  EXPECT_EQ(w->pos(), form().frameGeometry().topLeft() + QPoint(33, 33));
  EXPECT_EQ(w->focusWidget(), w->notesBox());
}

TEST_F(NotesTest, FirstUseShowsTheInitialTextAndSavesIt) {
  start();
  Form3* w = open();
  EXPECT_EQ(w->notesText().size(), 153);
  EXPECT_EQ(w->notesText(), Form3::initialText());
  ASSERT_TRUE(close());
  EXPECT_EQ(readFile(notesFile()), kInitialBytes);
  EXPECT_EQ(open()->notesText(), Form3::initialText());
  struct stat st {};
  ASSERT_EQ(::stat(notesFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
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
      {"no byte", "", Form3::initialText()},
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
      {"Windows-1252", "Gr\xf6\xdf" "e\r\n", QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e")},
      {"UTF-8 with one stray byte", "Gr\xc3\xb6\xc3\x9f" "e \xff\r\n",
       QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e \xef\xbf\xbd")},
      {"UTF-8 with a Unix line end", "Gr\xc3\xb6\xc3\x9f" "e\nzwei\n",
       QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e\r\nzwei")},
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
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("16 MiB"))) << dialogs.shown[0].text.toStdString();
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
