// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QString>
#include <memory>

class QTimer;

#include "shell/environment.hpp"
#include "shell/sight.hpp"

namespace tovalin {

class Activation;
class BirthRecord;
class CareCalendar;
class Companion;
class ContextMenu;
class Countdown;
class DueDateConvention;
class DueDateEntry;
class FocusRelease;
class Form1;
class Heartbeat;
class Links;
class Notes;
class PlanAhead;
class Pregnancy;
class Settings;
class WallClockAlarm;
class WarningSigns;
class WeekSelection;
class WeekTexts;
struct Snapshot;

// The whole program: the main window and every subsystem's reactions, wired
// to the controls each one owns.
class Program {
 public:
  explicit Program(Environment env);
  ~Program();

  // Centres the main window on the screen, shows it and brings it up to date.
  // `minimized`: at login, out of the way (in the tray when it is on).
  void start(bool minimized = false);

  // Quit from the tray: false while the user keeps unsaved notes open.
  bool readyToQuit();

  // Brings the main window to the front, restored if it was minimised.
  // `activationToken`: the one the request came with (from a later start's
  // launcher or the notification service); on Wayland the compositor lets a
  // window come forward only with such a token.
  void showWindow(const QString& activationToken = {});

  // Saves what the user typed, as the program ends for any reason.
  void saveAtExit();

  // The once-a-second tick: saves the due date, reads the clock once into
  // one snapshot and shows that moment in every display. Minimised, only the
  // title (which counts the days) and the companion's week notice are kept
  // up to date; hidden, there is no tick.
  void tick();

  // Hidden, the program sleeps until the next local midnight (or until the
  // system clock is set, as on resume from suspend): the tray's tooltip and
  // the week's notice change only then.
  void wake();

  Sight sight() const { return sight_; }
  WallClockAlarm* alarm() const { return alarm_; }

  Form1& form() { return *form_; }
  Pregnancy& pregnancy() { return *pregnancy_; }
  BirthRecord& birthRecord() { return *birthRecord_; }
  const WeekTexts& weekTexts() const { return *weekTexts_; }
  ContextMenu& contextMenu() { return *contextMenu_; }
  Countdown& countdown() { return *countdown_; }
  FocusRelease& focusRelease() { return *focusRelease_; }
  Heartbeat& heartbeat() { return *heartbeat_; }
  WeekSelection& weekSelection() { return *weekSelection_; }
  Activation& activation() { return *activation_; }
  Notes& notes() { return *notes_; }
  PlanAhead& planAhead() { return *planAhead_; }
  DueDateConvention& dueDateConvention() { return *dueDateConvention_; }
  Companion& companion() { return *companion_; }
  WarningSigns& warningSigns() { return *warningSigns_; }
  CareCalendar& careCalendar() { return *careCalendar_; }

 private:
  Environment env_;
  // Opened once, here; it outlives the features that keep their choices in
  // it.
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<WeekTexts> weekTexts_;
  std::unique_ptr<Form1> form_;
  // The model and the features are children of the main window and end
  // with it.
  Pregnancy* pregnancy_;
  WarnOnce birthTold_;  // a birth file that cannot be read, said once
  BirthRecord* birthRecord_;
  ContextMenu* contextMenu_;
  Heartbeat* heartbeat_;
  Countdown* countdown_;
  FocusRelease* focusRelease_;
  WeekSelection* weekSelection_;
  DueDateEntry* dueDateEntry_;
  Activation* activation_;
  Notes* notes_;
  Links* links_;
  PlanAhead* planAhead_;
  DueDateConvention* dueDateConvention_;
  Companion* companion_;
  WarningSigns* warningSigns_;
  CareCalendar* careCalendar_;
  QTimer* ticker_;  // the once-a-second tick
  QTimer* realign_;
  WallClockAlarm* alarm_ = nullptr;
  Sight sight_ = Sight::Hidden;
  bool started_ = false;
  void seen(Sight sight, bool catchUp);
  // Brings the window up to date when it becomes active (at start, and
  // after the notes window): restores the saved due date, focuses an empty
  // box, sets the title and selects the current week.
  void activate();
  // A birth recorded, taken back or read from its file: every display
  // changes at once.
  void birthChanged();
  // Every display in sight shows the snapshot.
  void show(const Snapshot& snapshot);
  // Hidden: brings the tray and the notice up to date and sleeps until the
  // next local midnight.
  void tickUntilMidnight();
};

// Places the main window in the middle of its whole screen.
void CentreOnScreen(Form1& form);

}  // namespace tovalin
