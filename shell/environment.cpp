// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/environment.hpp"

#include <cstdlib>

#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "core/folders.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"
#include "shell/wall_clock_alarm.hpp"

namespace tovalin {

void MessageBoxes::information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void MessageBoxes::warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

Dialogs::SaveFailure MessageBoxes::notesNotSaved(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tovalin"), text, QMessageBox::NoButton,
                  parent);
  QPushButton* retry = box.addButton(QMessageBox::Retry);
  QPushButton* keep = box.addButton(QTr("Keep Notes Open"), QMessageBox::RejectRole);
  QPushButton* discard = box.addButton(QMessageBox::Discard);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  if (box.clickedButton() == retry) return SaveFailure::Retry;
  if (box.clickedButton() == discard) return SaveFailure::Discard;
  return SaveFailure::KeepOpen;
}

QString MessageBoxes::saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                   const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

void WarnOnce::warn(Dialogs& dialogs, QWidget* parent, const QString& text) {
  if (text == told_) return;
  told_ = text;
  dialogs.warning(parent, QStringLiteral("Tovalin"), text);
}

QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

namespace {

// Qt decides once per run whether the session has a StatusNotifierItem
// tray, the first time it is asked. Asked before the panel has started (the
// usual race at login), it would never use one that starts later; so the
// bus is asked first, and Qt only once there is a tray to find. Without
// one, X11's own tray (XEmbed) is still Qt's to find; Wayland has no other.
bool TrayAvailable() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  const bool watcher =
      bus.isConnected() && bus.interface() &&
      bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
  if (!watcher && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return false;
  }
  return QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace

Environment SystemEnvironment(Dialogs* dialogs) {
  Environment env;
  env.clock = SystemNow;
  env.dataFolder = DataFolder();
  const QLocale locale = QLocale::system();
  env.separators.group = locale.groupSeparator().toStdString();
  env.separators.decimal = locale.decimalPoint().toStdString();
  env.dates = SystemDateStyle();
  env.regionLength = LengthForLocale(
      RegionLocale(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")));
  env.dialogs = dialogs;
  env.configHome = ConfigHome();
  env.trayAvailable = TrayAvailable;
  env.bus = [] { return QDBusConnection::sessionBus(); };
  env.alarm = [](QObject* parent) -> WallClockAlarm* { return new SystemWallClockAlarm(parent); };
  return env;
}

}  // namespace tovalin
