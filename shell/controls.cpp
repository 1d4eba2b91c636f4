// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/controls.hpp"

#include "shell/accessible_text.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace tovalin {

QPoint BesideMainWindow(const QWidget& main) {
  constexpr int kOffsetTwips = 500;
  return main.frameGeometry().topLeft() + QPoint(Px(kOffsetTwips), Px(kOffsetTwips));
}

QRect TwipsRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

QRect Scaled(const QRect& rect, double factor) {
  const auto at = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
  return QRect(QPoint(at(rect.left()), at(rect.top())),
               QPoint(at(rect.right() + 1) - 1, at(rect.bottom() + 1) - 1));
}

QColor BgrColor(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QFont DesignFont(double pointSize, bool bold, bool underline) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setUnderline(underline);
  return font;
}

double DesktopFontScale() {
  // The desktop font size at which the windows are drawn as laid out: the
  // usual default of GNOME (11 pt); KDE's and Xfce's (10 pt) and Qt's own
  // (9 pt) are smaller and leave them as they are.
  constexpr double kUsualFontPoints = 11.0;
  const QFont font = QGuiApplication::font();
  // A size in pixels: the screen's scale already covers it.
  if (font.pointSizeF() <= 0) return 1.0;
  return std::max(1.0, font.pointSizeF() / kUsualFontPoints);
}

void SetColours(QWidget* widget, const QColor& text, const QColor* background) {
  QPalette palette = widget->palette();
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  if (background) {
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      palette.setColor(role, *background);
    }
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(background != nullptr);
}

Label::Label(const QString& name, QWidget* parent, const QString& caption, bool sizesToText)
    : QLabel(caption, parent), sizesToText_(sizesToText) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  if (sizesToText_) sizeToText();
}

void Label::sizeToText() {
  if (clickable_) {
    // A link's caption never changes, and a label that takes the focus
    // asks for a pixel more than its text: its own size hint, once.
    resize(sizeHint());
    return;
  }
  // One line of plain text: its advance and the font's height, measured
  // without a full text layout (this runs for several labels every second).
  const QFontMetricsF metrics(font(), this);
  const QMargins margins = contentsMargins();
  resize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + margins.left() +
             margins.right() + 2 * margin(),
         static_cast<int>(std::ceil(metrics.height())) + margins.top() + margins.bottom() +
             2 * margin());
}

void Label::makeClickable() {
  clickable_ = true;
  setCursor(Qt::UpArrowCursor);
  // Tab reaches it; a click follows it without taking the focus away.
  setFocusPolicy(Qt::TabFocus);
  if (sizesToText_) sizeToText();
}

void Label::keyPressEvent(QKeyEvent* event) {
  if (clickable_ && event->modifiers() == Qt::NoModifier &&
      (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
       event->key() == Qt::Key_Space)) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void Label::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!clickable_ || !hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  if (clickable_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

Frame::Frame(const QString& name, QWidget* parent, const QString& caption, const QColor& background,
             const QColor& captionColour)
    : QGroupBox(caption, parent), captionColour_(captionColour) {
  setObjectName(name);
  setFlat(true);
  SetColours(this, captionColour, &background);
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int lineY = metrics.height() / 2;
  const QRect box = rect().adjusted(0, lineY, -1, -1);
  // Etched border: a dark line with a light one beside it.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.adjusted(1, 1, 0, 0));
  // The caption on the border, on the frame's own background.
  const int captionLeft = 7;
  const QRect caption(captionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(captionColour_);
  painter.drawText(caption.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title());
  if (hasFocus()) {
    // The focus mark, inside the border, so that a keyboard user sees where
    // the focus rests.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = box.adjusted(3, caption.height() - lineY + 1, -3, -3);
    option.backgroundColor = palette().color(QPalette::Window);
    // Shown also when the program moved the focus here, not only after Tab.
    option.state |= QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

Line::Line(const QString& name, QWidget* parent, QPoint from, QPoint to, int widthPx,
           const QColor& colour)
    : QWidget(parent), width_(widthPx), colour_(colour) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const QPoint a(Px(from.x()), Px(from.y()));
  const QPoint b(Px(to.x()), Px(to.y()));
  // Thick lines have round ends, so the widget reaches half the width past
  // both end points.
  const int reach = widthPx > 1 ? (widthPx + 1) / 2 : 0;
  const QRect bounds = QRect(a, b).normalized().adjusted(-reach, -reach, reach + 1, reach + 1);
  setGeometry(bounds);
  from_ = a - bounds.topLeft();
  to_ = b - bounds.topLeft();
}

void Line::scale(double factor) {
  const auto at = [factor](QPoint p) {
    return QPoint(static_cast<int>(std::lround(p.x() * factor)),
                  static_cast<int>(std::lround(p.y() * factor)));
  };
  const QPoint a = at(geometry().topLeft() + from_);
  const QPoint b = at(geometry().topLeft() + to_);
  if (width_ > 1) width_ = std::max(1, static_cast<int>(std::lround(width_ * factor)));
  const int reach = width_ > 1 ? (width_ + 1) / 2 : 0;
  const QRect bounds = QRect(a, b).normalized().adjusted(-reach, -reach, reach + 1, reach + 1);
  setGeometry(bounds);
  from_ = a - bounds.topLeft();
  to_ = b - bounds.topLeft();
}

void Line::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (width_ > 1) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::RoundCap));
  } else {
    painter.setPen(colour_);
  }
  painter.drawLine(from_, to_);
}

