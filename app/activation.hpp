// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace tovalin {

// Tells when the main window becomes the active window again after another
// of the program's windows (the notes), so that it is brought up to date.
// Coming back from another application does not count.
class Activation : public QObject {
  Q_OBJECT
 public:
  explicit Activation(QWidget& window);

  // Says activated() now.
  void run();

  // Another of the program's windows closed and handed the activity back
  // to the main window.
  void onOtherWindowClosed();

 signals:
  void activated();

 private:
  void onFocusWindowChanged(QWindow* window);

  QWidget& window_;
  QPointer<QWindow> lastActive_;
};

}  // namespace tovalin
