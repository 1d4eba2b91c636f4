// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "fixture.hpp"
#include "shell/controls.hpp"
#include "shell/focus_ring.hpp"

namespace tovalin::test {
namespace {

// WCAG 2 contrast ratio of two colours (1:1 to 21:1).
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using FocusRingTest = ProgramTest;

// Each control in the Tab order, reached with Tab, gets a ring that the
// picture of the window shows at 3:1 or more against the window's ground
// beside it; the window's colours stay as laid out.
TEST_F(FocusRingTest, EveryTabStopShowsAMarkOfThreeToOne) {
  start();
  const QColor blue = BgrColor(0x00FF0000);  // the layout's blue
  FocusRing ring(form(), blue);
  const QColor ground = form().palette().color(QPalette::Window);
  ASSERT_EQ(ground, BgrColor(0x00C0FFC0));
  const Design d = design();
  const struct {
    const char* name;
    QWidget* control;
  } stops[] = {{"Time Left group", d.Frame1},     {"week's text", d.Text2},
               {"due-date box", d.Text1},         {"week list", d.Combo1},
               {"heartbeat box", d.Check1},       {"Pregnancy Information", d.Label20},
               {"My Notes", d.Label16},           {"Baby/Toddler Information", d.Label21},
               {"?", d.Label18},                  {"menu button", form().menuButton()}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.name);
    stop.control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(ring.target(), stop.control);
    const QImage shot = form().grab().toImage();
    // The ring's pixel left of the control's middle (or below it, for a
    // control at the window's left edge), and the ground just outside it.
    const QRect control(stop.control->mapTo(&form(), QPoint(0, 0)), stop.control->size());
    const int out = FocusRing::kGap + FocusRing::kWidth;
    QPoint onRing(control.left() - FocusRing::kGap - 1, control.center().y());
    QPoint beyond(control.left() - out - 1, control.center().y());
    if (beyond.x() < 0 || !form().rect().contains(beyond)) {
      onRing = {control.center().x(), control.bottom() + FocusRing::kGap + 1};
      beyond = {control.center().x(), control.bottom() + out + 1};
    }
    const QColor mark = shot.pixelColor(onRing);
    const double ratio = Contrast(mark, ground);
    std::printf("focus mark on %s: %s on %s, %.2f:1\n", stop.name,
                mark.name().toLatin1().constData(), ground.name().toLatin1().constData(), ratio);
    EXPECT_GE(ratio, 3.0);
  }
  // Out of the window's controls (the off-screen holder), no ring.
  form().focusHolder()->setFocusPolicy(Qt::StrongFocus);
  form().focusHolder()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ring.target(), nullptr);
  EXPECT_EQ(form().palette().color(QPalette::Window), BgrColor(0x00C0FFC0));
}

// With a dark desktop scheme, the program's menus take the light palette
// of its window: their text reads, and an unticked check box is no longer
// a light mark on a light ground: its outline stands out from the menu by
// 3:1 or more, as controls must (the figure is printed).
TEST_F(FocusRingTest, MenusKeepTheWindowsLightPaletteUnderADarkScheme) {
  const QPalette saved = QApplication::palette();
  QPalette dark(QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  QApplication::setPalette(dark);
  UseProgramPalette();
  QMenu menu;
  QAction* tick = menu.addAction(QStringLiteral("Show in System Tray"));
  tick->setCheckable(true);
  menu.ensurePolished();
  menu.adjustSize();
  const QImage shot = menu.grab().toImage();
  const QRect entry = menu.actionGeometry(tick);
  const QColor ground = menu.palette().color(QPalette::Window);
  // The darkest pixel of the mark's place, at the entry's left.
  double best = 1.0;
  for (int x = entry.left(); x < entry.left() + entry.height(); ++x) {
    for (int y = entry.top(); y <= entry.bottom(); ++y) {
      best = std::max(best, Contrast(shot.pixelColor(x, y), ground));
    }
  }
  std::printf("unticked menu check box: %.2f:1 against %s\n", best,
              ground.name().toLatin1().constData());
  EXPECT_GE(best, 3.0);
  EXPECT_GE(Contrast(menu.palette().color(QPalette::WindowText), ground), 4.5);
  EXPECT_GT(ground.lightness(), 128);  // light, as the window
  QApplication::setPalette(saved);
}

}  // namespace
}  // namespace tovalin::test
