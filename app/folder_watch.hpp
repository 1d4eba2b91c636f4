// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <filesystem>
#include <set>
#include <string>

class QSocketNotifier;

namespace tovalin {

// Watches a folder for what happens to a few names in it (removed, renamed,
// replaced by something moved or made there) and to the folder itself
// (removed or moved), and says so. The names' other changes, and every other
// name (saves renaming their temporaries all the time), stay quiet.
class FolderWatch : public QObject {
  Q_OBJECT
 public:
  FolderWatch(std::filesystem::path folder, std::set<std::string> names, QObject* parent = nullptr);
  ~FolderWatch() override;

  // Starts watching, or watches again a folder that was made anew (a watch
  // on a removed folder ends by itself). False when the system cannot
  // watch it.
  bool watch();

 signals:
  void changed();

 private:
  void onEvent();

  std::filesystem::path folder_;
  std::set<std::string> names_;
  int fd_ = -1;  // inotify
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tovalin
