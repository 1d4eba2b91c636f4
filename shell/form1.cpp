// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/form1.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <limits>

#include "shell/artwork.hpp"
#include "shell/controls.hpp"
#include "shell/progress_bar.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// Colours as the layout gives them, 0x00BBGGRR.
constexpr std::uint32_t kLightGreen = 0x00C0FFC0;
constexpr std::uint32_t kDarkOrange = 0x000040C0;
constexpr std::uint32_t kLightYellow = 0x0080FFFF;
constexpr std::uint32_t kPaleYellow = 0x00C0FFFF;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kDarkBlue = 0x00C00000;
constexpr std::uint32_t kLightBlue = 0x00FF8080;
constexpr std::uint32_t kLightGrey = 0x00C0C0C0;

Label* MakeLabel(const QString& name, QWidget* parent, const QString& caption, QRect twips,
                 std::uint32_t colour, const QFont& font, bool sizesToText) {
  auto* label = new Label(name, parent, caption, sizesToText);
  label->setFont(font);
  SetColours(label, BgrColor(colour), nullptr);
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  if (sizesToText) label->sizeToText();
  return label;
}

Line* MakeLine(const QString& name, QWidget* parent, QPoint from, QPoint to) {
  return new Line(name, parent, from, to, 1, BgrColor(kLightGrey));
}

// The heart, drawn for the screen it is on: when the window moves to a
// screen of another scale, or the scale changes, it is drawn anew, sharp.
class HeartImage : public QLabel {
 public:
  HeartImage(QWidget* parent, int sidePx) : QLabel(parent), sidePx_(sidePx) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const qreal ratio = devicePixelRatioF();
    if (ratio != drawnFor_) {
      drawnFor_ = ratio;
      setPixmap(HeartPixmap(sidePx_, ratio));
    }
    QLabel::paintEvent(event);
  }

 private:
  int sidePx_;
  qreal drawnFor_ = 0;
};

QWidget* MakeHeart(const QString& name, QWidget* parent, QRect twips, int sidePx) {
  auto* image = new HeartImage(parent, sidePx);
  image->setObjectName(name);
  image->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  image->setPixmap(HeartPixmap(sidePx, parent->devicePixelRatioF()));
  image->setScaledContents(true);
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->setAccessibleName(QTr("Heart"));
  return image;
}

