// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "core/countries/country.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"

namespace tovalin {

// What `tovalin` was asked to do. Without options it opens the window;
// the other modes answer on the terminal and never touch a file but to read,
// except --export-ics, which writes its calendar and keeps the calendar's id.
struct CommandLine {
  enum class Mode { Window, Status, Care, DueFrom, ExportCalendar, Help, Version };
  Mode mode = Mode::Window;
  bool json = false;                         // --json
  std::optional<std::string> due;            // --due TEXT: instead of the saved due date
  std::optional<std::string> born;           // --born TEXT: instead of the saved date of birth
  std::optional<LocalDateTime> at;           // --at "YYYY-MM-DD HH:MM:SS": instead of the clock
  const Country* country = nullptr;          // --country CODE: instead of the region's pack
  int children = 0;                          // --children N: children already born (0 to 20)
  std::vector<std::string> dueFrom;          // --due-from SPEC, once or twice
  std::string exportFile;                    // --export-ics FILE ("-": standard output)
  std::vector<std::string> windowArguments;  // what the window is started with
};

struct ParsedCommandLine {
  std::optional<CommandLine> line;
  std::string error;  // when `line` is empty: what was wrong, one line
};

// Reads the arguments after the program name. "--opt VALUE" and
// "--opt=VALUE" are the same.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "YYYY-MM-DD HH:MM:SS" (or with a T between), a moment that exists.
std::optional<LocalDateTime> ParseMoment(std::string_view text);

// The command-line modes add what they print to `out` and what they say
// about trouble to `err`; the caller writes both out. (No standard streams:
// `tovalin --status` runs every second and starts without them.)

// Runs --status: adds the line or the JSON object to `out` and returns the
// exit status: 0, 1 when no due date is saved, 2 for a bad --due or --born.
// The saved date of birth counts unless --born gives another. The line and
// the JSON's texts are written for `region`; the due date is read in the
// file's month/day/year form. The weeks count to the due date at `length`.
// The JSON's "next" is the next item of the care path of --country, else of
// `country`; null without either.
int RunStatus(const CommandLine& line, const std::filesystem::path& dataFolder, LocalDateTime now,
              std::string& out, std::string& err, const Region& region = {},
              PregnancyLength length = PregnancyLength::Weeks40, const Country* country = nullptr);

// Runs --care: the care path of --country, else of `country`, as lines or
// (--json) one JSON object, with the ticks of the data folder's file; the
// due date, the birth and the moment as for --status, and the same exit
// statuses. A ticks file that cannot be used is said on `err` and the list
// printed without ticks.
int RunCare(const CommandLine& line, const std::filesystem::path& dataFolder, LocalDateTime now,
            std::string& out, std::string& err, const Region& region, const Country& country);

// The due date the command works with: --due, or the saved one. Says on
// \`err\` what is wrong and sets \`exitStatus\` (1: none saved, 2: a bad --due).
std::optional<std::string> DueDateText(const CommandLine& line,
                                       const std::filesystem::path& dataFolder, std::string& err,
                                       int* exitStatus);

// Runs --due-from: prints the due date as MM/DD/YYYY; 2 for a bad value,
// also a date after `today`. Given the last period and a dating scan (weeks
// and days, or a crown-rump length; in either order), prints the date the
// redating rule keeps and, on a second line, which one and why; any other
// pair, or more than two, is refused with 2.
int RunDueFrom(const CommandLine& line, LocalDate today, std::string& out, std::string& err,
               PregnancyLength length = PregnancyLength::Weeks40);

// The pack --status and --due-from answer for: --country's, at its own
// length, else the one in use (see CountryInUse).
CountryChoice CommandCountry(const CommandLine& line, const std::filesystem::path& configHome);

std::string HelpText();

}  // namespace tovalin
