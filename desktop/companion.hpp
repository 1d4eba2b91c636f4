// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "core/snapshot.hpp"
#include "core/week_notice.hpp"
#include "shell/environment.hpp"
#include "shell/settings.hpp"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tovalin {

class WeekNotifier;
class WeekTexts;

// Three opt-in habits that keep Tovalin with the user: an icon in the system
// tray (closing the window then hides it there), a notification when a new
// week begins, and starting at login. Each is an entry of the right-click
// menu, remembered in $XDG_CONFIG_HOME/tovalin/tovalin.conf ([General]: tray,
// weekly_notification, start_at_login). All are off unless the user turns
// them on.
class Companion : public QObject {
  Q_OBJECT
 public:
  // `window`: the main window, brought back when the tray leaves.
  // `settings`: the program's one settings object, where the choices are
  // kept.
  Companion(QWidget& window, const Environment& env, const WeekTexts& texts, Settings& settings);
  ~Companion() override;

  QList<QAction*> actions() const;

  // More entries for the tray's menu, before Quit (also in a menu that is
  // already there).
  void addTrayActions(const QList<QAction*>& actions);

  // Closing the window hides it in the tray instead of ending the program.
  // The desktop is asked afresh: a tray that left unnoticed keeps nothing,
  // and the icon is dropped.
  bool keepsRunningInTray();

  // Once the program runs: says when the settings file could not be used.
  void start();

  // Asks the desktop again whether it shows a system tray. While none is
  // known this runs every few seconds: a panel that starts after the
  // program (the usual race at login) is found, the menu entry comes alive
  // and the icon appears when it is wanted. When the tray leaves (a
  // StatusNotifierItem tray's watcher leaves the session bus; an X11 tray's
  // window, the owner of _NET_SYSTEM_TRAY_S<n>, goes), a window hidden there
  // comes back.
  void lookForTray();
  bool trayKnown() const { return trayKnown_; }
  bool looksForTray() const { return trayLook_.isActive(); }

  // Once a second: the tray's tooltip and the week's notification.
  void tick(const Snapshot& snapshot);

  // A week's notice was sent and its answer has not come yet.
  bool noticePending() const { return noticePending_; }

  QSystemTrayIcon* trayIcon() const { return tray_.get(); }
  std::filesystem::path autostartFile() const;
  std::filesystem::path settingsFile() const;

  QAction* trayAction;
  QAction* notifyAction;
  QAction* loginAction;

 signals:
  // The window is asked for: from the tray, or from the week's notification
  // with the token the notification service gave ("" when none).
  void showRequested(const QString& activationToken = QString());
  void quitRequested();
  // The icon has appeared in a tray that came after the program started.
  void trayArrived();
  // A week's notice could not be shown; the program is asked for a fresh
  // tick a little later to try again (also while it sleeps in the tray).
  void retryWanted();

 private slots:
  void onX11TrayChanged() { lookForTray(); }

 private:
  void setTray(bool on);
  void showWindowState();  // the tray menu's first entry: Show or Hide
  void showTrayKnown();
  void watchTrayLeaving();
  void setNotify(bool on);
  void setStartAtLogin(bool on);
  void stored(bool saved);  // tells once when a choice could not be saved
  void tell(const QString& text);
  WeekNotifier& notifier();

  QWidget& window_;
  const Environment& env_;
  const WeekTexts& texts_;
  Settings& settings_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  std::unique_ptr<QMenu> trayMenu_;
  QAction* traySeparator_ = nullptr;  // before Quit
  QPointer<QAction> showEntry_;       // Show Tovalin or Hide Tovalin
  WeekNotifier* notifier_ = nullptr;
  WarnOnce told_;
  QList<QAction*> trayExtra_;
  std::optional<Snapshot> last_;  // the latest tick's, for a tray that appears between ticks
  bool trayKnown_ = false;
  QTimer trayLook_;
  QDBusServiceWatcher* trayWatch_ = nullptr;
  bool x11TrayWatched_ = false;
  bool noticePending_ = false;            // sent, no answer yet
  std::optional<LocalDateTime> retryAt_;  // a notice that was not shown, tried again then
};

}  // namespace tovalin
