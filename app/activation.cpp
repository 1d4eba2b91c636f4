// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/activation.hpp"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace tovalin {

namespace {

// A window that counts as one of the program's own: not a pop-up list, tool
// tip or message box, which only pass over the main window.
bool IsProgramWindow(QWindow* window) {
  if (!window) return false;
  const Qt::WindowType type = window->type();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) return qobject_cast<QDialog*>(widget) == nullptr;
  }
  return false;
}

}  // namespace

Activation::Activation(QWidget& window) : QObject(&window), window_(window) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &Activation::onFocusWindowChanged);
}

void Activation::onFocusWindowChanged(QWindow* window) {
  if (!IsProgramWindow(window)) return;
  QWindow* const main = window_.windowHandle();
  const bool returning = window == main && lastActive_ && lastActive_ != main;
  lastActive_ = window;
  if (returning) run();
}

void Activation::onOtherWindowClosed() {
  // The main window is the active one again; the focus notice that follows
  // must not run the handling a second time.
  lastActive_ = window_.windowHandle();
  run();
}

void Activation::run() { emit activated(); }

}  // namespace tovalin
