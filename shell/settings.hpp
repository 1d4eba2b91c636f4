// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QString>
#include <QVariant>
#include <filesystem>
#include <optional>

#include "core/ini_file.hpp"
#include "core/pregnancy_length.hpp"
#include "core/week_notice.hpp"

namespace tovalin {

// What Tovalin remembers in $XDG_CONFIG_HOME/tovalin/tovalin.conf: each key
// once, with its type and its default. The keys have no group: they lie in
// the file's [General] section (a hand-written [general] is that section
// too). The file is read and written by IniFile, as `tovalin` reads it, so
// that the window and the command line see the same values; what else the
// file holds is kept when it is written.
//
// The folder's name is taken as bytes, whatever they are: the file is named
// by its path's bytes, never by a decoded copy of its name, so no other
// folder is ever made or written. An existing file and its folder are made
// private (0600, 0700) at once: they tell the due date. A save replaces the
// file atomically, after reading it again, so that a key written meanwhile
// by hand is kept.
class Settings {
 public:
  explicit Settings(const std::filesystem::path& configHome);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The choices of the right-click menu; all off unless the user turns them on.
  bool tray() const;                         // tray=false
  bool weeklyNotification() const;           // weekly_notification=false
  std::optional<bool> startAtLogin() const;  // start_at_login: none until chosen
  // The week last announced and the due date it was for.
  NoticeState notice() const;  // notified_week, notified_due
  // The week the due date falls at, as the user chose: none until chosen
  // (the region's then holds).
  std::optional<PregnancyLength> pregnancyLength() const;  // due_date_weeks: 40 or 41
  // The children born before this pregnancy, as the care calendar asks for
  // its leave dates: 0 until chosen.
  int childrenBefore() const;  // children_before

  // Each writes the file at once; false when that failed.
  bool setTray(bool on);
  bool setWeeklyNotification(bool on);
  bool setStartAtLogin(bool on);
  bool setNotice(const NoticeState& state);
  bool setPregnancyLength(PregnancyLength length);
  bool setChildrenBefore(int children);

  const std::filesystem::path& file() const { return file_; }

  // Why the file is not used, when something other than a settings file is
  // at its path (a pipe, a folder, a link loop, a folder that cannot be
  // searched): it is then left alone, and the choices hold until Tovalin
  // ends. Empty otherwise.
  const QString& problem() const { return problem_; }

 private:
  bool sync();
  QVariant value(const QString& key, const QVariant& fallback = {}) const;
  void setValue(const QString& key, const QVariant& value);

  std::filesystem::path file_;
  QString problem_;
  IniFile ini_;          // the file as last read or written
  QVariantMap unsaved_;  // the choices made since the last save that succeeded
};

}  // namespace tovalin
