// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/context_menu.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "shell/controls.hpp"

namespace tovalin {

ContextMenu::ContextMenu(QWidget& window, const QList<QWidget*>& boxes)
    : QObject(&window), window_(window), boxes_(boxes) {
  for (QWidget* control : QList<QWidget*>{&window_} + boxes_) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& at) { popup(control, at); });
  }
  auto* keys = new QAction(&window_);
  keys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  keys->setShortcutContext(Qt::WindowShortcut);
  window_.addAction(keys);
  connect(keys, &QAction::triggered, this, [this] { popupForFocus(); });
}

void ContextMenu::addGroup(const QList<QAction*>& actions) { groups_.append(actions); }

void ContextMenu::popup(QWidget* control, const QPoint& at) {
  QMenu* base = nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(control)) base = line->createStandardContextMenu();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    base = text->createStandardContextMenu(at);
  }
  QMenu* m = menu(control, base);
  m->setAttribute(Qt::WA_DeleteOnClose);
  m->popup(control->mapToGlobal(at));
}

QMenu* ContextMenu::popupBelow(QWidget* button) {
  QMenu* m = menu(button);
  m->setAttribute(Qt::WA_DeleteOnClose);
  m->popup(button->mapToGlobal(QPoint(0, button->height())));
  return m;
}

QMenu* ContextMenu::popupForFocus() {
  QWidget* focus = window_.focusWidget();
  // The hidden focus holder and controls out of sight: the window's menu at
  // its top-left corner.
  if (!focus || !focus->isVisible() || qobject_cast<FocusHolder*>(focus)) {
    popup(&window_, QPoint(Px(120), Px(120)));
  } else if (boxes_.contains(focus)) {
    // At the text cursor, where a box's own menu opens.
    const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    popup(focus, cursor.isValid() ? cursor.bottomLeft() : QPoint(0, focus->height()));
  } else {
    popup(&window_, focus->mapTo(&window_, QPoint(0, focus->height())));
  }
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu) {
    // Opened from the keyboard: the first entry is marked, so that Enter
    // takes it and the arrows move on from it.
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
        menu->setActiveAction(a);
        break;
      }
    }
  }
  return menu;
}

QMenu* ContextMenu::menu(QWidget* parent, QMenu* base) const {
  QMenu* m = base ? base : new QMenu(parent);
  bool first = !base;
  for (const QList<QAction*>& group : groups_) {
    if (!first) m->addSeparator();
    m->addActions(group);
    first = false;
  }
  m->setToolTipsVisible(true);  // a disabled entry says why
  return m;
}

}  // namespace tovalin
