// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/wall_clock_alarm.hpp"

#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "core/system_clock.hpp"

namespace tovalin {

namespace {
// Without a timerfd the clock is looked at this often.
constexpr int kFallbackMs = 60 * 1000;
}  // namespace

SystemWallClockAlarm::SystemWallClockAlarm(QObject* parent, const std::filesystem::path& zoneFolder)
    : WallClockAlarm(parent) {
  // The zone's file is replaced rather than written: its folder is watched.
  zoneFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (zoneFd_ >= 0 &&
      ::inotify_add_watch(zoneFd_, zoneFolder.c_str(),
                          IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_ONLYDIR) >= 0) {
    auto* zone = new QSocketNotifier(zoneFd_, QSocketNotifier::Read, this);
    connect(zone, &QSocketNotifier::activated, this, &SystemWallClockAlarm::onZoneEvent);
  } else if (zoneFd_ >= 0) {
    ::close(zoneFd_);
    zoneFd_ = -1;
  }
  fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ >= 0) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SystemWallClockAlarm::onReadable);
  } else {
    fallback_ = new QTimer(this);
    fallback_->setTimerType(Qt::VeryCoarseTimer);
    fallback_->setInterval(kFallbackMs);
    connect(fallback_, &QTimer::timeout, this, [this] {
      if (!armed_ || SystemNow() < *armed_) return;
      armed_.reset();
      fallback_->stop();
      emit rang();
    });
  }
}

SystemWallClockAlarm::~SystemWallClockAlarm() {
  if (fd_ >= 0) ::close(fd_);
  if (zoneFd_ >= 0) ::close(zoneFd_);
}

void SystemWallClockAlarm::onZoneEvent() {
  alignas(inotify_event) char buffer[4096];
  bool zoneChanged = false;
  for (;;) {
    const ssize_t n = ::read(zoneFd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string_view name = event->len ? std::string_view(event->name) : std::string_view{};
      zoneChanged = zoneChanged || name == "localtime" || name == "timezone";
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (!zoneChanged) return;
  // The C library reads the zone again only when asked; the clock's local
  // time follows from here on.
  ::tzset();
  if (!armed_) return;
  armed_.reset();
  if (fd_ >= 0) {
    const itimerspec off{};
    ::timerfd_settime(fd_, 0, &off, nullptr);
  } else {
    fallback_->stop();
  }
  emit rang();
}

void SystemWallClockAlarm::arm(LocalDateTime when) {
  WallClockAlarm::arm(when);
  if (fd_ < 0) {
    fallback_->start();
    return;
  }
  itimerspec spec{};
  spec.it_value.tv_sec = WallClockInstant(when);
  const std::time_t now = std::time(nullptr);
  if (spec.it_value.tv_sec <= now && SystemNow() < when) {
    // The zone's rules place the moment in the past although the clock
    // has not shown it yet: look again in a minute rather than at once.
    spec.it_value.tv_sec = now + kFallbackMs / 1000;
  }
  // A moment that cannot be placed at all rings at once.
  if (spec.it_value.tv_sec <= 0) spec.it_value = {0, 1};
  if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) != 0) {
    // Nothing better than to look again soon.
    spec.it_value = {0, 1};
    ::timerfd_settime(fd_, 0, &spec, nullptr);
  }
}

void SystemWallClockAlarm::disarm() {
  WallClockAlarm::disarm();
  if (fd_ < 0) {
    fallback_->stop();
    return;
  }
  const itimerspec off{};
  ::timerfd_settime(fd_, 0, &off, nullptr);
}

void SystemWallClockAlarm::onReadable() {
  std::uint64_t expirations = 0;
  // ECANCELED: the clock was set. EAGAIN: a disarm came first; nothing rang.
  if (::read(fd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED) return;
  armed_.reset();
  emit rang();
}

}  // namespace tovalin
