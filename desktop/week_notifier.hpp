// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tovalin {

// Sends "a new week begins" to the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Its default action
// asks for the window, with the activation token the service sends just
// before (ActivationToken, from version 1.2 of the notification protocol)
// so that the window may come to the front on Wayland. Without a service
// on the bus nothing happens.
class WeekNotifier : public QObject {
  Q_OBJECT
 public:
  explicit WeekNotifier(QDBusConnection bus, QObject* parent = nullptr);

  // Sends "Week N" with `body`; does not wait for the answer.
  void notify(int week, const QString& body);

  // Sends a notice with its own heading, the same way.
  void notify(const QString& summary, const QString& body);

 signals:
  // The user chose the notification; `activationToken` is "" when the
  // service sent none (or none that is a token).
  void showRequested(const QString& activationToken);

 private slots:
  void onActivationToken(uint id, const QString& token);
  void onActionInvoked(uint id, const QString& action);

 private:
  QDBusConnection bus_;
  uint lastId_ = 0;
  uint tokenId_ = 0;  // the notification the token is for
  QString token_;
};

}  // namespace tovalin
