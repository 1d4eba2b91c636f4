// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>

// Where the program keeps its files, found the same way by the window and
// the command line, following the XDG base directories.
namespace tovalin {

// The files in the data folder.
inline constexpr char kDueDateFileName[] = "tvl.bbd";
inline constexpr char kNotesFileName[] = "tvln.bbd";
// The baby's date of birth, once it is recorded; in the due-date file's form.
inline constexpr char kBirthFileName[] = "tvlb.bbd";
// The milestone calendar's id, which keeps its events the same across exports.
inline constexpr char kCalendarIdFileName[] = "calendar-id";
// Where the running window program listens, for a later start to find it.
inline constexpr char kAddressFileName[] = "tovalin.address";
// Every file the programs save atomically in the data folder: an interrupted
// save leaves a temporary of one of these behind.
inline constexpr const char* kSavedFileNames[] = {kDueDateFileName, kNotesFileName, kBirthFileName,
                                                  kCalendarIdFileName, kAddressFileName};

// The home folder: `home` (HOME) when it is set, else the user database's.
std::filesystem::path HomeFolder(const char* home);

// $XDG_DATA_HOME/tovalin, or ~/.local/share/tovalin. A relative or empty
// XDG_DATA_HOME is ignored; its bytes are taken as they are. Either argument
// may be null.
std::filesystem::path DataFolderFor(const char* xdgDataHome, const char* home);

// $XDG_CONFIG_HOME, or ~/.config, by the same rules.
std::filesystem::path ConfigHomeFor(const char* xdgConfigHome, const char* home);

// The same from this process's environment.
std::filesystem::path DataFolder();
std::filesystem::path ConfigHome();

// $XDG_RUNTIME_DIR when it is a private folder of this user's: an absolute
// path to a folder that belongs to the user and that no one else may enter
// (0700). Empty otherwise: unset, relative, missing, another user's or open
// to others. Never a fallback of its own, least of all the current folder.
std::filesystem::path PrivateRuntimeFolder(const char* xdgRuntimeDir);

// The folder of the running program (from /proc/self/exe); "." when it
// cannot be read.
std::filesystem::path ProgramFolder();

}  // namespace tovalin