// Three short bars, the usual mark of a menu, drawn sharp at every size the
// button may ask for (a larger layout, a screen's scale).
QIcon MenuIcon(const QColor& colour) {
  QIcon icon;
  for (const int side : {12, 16, 18, 24, 32, 36, 48, 72}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const qreal unit = side / 12.0;
    for (const int y : {2, 5, 8}) {
      painter.fillRect(QRectF(unit, y * unit, 10 * unit, 2 * unit), colour);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tovalin"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(WindowIcon());
  setFixedSize(kClientWidth, kClientHeight);
  move(Px(4005), Px(2565));
  RepaintWhenExposed(*this);
  setFont(DesignFont(8.25, false));
  const QColor background = BgrColor(kLightGreen);
  SetColours(this, Qt::black, &background);

  const QFont bold8 = DesignFont(8.25, true);
  const QFont bold10 = DesignFont(9.75, true);
  const QFont link = DesignFont(8.25, true, true);

  // The focus holder lies wholly above the client area.
  Text3 = new FocusHolder(this);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setGeometry(TwipsRect(4380, -1000, 150, 315));

  // Band 1: due date.
  Label1 = MakeLabel(QStringLiteral("Label1"), this, QTr("Baby Due Date"), {180, 120, 1305, 195},
                     kDarkOrange, bold8, true);
  Line6 = MakeLine(QStringLiteral("Line6"), this, {120, 360}, {1620, 360});
  Line7 = MakeLine(QStringLiteral("Line7"), this, {120, 840}, {1620, 840});
  Line8 = MakeLine(QStringLiteral("Line8"), this, {120, 840}, {120, 360});
  Line9 = MakeLine(QStringLiteral("Line9"), this, {1620, 840}, {1620, 360});
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(TwipsRect(180, 420, 1395, 360));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFont(bold10);
  Text1->setMaxLength(kDueDateMaxLength);
  {
    const QColor back = BgrColor(kLightYellow);
    SetColours(Text1, BgrColor(kBlue), &back);
  }

  // Band 1: pregnancy progress.
  Line2 = MakeLine(QStringLiteral("Line2"), this, {1860, 360}, {5760, 360});
  Line1 = MakeLine(QStringLiteral("Line1"), this, {1860, 780}, {5760, 780});
  Line5 = MakeLine(QStringLiteral("Line5"), this, {1860, 780}, {1860, 360});
  Line4 = MakeLine(QStringLiteral("Line4"), this, {5760, 360}, {5760, 780});
  Label14 = MakeLabel(QStringLiteral("Label14"), this, QTr("Pregnancy Progress"),
                      {1920, 120, 1710, 195}, kDarkOrange, bold8, true);
  Label14->hide();
  ProgressBar1 = new ProgressBar(QStringLiteral("ProgressBar1"), this, kPregnancyRange);
  ProgressBar1->setGeometry(TwipsRect(1920, 420, 3795, 315));
  ProgressBar1->hide();
  Label15 = MakeLabel(QStringLiteral("Label15"), this,
                      QTr("Enter Baby Due Date as %1").arg(DateForm(DateStyle{})),
                      {1980, 480, 3555, 255}, kBlue, bold8, false);
  Label15->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  bornLine_ = MakeLabel(QStringLiteral("bornLine"), this, QString(), {1920, 480, 3795, 255}, kBlue,
                        bold8, false);
  bornLine_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  bornLine_->hide();

  // Top-right corner: the About link, opaque on the window's colour.
  Label18 = MakeLabel(QStringLiteral("Label18"), this, QStringLiteral("?"), {5580, 0, 165, 300},
                      kLightBlue, DesignFont(12, true, true), true);
  SetColours(Label18, BgrColor(kLightBlue), &background);
  Label18->makeClickable();

  // Left of the "?", in the strip above the progress area that the
  // progress caption never reaches: the menu button.
  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("MenuButton"));
  menuButton_->setGeometry(TwipsRect(5280, 15, 270, 270));
  menuButton_->setIcon(MenuIcon(BgrColor(kBlue)));
  menuButton_->setIconSize(QSize(12, 12));
  menuButton_->setAutoRaise(true);
  menuButton_->setFocusPolicy(Qt::TabFocus);
  menuButton_->setToolTip(
      QTr("Menu: the due-date calculator, calendar export, tray, "
          "notifications and more (also on the right mouse button)"));
  menuButton_->setAccessibleName(QTr("Menu"));

  // Band 2: the two time groups.
  const QColor caption = BgrColor(kDarkOrange);
  Frame1 = new Frame(QStringLiteral("Frame1"), this, QTr("Time Left"), background, caption);
  Frame1->setGeometry(TwipsRect(120, 960, 2715, 2175));
  Frame2 = new Frame(QStringLiteral("Frame2"), this, QTr("Time Passed"), background, caption);
  Frame2->setGeometry(TwipsRect(3000, 960, 2775, 2175));
  for (Frame* frame : {Frame1, Frame2}) frame->setFont(bold8);
  // Which group is which, for a screen reader; the countdown's tick names
  // the Time Left group with the days to go and the week.
  Frame1->setAccessibleName(QTr("Time left"));
  Frame2->setAccessibleName(QTr("Time passed"));

  struct Row {
    int top;
    const char* caption;
    int width;
    Label** left;
    Label** passed;
    const char* leftName;
    const char* passedName;
  };
  const Row rows[] = {
      {300, N_("Months"), 750, &Label4, &Label10, "Label4", "Label10"},
      {600, N_("Weeks"), 735, &Label3, &Label9, "Label3", "Label9"},
      {900, N_("Days"), 555, &Label2, &Label8, "Label2", "Label8"},
      {1200, N_("Hours"), 630, &Label5, &Label11, "Label5", "Label11"},
      {1500, N_("Minutes"), 810, &Label6, &Label12, "Label6", "Label12"},
      {1800, N_("Seconds"), 930, &Label7, &Label13, "Label7", "Label13"},
  };
  for (const Row& row : rows) {
    const QString word = QTr(row.caption);
    *row.left = MakeLabel(QString::fromLatin1(row.leftName), Frame1, word,
                          {120, row.top, row.width, 240}, kDarkBlue, bold10, true);
    *row.passed = MakeLabel(QString::fromLatin1(row.passedName), Frame2, word,
                            {120, row.top, row.width, 240}, kDarkBlue, bold10, true);
    // TRANSLATORS: %1 is a unit word, "Days" ... "Seconds".
    (*row.left)->setAccessibleDescription(QTr("%1 left").arg(word));
    (*row.passed)->setAccessibleDescription(QTr("%1 passed").arg(word));
  }

  // Band 3: the progress report. The week list, the check box and the heart
  // sit in a gap of the top border, which the two thick lines in the
  // background colour cut.
  Frame3 = new Frame(QStringLiteral("Frame3"), this,
                     QTr("Progress Report") + QStringLiteral("     "), background, caption);
  Frame3->setGeometry(TwipsRect(120, 3240, 5655, 3075));
  Frame3->setFont(bold8);
  Text2 = new QPlainTextEdit(Frame3);
  Text2->setObjectName(QStringLiteral("Text2"));
  // The week's text leaves its first line's height to the care line above it.
  Text2->setGeometry(TwipsRect(135, 615, 5415, 2340));
  Text2->setReadOnly(true);
  Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text2->setFont(bold8);
  Text2->setFocusPolicy(Qt::StrongFocus);
  {
    const QColor back = BgrColor(kPaleYellow);
    SetColours(Text2, BgrColor(kDarkBlue), &back);
  }
  Line11 = new Line(QStringLiteral("Line11"), Frame3, {3150, 120}, {3570, 120}, 10, background);
  Line10 = new Line(QStringLiteral("Line10"), Frame3, {4980, 120}, {5310, 120}, 10, background);
  Combo1 = new QComboBox(Frame3);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(TwipsRect(1680, 0, 1575, 315));
  Combo1->setEditable(false);
  Combo1->setFont(bold8);
  for (int week = 1; week <= 40; ++week) Combo1->addItem(QTr("Week %1").arg(week));
  Combo1->setCurrentIndex(-1);
  Combo1->setMaxVisibleItems(12);
  {
    const QColor back = BgrColor(kLightYellow);
    SetColours(Combo1, BgrColor(kBlue), &back);
    Combo1->setAutoFillBackground(false);
  }
  Check1 = new QCheckBox(QTr("Show Heartbeat"), Frame3);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(TwipsRect(3465, 45, 1485, 195));
  Check1->setFont(font());  // the window's own font, not the frame's caption font
  SetColours(Check1, Qt::black, &background);
  Image1 = MakeHeart(QStringLiteral("Image1"), Frame3, {5040, 50, 240, 240}, 16);
  Image2 = MakeHeart(QStringLiteral("Image2"), Frame3, {5060, 60, 210, 210}, 14);
  Image2->hide();
  // In the middle of the week's empty text, shown on a first start.
  calculateLink_ =
      MakeLabel(QStringLiteral("CalculateLink"), Frame3, QTr("Work out the due date..."),
                {135, 1500, 5415, 255}, kBlue, link, true);
  calculateLink_->makeClickable();
  calculateLink_->move(Px(135) + (Px(5415) - calculateLink_->width()) / 2, Px(1500));
  calculateLink_->setAccessibleDescription(
      QTr("Works out the due date from the first day of the last period or from a scan"));
  calculateLink_->hide();
  // Between the border and the week's text: the next step of the care path,
  // shown once there is one.
  careLine_ = MakeLabel(QStringLiteral("CareLine"), Frame3, QString(), {135, 375, 5415, 225}, kBlue,
                        DesignFont(8.25, false), false);
  careLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  careLine_->makeClickable();
  careLine_->hide();

  // Band 4: links.
  Label20 = MakeLabel(QStringLiteral("Label20"), this, QTr("Pregnancy Information"),
                      {180, 6480, 1920, 195}, kBlue, link, true);
  Label16 = MakeLabel(QStringLiteral("Label16"), this, QTr("My Notes"), {2400, 6600, 810, 195},
                      kBlue, link, true);
  Label21 = MakeLabel(QStringLiteral("Label21"), this, QTr("Baby/Toddler Information"),
                      {3540, 6480, 2175, 195}, kBlue, link, true);
  for (Label* l : {Label20, Label16, Label21}) l->makeClickable();

  // Keyboard order: the countdown summary (the Time Left group) first, where
  // the focus rests when it leaves the boxes; Tab from it reaches the week's
  // text, then the boxes, the four links and the menu button. The old
  // off-screen holder stays first but never takes the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text1, Combo1, Check1}) {
    w->setFocusPolicy(Qt::StrongFocus);
  }
  Frame1->setFocusPolicy(Qt::TabFocus);
  const std::initializer_list<QWidget*> order = {
      Text3,     Frame1,  Text2,   Text1,   calculateLink_, Combo1,     Check1,
      careLine_, Label20, Label16, Label21, Label18,        menuButton_};
  for (auto it = order.begin(); it + 1 != order.end(); ++it) setTabOrder(*it, *(it + 1));
  // After the order is set: Qt leaves controls without focus out of it.
  Text3->setFocusPolicy(Qt::NoFocus);
  Text3->setContextMenuPolicy(Qt::NoContextMenu);
  Frame1->setFocus();

  // Names for assistive technology.
  Text1->setAccessibleName(QTr("Baby due date"));
  Text1->setAccessibleDescription(QTr("Type the due date as %1").arg(DateForm(DateStyle{})));
  Combo1->setAccessibleName(QTr("Pregnancy week"));
  Text2->setAccessibleName(QTr("Week information"));
  Check1->setAccessibleName(QTr("Show heartbeat"));
  Label14->setAccessibleDescription(QTr("Pregnancy progress"));
  ProgressBar1->setAccessibleLabel(QTr("Pregnancy progress"));
  Label18->setAccessibleName(QTr("About Tovalin"));
  Label20->setAccessibleDescription(QTr("Opens a pregnancy information page"));
  Label21->setAccessibleDescription(QTr("Opens a baby and toddler information page"));
  Label16->setAccessibleDescription(QTr("Opens your private notes"));
}

