// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <string>

class QSocketNotifier;
class QTimer;

namespace tovalin {

struct ShowServerLimits {
  int readTimeoutMs = 1000;  // a connection's message must be complete within this
  int maxConnections = 8;    // connections read at the same time
};

// The running copy's socket, where later starts ask it to show its window.
// It never waits for a connection: each is read when data arrives, up to the
// longest message, and closed when it is complete, too long, or silent for
// too long. Only a few are read at a time; the rest wait in the socket's
// queue. (A plain socket and Qt's socket notifier: Qt's network library
// would cost every start its loading for this one message.)
class ShowServer : public QObject {
  Q_OBJECT
 public:
  explicit ShowServer(ShowServerLimits limits = {}, QObject* parent = nullptr);
  ~ShowServer() override;

  // Listens at `path` in a private folder (a socket file left there by a
  // killed copy is replaced); false when it cannot.
  bool listenAt(const std::filesystem::path& path);
  // Listens in a private folder of a new, unguessable name it makes in
  // `base` ("tovalin-XXXXXX/tovalin.sock"), removed again when it ends.
  bool listenInNewFolder(const std::filesystem::path& base);

  // Where it listens; empty when it does not.
  const std::filesystem::path& socketPath() const { return socketPath_; }

 signals:
  // A later start asked for the window, with its launcher's token ("" when
  // it had none).
  void showRequested(const QString& activationToken);

 private:
  struct Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QTimer* timer = nullptr;
    std::string received;
  };

  void onConnection();
  void onReadable(int id);
  void finish(int id, bool timedOut);
  void resumeAccepting();

  ShowServerLimits limits_;
  int server_ = -1;
  QSocketNotifier* listener_ = nullptr;
  std::filesystem::path socketPath_;
  std::filesystem::path madeFolder_;  // the private folder made for the socket
  std::map<int, Connection> connections_;
  int nextId_ = 0;
  bool toldTimeout_ = false;
};

}  // namespace tovalin
