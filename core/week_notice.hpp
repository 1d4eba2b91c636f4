// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/due_date.hpp"
#include "core/snapshot.hpp"

namespace tovalin {

// The week last announced, remembered between runs.
struct NoticeState {
  std::optional<int> week;
  std::string due;  // the due date it was for, "2025-06-15T00:00:00"; empty: none
  bool operator==(const NoticeState&) const = default;
};

struct NoticeDecision {
  bool notify = false;
  int week = 0;      // the week to announce, when `notify`
  NoticeState next;  // what to remember from now on
};

// Whether a tick (its snapshot) announces a new week: only when the week differs
// from the last one announced for the same due date, and only for weeks 1
// to 40. A new due date (typed, or the first ever) is taken in quietly, so
// that a date on its way to being typed never announces anything.
NoticeDecision DecideWeekNotice(const Snapshot& snapshot, const NoticeState& last);

// The first sentence of a week's text, after its "Week N:" heading.
std::string FirstSentence(std::string_view weekText);

}  // namespace tovalin
