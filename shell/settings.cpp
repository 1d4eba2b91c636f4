// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/text_file.hpp"
#include "shell/environment.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

const QString kTray = QStringLiteral("tray");
const QString kNotify = QStringLiteral("weekly_notification");
const QString kLogin = QStringLiteral("start_at_login");
const QString kNotifiedWeek = QStringLiteral("notified_week");
const QString kNotifiedDue = QStringLiteral("notified_due");
const QString kNotifiedMonth = QStringLiteral("notified_month");
const QString kNotifiedBorn = QStringLiteral("notified_born");
const QString kDueDateWeeks = QString::fromLatin1(kDueDateWeeksKey);
const QString kChildrenBefore = QStringLiteral("children_before");
// More is no longer a count of children but a typing mistake.
constexpr int kMostChildren = 20;

}  // namespace

Settings::Settings(const std::filesystem::path& configHome) : file_(SettingsFile(configHome)) {
  // Looked at without opening it: opening a pipe would wait for a writer.
  const FileStamp stamp = StampOf(file_);
  if (stamp.error == 0 && !S_ISREG(stamp.mode)) {
    problem_ = QTr("it is not a regular file (a folder, a pipe or a device)");
  } else if (stamp.error != 0 && stamp.error != ENOENT) {
    problem_ = QString::fromLocal8Bit(std::strerror(stamp.error));
  }
  if (problem_.isEmpty()) openFolder();
}

Settings::~Settings() {
  settings_.reset();  // writes what is pending while its folder is still open
  if (folderFd_ >= 0) ::close(folderFd_);
}

bool Settings::openFolder() {
  if (settings_) return true;
  const std::filesystem::path folder = file_.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;  // none yet: made by the first save
  folderFd_ = fd;
  // The file tells the due date (the week last announced is kept with it):
  // private, like the data, in a private folder, also when an older version
  // made them open to others.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) ::fchmod(fd, 0700);
  const int file = ::openat(fd, file_.filename().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file >= 0) {
    if (::fstat(file, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
      ::fchmod(file, 0600);
    }
    ::close(file);
  }
  settings_.emplace(
      QStringLiteral("/proc/self/fd/%1/").arg(fd) + QString::fromLatin1(file_.filename().c_str()),
      QSettings::IniFormat);
  // Choices made before the folder existed.
  for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) settings_->setValue(it.key(), *it);
  return true;
}

QVariant Settings::value(const QString& key, const QVariant& fallback) const {
  if (unsaved_.contains(key)) return unsaved_.value(key);
  if (!settings_) return fallback;
  return settings_->value(key, fallback);
}

void Settings::setValue(const QString& key, const QVariant& value) {
  unsaved_.insert(key, value);
  if (settings_) settings_->setValue(key, value);
}

bool Settings::tray() const { return value(kTray, false).toBool(); }

bool Settings::weeklyNotification() const { return value(kNotify, false).toBool(); }

std::optional<bool> Settings::startAtLogin() const {
  const QVariant login = value(kLogin);
  if (!login.isValid()) return std::nullopt;
  return login.toBool();
}

NoticeState Settings::notice() const {
  NoticeState state;
  if (const QVariant week = value(kNotifiedWeek); week.isValid()) state.week = week.toInt();
  state.due = value(kNotifiedDue).toString().toStdString();
  if (const QVariant month = value(kNotifiedMonth); month.isValid()) state.month = month.toInt();
  state.born = value(kNotifiedBorn).toString().toStdString();
  return state;
}

std::optional<PregnancyLength> Settings::pregnancyLength() const {
  // Anything but 40 or 41 is no choice, as `tovalin --status` reads it.
  const QString weeks = value(kDueDateWeeks).toString().trimmed();
  if (weeks == QLatin1String("40")) return PregnancyLength::Weeks40;
  if (weeks == QLatin1String("41")) return PregnancyLength::Weeks41;
  return std::nullopt;
}

bool Settings::setPregnancyLength(PregnancyLength length) {
  setValue(kDueDateWeeks, DueWeek(length));
  return sync();
}

int Settings::childrenBefore() const {
  bool read = false;
  const int children = value(kChildrenBefore).toString().trimmed().toInt(&read);
  return read && children >= 0 && children <= kMostChildren ? children : 0;
}

bool Settings::setChildrenBefore(int children) {
  setValue(kChildrenBefore, std::clamp(children, 0, kMostChildren));
  return sync();
}

bool Settings::sync() {
  if (!problem_.isEmpty()) return false;
  if (!settings_) {
    if (!EnsureFolder(file_.parent_path()) || !openFolder()) return false;
  }
  // A file made here first is private, and the settings' own saving keeps
  // the mode of the file it replaces; the folder is kept private too.
  ::fchmod(folderFd_, 0700);
  const int fd = ::openat(folderFd_, file_.filename().c_str(),
                          O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
  settings_->sync();
  if (settings_->status() != QSettings::NoError) return false;
  unsaved_.clear();
  return true;
}

bool Settings::setTray(bool on) {
  setValue(kTray, on);
  return sync();
}

bool Settings::setWeeklyNotification(bool on) {
  setValue(kNotify, on);
  return sync();
}

bool Settings::setStartAtLogin(bool on) {
  setValue(kLogin, on);
  return sync();
}

bool Settings::setNotice(const NoticeState& state) {
  if (state.week) setValue(kNotifiedWeek, *state.week);
  setValue(kNotifiedDue, QString::fromStdString(state.due));
  if (state.month) setValue(kNotifiedMonth, *state.month);
  if (!state.born.empty()) setValue(kNotifiedBorn, QString::fromStdString(state.born));
  return sync();
}

}  // namespace tovalin
