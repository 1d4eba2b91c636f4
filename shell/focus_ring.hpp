// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace tovalin {

// A clear mark around whichever control of a window has the keyboard focus:
// a ring two pixels wide just outside the control, in one colour of the
// window's own palette that stands out against its grounds. The style's own
// mark (a thin line in a tint of the ground) is hard to see on the layout's
// light colours. The ring lets every click through and never covers the
// control it surrounds.
class FocusRing : public QWidget {
 public:
  FocusRing(QWidget& window, const QColor& colour);

  // The control the ring surrounds, if it is shown.
  QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

  static constexpr int kWidth = 2;
  static constexpr int kGap = 1;  // between the control and the ring

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(QWidget* focus);
  void place();

  QWidget& window_;
  QColor colour_;
  QPointer<QWidget> target_;
};

}  // namespace tovalin
