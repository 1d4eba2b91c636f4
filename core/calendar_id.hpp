// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"

namespace tovalin {

// What makes the milestone calendar's events the same events from one export
// to the next, so that importing a new export updates them instead of adding
// them again: a random id for the pregnancy, part of every event's UID, and a
// revision number (SEQUENCE) raised whenever the due date changes.
//
// The id stays while the due date stays within eight weeks of the date it was
// made for: a dating scan or a corrected date moves it by days, a later
// pregnancy by months. It is kept in the data folder, where the window and
// `tovalin --export-ics` both find it.
struct CalendarId {
  std::string id;       // 32 lowercase hex digits
  LocalDate madeFor{};  // the due date the id was made for
  LocalDate lastDue{};  // the due date of the last export
  int sequence = 0;     // the events' revision: 0, raised with each new due date
  bool operator==(const CalendarId&) const = default;
};

// How far the due date may move from the one the id was made for.
inline constexpr std::chrono::days kCalendarIdReach{56};

// The id for an export for `due`, from the stored one (if any): the same id
// while `due` is within the reach of its date, with the revision raised when
// `due` differs from the last export's; else a new id from `freshId`.
CalendarId NextCalendarId(const std::optional<CalendarId>& stored, LocalDate due,
                          const std::function<std::string()>& freshId);

// 32 hex digits from the system's random source.
std::string FreshCalendarId();

// The id of a what-if export for `due` (`--due` on the command line): the
// same for the same date every time, never the saved pregnancy's own.
CalendarId WhatIfCalendarId(LocalDate due);

// The file's text, and back; empty for anything that is not such a text.
std::string FormatCalendarId(const CalendarId& id);
std::optional<CalendarId> ParseCalendarId(std::string_view text);

// The id an export for `due` uses, read from the data folder.
struct CalendarIdChoice {
  CalendarId id;
  bool keep = false;  // it should be saved after the export: new, or changed
  // When the stored id could not be used: what happened, one sentence for
  // the user. An export always goes ahead, with a new id.
  std::string note;
};
// A what-if export (`whatIf`) neither reads nor keeps anything: it always
// uses WhatIfCalendarId(due), so its events never replace the saved
// pregnancy's, and the saved pregnancy's next export updates its own.
CalendarIdChoice ChooseCalendarId(const std::filesystem::path& dataFolder, LocalDate due,
                                  bool whatIf = false);

// Saves the chosen id (privately, 0600) when it should be kept; returns a
// note for the user when that failed, else an empty text.
std::string KeepCalendarId(const std::filesystem::path& dataFolder, const CalendarIdChoice& choice);

}  // namespace tovalin
