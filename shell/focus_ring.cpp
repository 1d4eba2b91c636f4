// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/focus_ring.hpp"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace tovalin {

FocusRing::FocusRing(QWidget& window, const QColor& colour)
    : QWidget(&window), window_(window), colour_(colour) {
  setObjectName(QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
  follow(QApplication::focusWidget());
}

void FocusRing::follow(QWidget* focus) {
  if (target_) target_->removeEventFilter(this);
  target_ = nullptr;
  // Only the window's own visible controls: not the window itself, nor a
  // box kept out of sight.
  if (!focus || focus == &window_ || focus->window() != &window_ || !focus->isVisible() ||
      !window_.rect().intersects(QRect(focus->mapTo(&window_, QPoint(0, 0)), focus->size()))) {
    hide();
    return;
  }
  target_ = focus;
  target_->installEventFilter(this);
  place();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
        place();
        break;
      case QEvent::Hide:
        hide();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::place() {
  if (!target_) return;
  constexpr int kOut = kWidth + kGap;
  const QRect control(target_->mapTo(&window_, QPoint(0, 0)), target_->size());
  setGeometry(control.adjusted(-kOut, -kOut, kOut, kOut));
  // Only the ring itself: the control inside stays uncovered.
  setMask(QRegion(rect()) - QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth)));
  show();
  raise();
  update();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour_);
}

}  // namespace tovalin
