// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/date_format.hpp"
#include "core/region.hpp"
#include "core/snapshot.hpp"

namespace tovalin {

// The countdown at one moment, for a glance from a panel or a terminal: the
// window's own figures plus the pregnancy's weeks and days and trimester.
// Always holds a due date.
using Status = Snapshot;

// Empty when the text is no date. With a birth moment the rules take, the
// status is the baby's. The weeks count to the due date at `length`.
std::optional<Status> ComputeStatus(std::string_view dueDateText, LocalDateTime now,
                                    const BirthMoment& birth = std::nullopt,
                                    PregnancyLength length = PregnancyLength::Weeks40);

// One line for a panel: "24w 6d · 106 days to go · 62.3 %", the number as
// the region writes it ("62,3 %"); after the birth "5w 2d old · born at 38w 0d".
std::string StatusLine(const Status& status, const Region& region = {});

// A few lines: week, weeks and days, trimester, days to go, due date; the
// dates as the region writes them.
std::string StatusTooltip(const Status& status, const Region& region = {});

// Whole percent for a gauge, 0 to 100.
int StatusPercentage(const Status& status);

// What the tray's tooltip says: "106 days to go · Week 24", or the days past
// the due date in the status line's words, or after the birth the baby's
// age, "5 weeks and 2 days old". Empty without a due date.
std::string DaysAndWeek(const Snapshot& snapshot);

// One JSON object on one line (see the README for its keys). Its numbers and
// dates keep their plain form; only the texts for a person ("text",
// "tooltip") follow the region. "next" is the care path's next item
// (NextCareItem), or null.
std::string StatusJson(const Status& status, const Region& region = {},
                       const CareItem* next = nullptr);

// A text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace tovalin
