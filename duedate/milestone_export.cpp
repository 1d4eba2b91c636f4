// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "duedate/milestone_export.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "core/birth.hpp"
#include "core/calendar_export.hpp"
#include "core/calendar_id.hpp"
#include "core/care.hpp"
#include "core/command_line.hpp"
#include "core/due_date.hpp"
#include "core/due_date_file.hpp"
#include "core/folders.hpp"
#include "core/system_clock.hpp"
#include "core/translate.hpp"
#include "shell/week_texts.hpp"

namespace tovalin {

MilestoneExport ExportMilestones(LocalDate dueDate, const WeekTexts& texts,
                                 const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& file, const OutputWriting& how,
                                 const DateStyle& dates, PregnancyLength length, bool whatIf,
                                 const std::vector<CareItem>& care) {
  MilestoneExport result;
  if (std::string refusal = CalendarRefusal(dueDate, dates, length); !refusal.empty()) {
    result.status = 2;
    result.error = std::move(refusal);
    return result;
  }
  const CalendarIdChoice choice = ChooseCalendarId(dataFolder, dueDate, whatIf);
  const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::optional<std::string> calendar = MilestoneCalendar(
      dueDate, [&texts](int week) { return texts.text(week).toStdString(); }, choice.id, stamp,
      length, care);
  if (!calendar || !WriteOutput(file, *calendar, how, &result.error)) {
    result.status = 1;
    return result;
  }
  // Kept once the calendar that uses it is written.
  const std::string kept = KeepCalendarId(dataFolder, choice);
  result.note = choice.note;
  if (!kept.empty()) result.note += (result.note.empty() ? "" : "; ") + kept;
  return result;
}

int RunCalendarExport(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.line || parsed.line->mode != CommandLine::Mode::ExportCalendar) {
    std::fprintf(stderr, "tovalin: %s\n",
                 parsed.line ? "expected --export-ics FILE" : parsed.error.c_str());
    return 2;
  }
  int exitStatus = 0;
  std::string said;
  const auto text = DueDateText(*parsed.line, DataFolder(), said, &exitStatus);
  std::fputs(said.c_str(), stderr);
  if (!text) return exitStatus;
  const LocalDate due = DateOf(*ParseDueDate(*text));
  const std::string& file = parsed.line->exportFile;
  // A reader that goes away is a write error to report, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  OutputWriting how;
  how.waitingForReader = [&file] {
    const std::string line =
        Fill(Tr("%1 is a named pipe that nothing reads yet; waiting for a reader (Ctrl+C gives "
                "up)"),
             {file});
    std::fprintf(stderr, "tovalin: %s\n", line.c_str());
  };
  const WeekTexts texts;
  // The care path: the saved birth counts when it fits the due date today.
  const CountryChoice choice = CommandCountry(*parsed.line, ConfigHome());
  BirthMoment birth = ReadBirthFile(DataFolder() / kBirthFileName);
  if (birth && CheckBirth(ParseDueDate(*text), *birth, SystemNow(), choice.length)) birth.reset();
  std::optional<LocalDate> born;
  if (birth) born = DateOf(*birth);
  const MilestoneExport done = ExportMilestones(
      due, texts, DataFolder(), file, how, SessionRegion().dates, choice.length,
      parsed.line->due.has_value(), CarePath(*choice.country, due, born, parsed.line->children));
  if (done.status == 2) {
    std::fprintf(stderr, "tovalin: --export-ics: %s\n", done.error.c_str());
  } else if (done.status != 0) {
    const std::string line =
        Fill(Tr("the calendar could not be written to %1: %2"), {file, done.error});
    std::fprintf(stderr, "tovalin: %s\n", line.c_str());
  } else if (!done.note.empty()) {
    std::fprintf(stderr, "tovalin: %s\n", done.note.c_str());
  }
  return done.status;
}

}  // namespace tovalin