void Form1::scaleLayout(double factor) {
  if (factor <= 1.0 || scale_ != 1.0) return;
  scale_ = factor;
  const auto scaleFont = [factor](QWidget* w) {
    QFont font = w->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    w->setFont(font);
  };
  scaleFont(this);
  // The controls of the window and of its groups; the parts inside a
  // control (a list's button, a scroll bar) follow their control.
  QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (Frame* frame : {Frame1, Frame2, Frame3}) {
    controls += frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  }
  for (QWidget* w : controls) {
    if (w->isWindow()) continue;
    if (auto* line = qobject_cast<Line*>(w)) {
      line->scale(factor);
      continue;
    }
    if (w->testAttribute(Qt::WA_SetFont)) scaleFont(w);
    w->setGeometry(Scaled(w->geometry(), factor));
    if (auto* label = qobject_cast<Label*>(w); label && label->sizesToText()) label->sizeToText();
  }
  menuButton_->setIconSize(menuButton_->iconSize() * factor);
  calculateLink_->move(Text2->geometry().center().x() - calculateLink_->width() / 2,
                       calculateLink_->y());
  setFixedSize(Scaled(QRect(0, 0, kClientWidth, kClientHeight), factor).size());
}

QList<QWidget*> Form1::textBoxes() const { return {Text1, Text2}; }

std::array<Label*, 6> Form1::leftLabels() const {
  return {Label2, Label3, Label4, Label5, Label6, Label7};
}

std::array<Label*, 6> Form1::passedLabels() const {
  return {Label8, Label9, Label10, Label11, Label12, Label13};
}

void Form1::closeEvent(QCloseEvent* event) {
  if (canClose && !canClose()) {
    event->ignore();
    return;
  }
  event->accept();
  emit closing();
}

}  // namespace tovalin
