// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tovalin {

// Sends "a new week begins" to the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Its default action
// asks for the window, with the activation token the service sends just
// before (ActivationToken, from version 1.2 of the notification protocol)
// so that the window may come to the front on Wayland. GNOME Shell sends no
// token for a click, and raises the application itself only when the
// notification has no default action: there it has none, and the shell
// brings Tovalin forward through its desktop entry.
class WeekNotifier : public QObject {
  Q_OBJECT
 public:
  explicit WeekNotifier(QDBusConnection bus, QObject* parent = nullptr);

  // Sends "Week N" with `body`; does not wait for the answer. `done` is
  // told later whether the service took the notification (false: no
  // service on the bus, or it refused).
  void notify(int week, const QString& body, std::function<void(bool shown)> done = {});

  // Sends a notice with its own heading, the same way.
  void notify(const QString& summary, const QString& body,
              std::function<void(bool shown)> done = {});

 signals:
  // The user chose the notification; `activationToken` is "" when the
  // service sent none (or none that is a token).
  void showRequested(const QString& activationToken);

 private slots:
  void onActivationToken(uint id, const QString& token);
  void onActionInvoked(uint id, const QString& action);

 private:
  void send(const QString& summary, const QString& body, const std::function<void(bool)>& done);

  QDBusConnection bus_;
  std::optional<QString> server_;  // the service's name, once it answered
  uint lastId_ = 0;
  uint tokenId_ = 0;  // the notification the token is for
  QString token_;
};

}  // namespace tovalin
