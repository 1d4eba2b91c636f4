// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QScreen>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "fixture.hpp"
#include "help/warning_signs.hpp"
#include "notes/form3.hpp"
#include "notes/notes.hpp"

namespace tovalin::test {
namespace {

// The program started with the desktop's font at a size in points.
class DesktopFontTest : public ProgramTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    saved_ = QApplication::font();
    QFont font = saved_;
    font.setPointSizeF(GetParam());
    QApplication::setFont(font);
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    QApplication::setFont(saved_);
  }

 private:
  QFont saved_;
};

// When to Get Help opens with its whole first section in sight, at the
// desktop's font, and can be resized.
TEST_P(DesktopFontTest, TheHelpWindowShowsItsFirstSection) {
  start();
  program->warningSigns().show();
  QDialog* window = program->warningSigns().window();
  QTextBrowser* page = program->warningSigns().page();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(page->font().pointSizeF(), GetParam());
  EXPECT_LT(window->minimumSize().height(), window->maximumSize().height());
  QApplication::processEvents();  // laid out in its window
  ASSERT_EQ(page->verticalScrollBar()->value(), 0);
  int headings = 0;
  qreal second = -1;
  for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() > 0 && ++headings == 2) {
      second = page->document()->documentLayout()->blockBoundingRect(b).top();
      break;
    }
  }
  ASSERT_GT(second, 0);
  // On a screen too small for it, the window takes the most of the screen
  // it may.
  const QRect free = window->screen()->availableGeometry();
  const bool wholeScreen =
      window->width() >= free.width() * 0.9 - 1 && window->height() >= free.height() * 0.9 - 1;
  EXPECT_TRUE(second <= page->viewport()->height() || wholeScreen)
      << "the first section ends at " << second << " below the window's " << window->size().width()
      << "x" << window->size().height() << " at " << GetParam() << " pt";
}

// The notes window and its text grow with the desktop's font, and the box
// follows the window when the user resizes it.
TEST_P(DesktopFontTest, TheNotesWindowFollowsTheDesktopFont) {
  start();
  program->notes().open();
  Form3* notes = program->notes().window();
  ASSERT_NE(notes, nullptr);
  const double scale = std::max(1.0, GetParam() / 11.0);
  EXPECT_NEAR(notes->notesBox()->font().pointSizeF(), 12.0 * scale, 0.01);
  EXPECT_NEAR(notes->width(), Form3::kClientWidth * scale, 1.0);
  EXPECT_NEAR(notes->height(), Form3::kClientHeight * scale, 1.0);
  notes->resize(notes->width() + 100, notes->height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(notes->notesBox()->width(), notes->width() - 3);
  EXPECT_EQ(notes->notesBox()->height(), notes->height() + 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopFontTest, ::testing::Values(9.0, 11.0, 20.0));

}  // namespace
}  // namespace tovalin::test
