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
  if (!problem_.isEmpty()) return;
  // The file tells the due date (the week last announced is kept with it):
  // private, like the data, in a private folder, also when an older version
  // made them open to others.
  struct stat st {};
  const std::filesystem::path folder = file_.parent_path();
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
    ::chmod(folder.c_str(), 0700);
  }
  if (stamp.error == 0 && ::stat(file_.c_str(), &st) == 0 && st.st_uid == ::geteuid()) {
    ::chmod(file_.c_str(), 0600);
  }
  const FileRead read = ReadSettingsFile(file_);
  if (read.status == FileRead::Status::Read) {
    ini_ = IniFile(read.bytes);
  } else if (read.status != FileRead::Status::Missing) {
    problem_ = QString::fromStdString(read.reason);
  }
}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key, const QVariant& fallback) const {
  if (unsaved_.contains(key)) return unsaved_.value(key);
  const auto saved = ini_.value(key.toStdString());
  if (!saved) return fallback;
  return QString::fromStdString(*saved);
}

void Settings::setValue(const QString& key, const QVariant& value) { unsaved_.insert(key, value); }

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
  // As `tovalin --status` reads it.
  const QVariant weeks = value(kDueDateWeeks);
  return PregnancyLengthOfSetting(weeks.isValid() ? std::optional(weeks.toString().toStdString())
                                                  : std::nullopt);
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
  // What the file holds now, a key written by hand meanwhile included, with
  // the choices made here.
  IniFile fresh = ini_;
  const FileRead read = ReadSettingsFile(file_);
  if (read.status == FileRead::Status::Read) {
    fresh = IniFile(read.bytes);
  } else if (read.status != FileRead::Status::Missing) {
    return false;  // not ours to write over: a folder, a pipe, a file too large
  }
  for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) {
    // Written as QSettings writes them: true/false, numbers, text.
    fresh.set(it.key().toStdString(), it->toString().toStdString());
  }
  if (!EnsureFolder(file_.parent_path())) return false;
  ::chmod(file_.parent_path().c_str(), 0700);
  if (!WriteFileAtomically(file_, fresh.bytes())) return false;
  ini_ = std::move(fresh);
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
