// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <string>

// The later start's side of the one running copy: asking the copy listening
// at a socket to show its window, and clearing the socket folders of copies
// that were killed.
namespace tovalin {

// Sends `message` to the socket at `path` when a copy of the same user
// listens there; false when it cannot (not yet listening, its queue full,
// gone, or another user's). Never waits for a busy copy: the caller tries
// again.
bool SendToRunningCopy(const std::filesystem::path& path, const std::string& message);

// What connecting to a socket found.
enum class SocketState {
  Listening,  // a process accepts connections on it
  Dead,       // nothing is bound to it any more (a killed copy's)
  Unknown,    // anything else: no socket, no permission, a name too long
};
// Asked by connecting, which sees sockets bound in every network namespace
// and by any path that reaches them.
SocketState ProbeSocket(const std::filesystem::path& path);

// Removes from `base` (the temporary folder) the private socket folders
// that copies killed without a runtime folder left behind, and nothing else:
// only a folder of exactly the shape Tovalin makes ("tovalin-XXXXXX", this
// user's, open to nobody else, holding nothing but the socket
// "tovalin.sock"), looked at without following any link, whose socket
// nothing answers on. Returns how many were removed.
int RemoveDeadSocketFolders(const std::filesystem::path& base);

// The name of a private socket folder as Tovalin makes it (mkdtemp's six
// letters and digits after "tovalin-").
bool IsSocketFolderName(const std::string& name);

}  // namespace tovalin
