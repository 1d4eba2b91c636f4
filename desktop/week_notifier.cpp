// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "desktop/week_notifier.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <cstdio>
#include <utility>

#include "core/show_request.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

WeekNotifier::WeekNotifier(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
  bus_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
               SLOT(onActivationToken(uint, QString)));
  bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(onActionInvoked(uint, QString)));
}

void WeekNotifier::notify(int week, const QString& body, std::function<void(bool)> done) {
  notify(QTr("Week %1").arg(week), body, std::move(done));
}

void WeekNotifier::notify(const QString& summary, const QString& body,
                          std::function<void(bool)> done) {
  if (!done) done = [](bool) {};
  if (!bus_.isConnected()) {
    done(false);
    return;
  }
  if (server_) {
    send(summary, body, done);
    return;
  }
  // Which service it is decides the actions: asked once, before the first.
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("GetServerInformation"));
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, summary, body, done](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QString> reply = *w;
            if (reply.isError()) {
              done(false);  // no service yet: asked again next time
              return;
            }
            server_ = reply.argumentAt<0>();
            send(summary, body, done);
          });
}

void WeekNotifier::send(const QString& summary, const QString& body,
                        const std::function<void(bool)>& done) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(TOVALIN_APP_ID)}};
  const QStringList actions = *server_ == QLatin1String("gnome-shell")
                                  ? QStringList{}
                                  : QStringList{QStringLiteral("default"), QTr("Show Tovalin")};
  call << QStringLiteral("Tovalin") << uint{0} << QStringLiteral(TOVALIN_APP_ID) << summary << body
       << actions << hints << int{-1};
  // Asynchronous: a slow or missing service never holds up the countdown.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, done](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError()) {
              server_.reset();  // the service may be another when it comes back
              done(false);
              return;
            }
            lastId_ = reply.value();
            done(true);
          });
}

void WeekNotifier::onActivationToken(uint id, const QString& token) {
  if (id != lastId_ || lastId_ == 0) return;
  tokenId_ = id;
  token_.clear();
  if (IsActivationToken(token.toStdString())) {
    token_ = token;
  } else {
    const QString line = QTr("the notification service's activation token is not 1 to %1 "
                             "printable characters; the window is shown without it")
                             .arg(kMaxActivationTokenBytes);
    std::fprintf(stderr, "tovalin: %s\n", line.toLocal8Bit().constData());
  }
}

void WeekNotifier::onActionInvoked(uint id, const QString& action) {
  if (id != lastId_ || lastId_ == 0 || action != QStringLiteral("default")) return;
  // The token comes just before, for this notification; it serves once.
  const QString token = tokenId_ == id ? token_ : QString();
  tokenId_ = 0;
  token_.clear();
  emit showRequested(token);
}

}  // namespace tovalin
