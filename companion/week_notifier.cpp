// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "companion/week_notifier.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tovalin {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

WeekNotifier::WeekNotifier(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
  bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(onActionInvoked(uint, QString)));
}

void WeekNotifier::notify(int week, const QString& body) {
  if (!bus_.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(TOVALIN_APP_ID)}};
  call << QStringLiteral("Tovalin") << uint{0} << QStringLiteral(TOVALIN_APP_ID)
       << QStringLiteral("Week %1").arg(week) << body
       << QStringList{QStringLiteral("default"), QStringLiteral("Show Tovalin")} << hints
       << int{-1};
  // Asynchronous: a slow or missing service never holds up the countdown.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<uint> reply = *w;
    if (!reply.isError()) lastId_ = reply.value();
    w->deleteLater();
  });
}

void WeekNotifier::onActionInvoked(uint id, const QString& action) {
  if (id == lastId_ && lastId_ != 0 && action == QStringLiteral("default")) emit showRequested();
}

}  // namespace tovalin
