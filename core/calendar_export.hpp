// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar.hpp"
#include "core/calendar_id.hpp"
#include "core/countries/country.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"
#include "core/translate.hpp"

namespace tovalin {

// An iCalendar file (RFC 5545) of the pregnancy's milestones as all-day
// events, written by libical: CR LF, lines folded at 75 octets, texts
// escaped. Each event's UID is the milestone's name with the pregnancy's
// calendar id, and its SEQUENCE the id's revision, so that importing a new
// export updates the events instead of doubling them, also after the due date
// moved. `weekText` gives the text for a week (1 to 40); `stamp` is the moment
// of the export (DTSTAMP, in UTC). The milestones are counted from the start
// that `length` sets, the term named as the catalogue's language does (see
// TermNames). Empty when CalendarRefusal refuses the due date.
//
// The items of the care path in `care` follow as all-day events over their
// windows (DTEND the day after the last), their UIDs made of "care-", the
// item's id and the calendar id, so that a new export moves them; an item
// whose days libical cannot write (past its year 3000) is left out.
std::optional<std::string> MilestoneCalendar(LocalDate dueDate,
                                             const std::function<std::string(int)>& weekText,
                                             const CalendarId& id, std::chrono::sys_seconds stamp,
                                             PregnancyLength length = PregnancyLength::Weeks40,
                                             const std::vector<CareItem>& care = {});

// The latest due date whose milestones libical can write: the last of them
// (42 weeks, and the day it ends) must fall in libical's years, which end
// with 3000.
LocalDate LastCalendarDueDate();

// Why a calendar cannot be written for `dueDate` (one sentence), or empty
// when it can.
std::string CalendarRefusal(LocalDate dueDate, const DateStyle& dates = {},
                            PregnancyLength length = PregnancyLength::Weeks40);

// Said in every event: the texts are general information.
inline constexpr char kCalendarDisclaimer[] =
    N_("General information from Tovalin, not medical advice: ask your midwife or doctor "
       "about your own pregnancy.");

}  // namespace tovalin