namespace {

// Reports the focus holder as an invisible box, so that a screen reader never
// announces the box that the user cannot see. (It keeps the role of what it
// is: a role-less object reads as "invalid" to assistive technology.)
class HiddenAccessible : public QAccessibleWidget {
 public:
  explicit HiddenAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::EditableText) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    s.offscreen = true;
    s.focusable = false;
    return s;
  }
};

// A label reads as its caption; a clickable one is a link to assistive
// technology, focusable and followed by its press action. (The role is asked
// each time: a label may be made clickable after it was first seen.)
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QAccessible::Role role() const override {
    return label()->isClickable() ? QAccessible::Link : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
      // A value in a group says which group: "Time Left: 4 Months".
      const auto* group = qobject_cast<const QGroupBox*>(label()->parentWidget());
      if (group && !label()->isClickable() && !group->title().trimmed().isEmpty()) {
        return group->title().trimmed() + QStringLiteral(": ") + label()->text();
      }
      return label()->text();
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return label()->isClickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && label()->isClickable()) emit label()->clicked();
  }

 private:
  Label* label() const { return static_cast<Label*>(widget()); }
};

// A window or group whose children leave out the focus holder: it is no
// part of what assistive technology walks through.
class WithoutHolderAccessible : public QAccessibleWidget {
 public:
  explicit WithoutHolderAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> all = shown();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> shown() const {
    QList<QAccessibleInterface*> children;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (child && !qobject_cast<FocusHolder*>(child->object())) children.append(child);
    }
    return children;
  }
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("tovalin::FocusHolder")) return new HiddenAccessible(widget);
  if (className == QLatin1String("tovalin::Label")) {
    return new LabelAccessible(static_cast<Label*>(object));
  }
  // Only the main window holds the focus holder; other windows keep Qt's.
  if (className == QLatin1String("tovalin::Form1")) return new WithoutHolderAccessible(widget);
  return SafeTextAccessible(className, object);
}

// The style's own drawing, with one thing more: in a menu, an unticked
// check box or radio mark gets an outline that stands out from the menu's
// ground, light or dark (the style alone draws it a tint off the ground).
class MarkedMenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool mark = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
    if (!mark || !qobject_cast<const QMenu*>(widget)) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    // Six parts of the menu's text colour to four of its ground: about 5:1
    // on a light menu and on a dark one alike.
    const QColor ground = option->palette.color(QPalette::Window);
    const QColor text = option->palette.color(QPalette::WindowText);
    const auto mix = [](int a, int b) { return (6 * a + 4 * b) / 10; };
    painter->setPen(QPen(QColor(mix(text.red(), ground.red()), mix(text.green(), ground.green()),
                                mix(text.blue(), ground.blue())),
                         1));
    painter->setBrush(Qt::NoBrush);
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton) {
      painter->drawEllipse(box);
    } else {
      painter->drawRect(box);
    }
    painter->restore();
  }
};

}  // namespace

QTimer* MakeTimer(const QString& name, QObject* parent, int intervalMs, bool enabled) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(name);
  timer->setInterval(intervalMs);
  timer->setTimerType(Qt::PreciseTimer);
  if (enabled) timer->start();
  return timer;
}

void UseProgramPalette() {
  if (!dynamic_cast<MarkedMenuStyle*>(QApplication::style())) {
    QApplication::setStyle(new MarkedMenuStyle(QApplication::style()->name()));
  }
  QApplication::setPalette(QApplication::style()->standardPalette());
}

void InstallAccessibility() {
  static bool installed = false;
  if (!installed) {
    QAccessible::installFactory(AccessibleFactory);
    installed = true;
  }
}

namespace {

class ExposeRepainter : public QObject {
 public:
  explicit ExposeRepainter(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* const handle = window_.windowHandle();
    if (watched == &window_ && event->type() == QEvent::Show && handle && handle != hooked_) {
      // The native window exists from the first show on.
      handle->installEventFilter(this);
      hooked_ = handle;
    } else if (watched == hooked_ && event->type() == QEvent::Expose && hooked_->isExposed()) {
      QTimer::singleShot(0, &window_, [this] {
        for (QWidget* child : window_.findChildren<QWidget*>()) child->update();
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  QPointer<QWindow> hooked_;
};

}  // namespace

void RepaintWhenExposed(QWidget& window) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    new ExposeRepainter(window);
  }
}

}  // namespace tovalin
