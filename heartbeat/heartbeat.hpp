// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>

class QTimer;

namespace tovalin {

class Form1;

// The beating heart: its timer shows the large and the small heart in turn
// while the "Show Heartbeat" box is ticked, at the pace of the week shown.
class Heartbeat : public QObject {
  Q_OBJECT
 public:
  explicit Heartbeat(Form1& form);

  // One beat: swaps the two pictures.
  void beat();

  // Stops the animation and unticks the box; unticking runs the box's own
  // reaction when it was ticked.
  void switchOff();

  // The week the window shows (0: none): sets the pace for that stage, or
  // switches the heart off for the first four weeks and for none.
  void showWeek(int week);

  // After the birth the heart rests: it stops, and its box cannot be
  // ticked; `false` lets it beat again.
  void setResting(bool resting);

  // Whether the user can see the window: out of sight the heart rests and
  // the box stays as it is; back in sight it beats again if ticked.
  void setInSight(bool inSight);

  // The time between two pictures for a week from 5 to 40; 0 for the first
  // four weeks, when the heart does not beat.
  static int intervalForWeek(int week);

 private:
  void onCheckChanged(bool ticked);

  Form1& form_;
  QTimer* timer_;
  bool inSight_ = true;
};

}  // namespace tovalin
