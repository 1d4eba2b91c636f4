// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tovalin {

// Sends "a new week begins" to the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Its default action
// asks for the window. Without a service on the bus nothing happens.
class WeekNotifier : public QObject {
  Q_OBJECT
 public:
  explicit WeekNotifier(QDBusConnection bus, QObject* parent = nullptr);

  // Sends "Week N" with `body`; does not wait for the answer.
  void notify(int week, const QString& body);

 signals:
  // The user chose the notification.
  void showRequested();

 private slots:
  void onActionInvoked(uint id, const QString& action);

 private:
  QDBusConnection bus_;
  uint lastId_ = 0;
};

}  // namespace tovalin
