// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/environment.hpp"

#include <cstdlib>

#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

#include "core/folders.hpp"
#include "shell/region_dates.hpp"
#include "shell/taskbar.hpp"
#include "shell/translate.hpp"
#include "shell/wall_clock_alarm.hpp"

namespace tovalin {

void MessageBoxes::information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void MessageBoxes::warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void MessageBoxes::notice(QWidget* parent, const QString& title, const QString& text) {
  // Not modal and not activated: the keys typed go on to where they went.
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  box->show();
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

bool MessageBoxes::confirm(QWidget* parent, const QString& text, const QString& action) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tovalin"), text, QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton(action, QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  // Cancelling is what a stray Enter or Escape does.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == yes;
}

void WarnOnce::warn(Dialogs& dialogs, QWidget* parent, const QString& text) {
  if (text == told_) return;
  told_ = text;
  dialogs.notice(parent, QStringLiteral("Tovalin"), text);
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

// xdg-open says by its exit status whether the page opened (3: no browser
// found, 4: it failed); Qt's own opener only says whether xdg-open started.
// It runs on its own: it is neither waited for nor ended with the program.
void OpenUrl(const QUrl& url, std::function<void(bool)> done) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  const QString platform = QGuiApplication::platformName();
  if (opener.isEmpty() ||
      !(platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))) {
    done(QDesktopServices::openUrl(url));
    return;
  }
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, done](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     done(false);
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, done](int code, QProcess::ExitStatus status) {
                     done(status == QProcess::NormalExit && code == 0);
                     process->deleteLater();
                   });
  process->start();
}

// The desktop font size at which the window is drawn as laid out: the usual
// default of GNOME (11 pt); KDE's and Xfce's (10 pt) and Qt's own (9 pt) are
// smaller and leave the window as it is.
constexpr double kUsualFontPoints = 11.0;

double FontScale() {
  const QFont font = QGuiApplication::font();
  if (font.pointSizeF() > 0) return font.pointSizeF() / kUsualFontPoints;
  return 1.0;  // a size in pixels: the screen's scale already covers it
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
  env.dialogs = dialogs;
  env.configHome = ConfigHome();
  // The pack without the user's choice of week, which the settings give the
  // window as a choice of its own.
  env.country = CountryInUse(env.configHome).country;
  env.regionLength = env.country->length;
  env.trayAvailable = TrayAvailable;
  env.taskbarAvailable = TaskbarAvailable;
  env.fontScale = FontScale();
  env.bus = [] { return QDBusConnection::sessionBus(); };
  env.openUrl = OpenUrl;
  env.alarm = [](QObject* parent) -> WallClockAlarm* { return new SystemWallClockAlarm(parent); };
  return env;
}

}  // namespace tovalin
