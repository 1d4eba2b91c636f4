// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <filesystem>
#include <optional>

#include "core/calendar.hpp"

class QSocketNotifier;
class QTimer;

namespace tovalin {

// Wakes a program that has nothing to do until a given local wall-clock
// moment, such as the next midnight. This one only remembers the moment;
// tests ring it by hand.
class WallClockAlarm : public QObject {
  Q_OBJECT
 public:
  explicit WallClockAlarm(QObject* parent = nullptr) : QObject(parent) {}

  // Rings once at `when`, or at once when that has passed. A new arm()
  // replaces the last.
  virtual void arm(LocalDateTime when) { armed_ = when; }
  virtual void disarm() { armed_.reset(); }
  const std::optional<LocalDateTime>& armedFor() const { return armed_; }

 signals:
  // The moment came, the system clock was set (by hand, by a time service,
  // or on resume), or the time zone changed: whoever armed it reads the
  // clock again and arms it anew.
  void rang();

 protected:
  std::optional<LocalDateTime> armed_;
};

// The system's alarm: a timerfd on the real-time clock, so that a suspended
// machine's missed moment rings on resume and a clock that is set rings it
// at once. The moment is taken in the local time zone as it is when armed,
// so a daylight-saving night still rings at its midnight. Where there is no
// timerfd, it looks once a minute. A new time zone (the system's
// `localtime` file in `zoneFolder` replaced, as timedatectl and the
// desktop's settings do) rings it too, once the C library has taken it.
class SystemWallClockAlarm : public WallClockAlarm {
  Q_OBJECT
 public:
  explicit SystemWallClockAlarm(QObject* parent = nullptr,
                                const std::filesystem::path& zoneFolder = "/etc");
  ~SystemWallClockAlarm() override;

  void arm(LocalDateTime when) override;
  void disarm() override;

 private:
  void onReadable();
  void onZoneEvent();

  int fd_ = -1;
  int zoneFd_ = -1;  // inotify on the zone folder
  QSocketNotifier* notifier_ = nullptr;
  QTimer* fallback_ = nullptr;
};

}  // namespace tovalin
