// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/folder_watch.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <string_view>

namespace tovalin {

FolderWatch::FolderWatch(std::filesystem::path folder, std::set<std::string> names, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), names_(std::move(names)) {}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::watch() {
  if (fd_ < 0) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::onEvent);
  }
  // Adding it again to the same folder only renews it. A name made or moved
  // there replaces what it named: a link put over a file counts.
  return ::inotify_add_watch(fd_, folder_.c_str(),
                             IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE_SELF |
                                 IN_MOVE_SELF | IN_ONLYDIR) >= 0;
}

void FolderWatch::onEvent() {
  alignas(inotify_event) char buffer[4096];
  bool concerned = false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string name = event->len ? std::string(event->name) : std::string();
      if (name.empty() || names_.count(name) != 0) concerned = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (concerned) emit changed();
}

}  // namespace tovalin
