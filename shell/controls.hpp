// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstdint>

class QTimer;

// Building blocks of the windows: conversions from the layout's units and the
// few kinds of control that Qt does not offer as they are needed here.
namespace tovalin {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int Px(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

QRect TwipsRect(int left, int top, int width, int height);

// A rectangle `factor` times as large, corners rounded to whole pixels.
QRect Scaled(const QRect& rect, double factor);

// Where the program's small windows (the notes, When to Get Help) open: a
// little down and right of the main window's outer corner.
QPoint BesideMainWindow(const QWidget& main);

// A colour written 0x00BBGGRR: red in the lowest byte.
QColor BgrColor(std::uint32_t bgr);

// The program's font at a size in points. The layout was drawn for a narrow
// Windows sans-serif; Liberation Sans keeps the captions inside their places.
QFont DesignFont(double pointSize, bool bold, bool underline = false);

// How much larger than usual the desktop's font is (1 at the usual size or
// below): the program's windows and their fonts grow by as much.
double DesktopFontScale();

void SetColours(QWidget* widget, const QColor& text, const QColor* background);

// A label that sizes itself to its caption whenever the caption changes,
// keeping its left and top edges; optionally clickable with an up-arrow
// pointer.
class Label : public QLabel {
  Q_OBJECT
 public:
  Label(const QString& name, QWidget* parent, const QString& caption, bool sizesToText);
  void setCaption(const QString& caption);
  // A link: clicked with the mouse, or reached with Tab and followed with
  // Enter or Space; it shows a focus mark while it has the focus.
  void makeClickable();
  bool isClickable() const { return clickable_; }
  bool sizesToText() const { return sizesToText_; }
  void sizeToText();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool sizesToText_;
  bool clickable_ = false;
};

// A group box with its caption on the top border line, drawn as a plain
// etched frame so that other controls can sit in the border like a second
// caption.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  Frame(const QString& name, QWidget* parent, const QString& caption, const QColor& background,
        const QColor& captionColour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColour_;
};

// A straight line between two points, given in twips, of a width in pixels.
class Line : public QWidget {
  Q_OBJECT
 public:
  Line(const QString& name, QWidget* parent, QPoint from, QPoint to, int widthPx,
       const QColor& colour);
  // Drawn `factor` times as large, for a window laid out larger.
  void scale(double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_;
  QPoint to_;
  int width_;
  QColor colour_;
};

// The off-screen text box that holds the keyboard focus when no visible
// control should show it. Assistive technology does not see it.
class FocusHolder : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
};

void InstallAccessibility();

// The layout's colours are light on every desktop; the menus, dialogs and
// help window take Qt's own light palette too, so that a dark desktop scheme
// never leaves a mixed look or light marks on light grounds.
void UseProgramPalette();

// An interval timer under its name, precise to the millisecond.
QTimer* MakeTimer(const QString& name, QObject* parent, int intervalMs, bool enabled);

// On Wayland, when Qt draws the title bar itself, a window of fixed size
// comes up with some of its controls never painted (the desktop shows
// through) until each is repainted. This repaints every control of `window`
// each time the window is exposed; elsewhere it does nothing.
void RepaintWhenExposed(QWidget& window);

}  // namespace tovalin
