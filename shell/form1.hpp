// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/due_date_file.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace tovalin {

class Frame;
class Label;
class Line;
class ProgressBar;

// The main window with every control as laid out, under the design names.
// It has no behaviour of its own: each subsystem wires its reactions to the
// controls it owns.
class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);

  static constexpr int kClientWidth = 395;   // 5925 twips
  static constexpr int kClientHeight = 459;  // 6885 twips
  // The longest text the due-date box takes, as the due-date file allows.
  static constexpr int kDueDateMaxLength = static_cast<int>(tovalin::kDueDateMaxLength);
  // The object names of the window's three timers, made by their owners: the
  // one-second ticker, the focus release and the heartbeat.
  static constexpr char kTickerName[] = "Timer1";
  static constexpr char kFocusReleaseTimerName[] = "Timer2";
  static constexpr char kHeartbeatTimerName[] = "Timer3";

  // The controls by their role.
  QLineEdit* dueDateBox() const { return Text1; }
  Label* datePrompt() const { return Label15; }
  ProgressBar* progressBar() const { return ProgressBar1; }
  Label* progressCaption() const { return Label14; }
  // After the birth, in the progress bar's place: "Born 03/01/2025 at ...".
  Label* bornLine() const { return bornLine_; }
  Label* aboutLink() const { return Label18; }
  Frame* leftGroup() const { return Frame1; }
  // Where the keyboard focus rests when it leaves the boxes: the Time Left
  // group, named for a screen reader with the days to go and the week.
  Frame* countdownSummary() const { return Frame1; }
  Frame* passedGroup() const { return Frame2; }
  QComboBox* weekList() const { return Combo1; }
  QPlainTextEdit* weekText() const { return Text2; }
  // Above the week's text: what comes next on the care path ("Next: anomaly
  // scan, ..."); opens the care calendar.
  Label* careLine() const { return careLine_; }
  QCheckBox* heartbeatBox() const { return Check1; }
  QWidget* largeHeart() const { return Image1; }
  QWidget* smallHeart() const { return Image2; }
  Label* pregnancyLink() const { return Label20; }
  Label* notesLink() const { return Label16; }
  Label* toddlerLink() const { return Label21; }
  // Beside the "?": opens the program's menu (the right-click menu's
  // entries) for those who never right-click.
  QToolButton* menuButton() const { return menuButton_; }
  // In the empty week's text on a first start: opens the due-date
  // calculator.
  Label* calculateLink() const { return calculateLink_; }
  // The off-screen box that holds the keyboard focus when no visible
  // control should show it.
  QLineEdit* focusHolder() const { return Text3; }
  // The text boxes whose own editing menu opens above the program's
  // entries: the due-date box and the week's text.
  QList<QWidget*> textBoxes() const;

  // Lays the window out `factor` times as large, fonts and all, so that it
  // keeps its proportions with a larger desktop font. Below 1 it stays as
  // laid out. Once, before the window is first shown.
  void scaleLayout(double factor);
  double layoutScale() const { return scale_; }

  // The six Time Left and the six Time Passed labels, in the order days,
  // weeks, months, hours, minutes, seconds.
  std::array<Label*, 6> leftLabels() const;
  std::array<Label*, 6> passedLabels() const;

 signals:
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;

 public:
  // Asked before the window closes; returning false keeps it open.
  std::function<bool()> canClose;

 private:
  // Band 1: due date and pregnancy progress.
  Label* Label1;
  QLineEdit* Text1;
  Label* Label14;
  ProgressBar* ProgressBar1;
  Label* Label15;
  Label* Label18;
  Label* bornLine_;
  // Band 2: the two time groups.
  Frame* Frame1;
  Frame* Frame2;
  Label* Label2;
  Label* Label3;
  Label* Label4;
  Label* Label5;
  Label* Label6;
  Label* Label7;
  Label* Label8;
  Label* Label9;
  Label* Label10;
  Label* Label11;
  Label* Label12;
  Label* Label13;
  // Band 3: the progress report.
  Frame* Frame3;
  QComboBox* Combo1;
  QCheckBox* Check1;
  QWidget* Image1;
  QWidget* Image2;
  QPlainTextEdit* Text2;
  // Band 4: links.
  Label* Label20;
  Label* Label16;
  Label* Label21;
  // Lines.
  Line* Line1;
  Line* Line2;
  Line* Line4;
  Line* Line5;
  Line* Line6;
  Line* Line7;
  Line* Line8;
  Line* Line9;
  Line* Line10;
  Line* Line11;
  // Controls the user does not see.
  QLineEdit* Text3;
  // Ways to the menu's features that need no right click.
  QToolButton* menuButton_;
  Label* calculateLink_;
  Label* careLine_;
  double scale_ = 1.0;
};

}  // namespace tovalin
