// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/due_date.hpp"
#include "core/snapshot.hpp"

namespace tovalin {

// The week last announced, remembered between runs.
struct NoticeState {
  std::optional<int> week;
  std::string due;  // the due date it was for, "2025-06-15T00:00:00"; empty: none
  // After the birth: the baby's age in months last seen, and the birth it
  // was for ("2025-03-01T00:00:00"; empty: none).
  std::optional<int> month = std::nullopt;
  std::string born = {};
  bool operator==(const NoticeState&) const = default;
};

struct NoticeDecision {
  bool notify = false;
  int week = 0;  // the week to announce, when `notify`
  bool notifyMonth = false;
  int month = 0;     // the baby's age in months to announce, when `notifyMonth`
  NoticeState next;  // what to remember from now on
};

// Whether a tick (its snapshot) announces a new week: only when the week differs
// from the last one announced for the same due date, and only for weeks 1
// to 40. A new due date (typed, or the first ever) is taken in quietly, so
// that a date on its way to being typed never announces anything.
// After the birth the weeks are no longer announced; instead each monthly
// birthday is, on its day, once. A birth first seen (just recorded, or on a
// first start) is taken in quietly too.
NoticeDecision DecideWeekNotice(const Snapshot& snapshot, const NoticeState& last);

// What of the care path begins in the seven days from `weekFirst` (a
// pregnancy week's first day), for the week's notice: "Begins this week:
// Anomaly scan, Antenatal appointment." Each title once, in the items'
// order; empty when nothing begins.
std::string CareBeginningText(const std::vector<CareItem>& items, LocalDate weekFirst);

// The first day of pregnancy week `week` (1 for the first) of a due date
// counted at `length`.
LocalDate PregnancyWeekFirstDay(LocalDate due, int week, PregnancyLength length);

// The first sentence of a week's text, after its "Week N:" heading.
std::string FirstSentence(std::string_view weekText);

}  // namespace tovalin
