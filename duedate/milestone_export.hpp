// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/output_file.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"

namespace tovalin {

class WeekTexts;

// What an export of the milestone calendar did.
struct MilestoneExport {
  int status = 0;     // 0 written; 1 the place could not be written; 2 the due date is refused
  std::string error;  // why not, one line
  // The export went ahead, but the calendar id could not be used or kept:
  // what that means for the user, one line.
  std::string note;
};

// Writes the milestone calendar for `dueDate`, with the program's weekly
// texts and the calendar id kept in `dataFolder`, to `file` as `how` allows,
// stamped with the present moment; the milestones counted from the start
// that `length` sets. A refusal names dates in `dates`' style. A what-if
// export (`whatIf`: a date other than the saved pregnancy's) reads the
// calendar id but never keeps one. The items of `care` follow the
// milestones as events of their own.
MilestoneExport ExportMilestones(LocalDate dueDate, const WeekTexts& texts,
                                 const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& file, const OutputWriting& how,
                                 const DateStyle& dates = {},
                                 PregnancyLength length = PregnancyLength::Weeks40,
                                 bool whatIf = false, const std::vector<CareItem>& care = {});

// `tovalin --export-ics FILE [--due TEXT] [--country CODE] [--children N]`,
// run by the window program without opening a window, at the length the user
// chose in the window, else the region's, with the care path of --country,
// else of the region, and the saved date of birth. Returns the exit status.
int RunCalendarExport(const std::vector<std::string>& arguments);

}  // namespace tovalin
