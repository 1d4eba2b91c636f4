// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDBusConnection>
#include <QString>
#include <filesystem>
#include <functional>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/due_date.hpp"
#include "core/number_format.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"
#include "core/system_clock.hpp"

class QObject;
class QUrl;
class QWidget;

namespace tovalin {

class WallClockAlarm;

// Reads "now". The program reads the local clock; tests set any moment.
using Clock = std::function<LocalDateTime()>;

// The messages the program shows. Tests answer them without a window.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
  // A warning that comes by itself (a tick found the disk full) while the
  // user may be typing: shown without taking the keyboard focus, and without
  // waiting for an answer. As a warning where nothing else is needed.
  virtual void notice(QWidget* parent, const QString& title, const QString& text) {
    warning(parent, title, text);
  }

  enum class SaveFailure { Retry, Discard, KeepOpen };
  // Asked when notes could not be saved; `text` names the file and reason.
  virtual SaveFailure notesNotSaved(QWidget* parent, const QString& text) = 0;

  // Where to save a file; empty when the user cancelled.
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                               const QString& filter) = 0;

  // Asks before an action that undoes something: true when the user chose
  // `action`, false when they cancelled.
  virtual bool confirm(QWidget* parent, const QString& text, const QString& action) = 0;
};

// A warning that is shown once, as a notice: the same text again stays quiet until
// another was shown or the trouble went away (forget()). The text is noted
// before the message shows, as ticks go on while it is up.
class WarnOnce {
 public:
  void warn(Dialogs& dialogs, QWidget* parent, const QString& text);
  void forget() { told_.clear(); }

 private:
  QString told_;
};

// Message boxes for the running program.
class MessageBoxes : public Dialogs {
 public:
  void information(QWidget* parent, const QString& title, const QString& text) override;
  void warning(QWidget* parent, const QString& title, const QString& text) override;
  void notice(QWidget* parent, const QString& title, const QString& text) override;
  SaveFailure notesNotSaved(QWidget* parent, const QString& text) override;
  QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                       const QString& filter) override;
  bool confirm(QWidget* parent, const QString& text, const QString& action) override;
};

// What the program takes from the world around it.
struct Environment {
  Clock clock;
  std::filesystem::path dataFolder;  // holds the due-date and the notes file
  Separators separators;
  DateStyle dates;  // how the region (LC_TIME) writes a date: the box reads it so
  // The region's week for the due date (41 in France), where the user has
  // chosen none.
  PregnancyLength regionLength = PregnancyLength::Weeks40;
  // The country pack in use, picked once at start (see CountryInUse); its
  // length is `regionLength` unless the user chose one.
  const Country* country = &GenericCountry();
  Dialogs* dialogs = nullptr;
  std::filesystem::path configHome;        // XDG_CONFIG_HOME: settings, autostart
  std::function<bool()> trayAvailable;     // whether the desktop shows a system tray
  std::function<bool()> taskbarAvailable;  // whether it lists windows in a task bar; none: yes
  // How much larger than usual the desktop's font is: the main window grows
  // by as much (1: as laid out).
  double fontScale = 1.0;
  std::function<QDBusConnection()> bus;  // the session bus, reached when first needed
  // Makes the alarm that wakes a program hidden in the tray; none: it is
  // never woken (tests wake it by hand).
  std::function<WallClockAlarm*(QObject* parent)> alarm;
  // Opens a web page in the user's browser without waiting, and tells
  // `done` whether it opened; none: Qt's QDesktopServices.
  std::function<void(const QUrl& url, std::function<void(bool opened)> done)> openUrl;
};

// A path as Qt names it: its bytes decoded the way the system's file names
// are.
QString PathText(const std::filesystem::path& path);

// The running program's environment: the system clock, the user's data
// folder, the locale's separators and its region's date style.
Environment SystemEnvironment(Dialogs* dialogs);

}  // namespace tovalin
