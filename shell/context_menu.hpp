// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tovalin {

// The right-click menu of a window and of its text boxes: each box keeps its
// own editing entries above the program's. It opens from the keyboard too,
// on any control (Shift+F10 and the Menu key).
class ContextMenu : public QObject {
  Q_OBJECT
 public:
  // `boxes`: the text boxes whose own menu comes first.
  ContextMenu(QWidget& window, const QList<QWidget*>& boxes);

  // The program's entries, in order; a group after the first is set off by a
  // separator.
  void addGroup(const QList<QAction*>& actions);

  // The entries, after a box's own editing entries when `base` is given.
  QMenu* menu(QWidget* parent, QMenu* base = nullptr) const;

  // Opens the menu below `button` (the window's menu button); the menu that
  // shows is returned.
  QMenu* popupBelow(QWidget* button);

  // Opens the menu for the control that has the keyboard focus, as
  // Shift+F10 and the Menu key do; the menu that shows is returned.
  QMenu* popupForFocus();

 private:
  void popup(QWidget* control, const QPoint& at);

  QWidget& window_;
  QList<QWidget*> boxes_;
  QList<QList<QAction*>> groups_;
};

}  // namespace tovalin
