// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <string>

#include "core/calendar.hpp"

// The ways the program writes a date for a machine or for the due-date box.
namespace tovalin {

// "06/15/2025": month/day/year, as the due-date box and the due-date file
// take it.
std::string UsDateText(LocalDate date);

// "20250615": an iCalendar DATE value.
std::string CompactDate(LocalDate date);

// "2025-06-15T00:00:00": ISO 8601 without a zone.
std::string IsoDateTime(LocalDateTime moment);

// "2025-06-15": an ISO 8601 date.
std::string IsoDate(LocalDate date);

}  // namespace tovalin
