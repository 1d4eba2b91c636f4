// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/command_line.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/care.hpp"
#include "core/care_done.hpp"
#include "core/care_list.hpp"
#include "core/concat.hpp"
#include "core/countries/country.hpp"
#include "core/due_date.hpp"
#include "core/due_date_calculator.hpp"
#include "core/due_date_file.hpp"
#include "core/folders.hpp"
#include "core/status.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

std::optional<int> Digits(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "de, es, fr, ...": every pack's code.
std::string CountryCodes() {
  std::string codes;
  for (const Country* country : Countries()) {
    if (!codes.empty()) codes += ", ";
    codes += country->code;
  }
  return codes;
}

}  // namespace

std::optional<LocalDateTime> ParseMoment(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS, 19 characters, fixed places.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
      (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const int year = *Digits(text.substr(0, 4));
  const int month = *Digits(text.substr(5, 2));
  const int day = *Digits(text.substr(8, 2));
  const int hour = *Digits(text.substr(11, 2));
  const int minute = *Digits(text.substr(14, 2));
  const int second = *Digits(text.substr(17, 2));
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  if (year < kFirstYear || year > kLastYear || !ymd.ok() || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  return MakeLocal(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute,
                   second);
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool help = false, version = false;
  std::vector<CommandLine::Mode> modes;  // the modes asked for, in order
  std::vector<std::string> givenWith;    // options that need a mode
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool takesValue = name == "--due" || name == "--born" || name == "--at" ||
                            name == "--due-from" || name == "--export-ics" || name == "--country" ||
                            name == "--children";
    if (!takesValue && value) return {std::nullopt, Fill(Tr("option %1 takes no value"), {name})};
    if (takesValue && !value) {
      if (i + 1 >= arguments.size())
        return {std::nullopt, Fill(Tr("option %1 needs a value"), {name})};
      value = arguments[++i];
    }
    if (name == "--status") {
      modes.push_back(CommandLine::Mode::Status);
    } else if (name == "--care") {
      modes.push_back(CommandLine::Mode::Care);
    } else if (name == "--country") {
      line.country = FindCountry(*value);
      if (line.country == nullptr) {
        return {std::nullopt,
                Fill(Tr("--country: \"%1\" is no country Tovalin knows; give one of %2"),
                     {*value, CountryCodes()})};
      }
    } else if (name == "--children") {
      const std::optional<int> n = Digits(*value);
      if (!n || *n < 0 || *n > 20 || value->empty()) {
        return {std::nullopt,
                Fill(Tr("--children: \"%1\" is not a number of children from 0 to 20"), {*value})};
      }
      line.children = *n;
      givenWith.push_back(name);
    } else if (name == "--due-from") {
      // Twice for the period and a scan together: still one mode.
      if (line.dueFrom.empty()) modes.push_back(CommandLine::Mode::DueFrom);
      line.dueFrom.push_back(*value);
    } else if (name == "--export-ics") {
      modes.push_back(CommandLine::Mode::ExportCalendar);
      line.exportFile = *value;
    } else if (name == "--json") {
      line.json = true;
      givenWith.push_back(name);
    } else if (name == "--due") {
      line.due = *value;
      givenWith.push_back(name);
    } else if (name == "--born") {
      line.born = *value;
      givenWith.push_back(name);
    } else if (name == "--at") {
      line.at = ParseMoment(*value);
      if (!line.at) {
        return {std::nullopt,
                Fill(Tr("--at: \"%1\" is not a moment; write it as \"YYYY-MM-DD HH:MM:SS\""),
                     {*value})};
      }
      givenWith.push_back(name);
    } else if (name == "--minimized") {
      line.windowArguments.push_back(name);
    } else if (name == "--help" || name == "-h") {
      help = true;
    } else if (name == "--version" || name == "-v") {
      version = true;
    } else if (name.starts_with("-")) {
      return {std::nullopt, Fill(Tr("unknown option %1"), {name})};
    } else {
      return {std::nullopt, Fill(Tr("unexpected argument \"%1\""), {name})};
    }
  }
  if (help || version) {
    line.mode = help ? CommandLine::Mode::Help : CommandLine::Mode::Version;
    return {line, {}};
  }
  if (modes.size() > 1) {
    return {std::nullopt, Tr("--status, --care, --due-from and --export-ics are one at a time")};
  }
  line.mode = modes.empty() ? CommandLine::Mode::Window : modes.front();
  // Which options go with which mode.
  for (const std::string& option : givenWith) {
    const bool fits = line.mode == CommandLine::Mode::Status ||
                      line.mode == CommandLine::Mode::Care ||
                      (line.mode == CommandLine::Mode::ExportCalendar &&
                       (option == "--due" || option == "--country" || option == "--children"));
    if (!fits) {
      return {std::nullopt,
              option == "--due"
                  ? std::string(Tr("option --due goes with --status, --care or --export-ics"))
                  : Fill(Tr("option %1 goes with --status or --care"), {option})};
    }
  }
  if (line.country && line.mode != CommandLine::Mode::Status &&
      line.mode != CommandLine::Mode::Care && line.mode != CommandLine::Mode::DueFrom &&
      line.mode != CommandLine::Mode::ExportCalendar) {
    return {std::nullopt,
            Tr("option --country goes with --status, --care, --due-from or --export-ics")};
  }
  if (line.mode != CommandLine::Mode::Window && !line.windowArguments.empty()) {
    return {std::nullopt, Fill(Tr("option %1 is for the window"), {line.windowArguments.front()})};
  }
  return {line, {}};
}

std::optional<std::string> DueDateText(const CommandLine& line,
                                       const std::filesystem::path& dataFolder, std::string& err,
                                       int* exitStatus) {
  const auto say = [&err](std::string_view what) {
    err += "tovalin: ";
    err += what;
    err += '\n';
  };
  if (line.due) {
    if (!ParseDueDate(*line.due)) {
      say(Fill(Tr("--due: \"%1\" is not a date; write it as MM/DD/YYYY, "
                  "optionally with a time of day"),
               {*line.due}));
      *exitStatus = 2;
      return std::nullopt;
    }
    return line.due;
  }
  *exitStatus = 1;
  const std::filesystem::path file = dataFolder / kDueDateFileName;
  const SavedDueDate read = ReadDueDateFile(file);
  if (read.status == FileRead::Status::Missing) {
    say(Tr("no due date is saved yet; type it in Tovalin's window, or give --due MM/DD/YYYY"));
    return std::nullopt;
  }
  if (read.status != FileRead::Status::Read) {
    say(Fill(Tr("cannot read the saved due date from %1: %2"), {file.string(), read.reason}));
    return std::nullopt;
  }
  std::string text = *read.text;
  if (!ParseDueDate(text)) {
    say(
        Tr("no due date is saved: the text in Tovalin's window is not a date; correct it "
           "there, or give --due MM/DD/YYYY"));
    return std::nullopt;
  }
  *exitStatus = 0;
  return text;
}

namespace {

// The birth the command works with: --born, or the saved one when it fits
// the due date and the moment. Returns 2 after saying why for a bad --born.
std::optional<int> BirthFor(const CommandLine& line, const std::filesystem::path& dataFolder,
                            const std::string& dueText, LocalDateTime at, PregnancyLength length,
                            std::string& err, BirthMoment* birth) {
  if (line.born) {
    *birth = ParseDueDate(*line.born);
    const auto refusal = *birth ? CheckBirth(ParseDueDate(dueText), **birth, at, length)
                                : std::optional<BirthRefusal>();
    if (!*birth || refusal) {
      err += "tovalin: ";
      err += *birth ? Concat("--born: ", BirthRefusalText(*refusal))
                    : Fill(Tr("--born: \"%1\" is not a date; write it as MM/DD/YYYY, "
                              "optionally with a time of day"),
                           {*line.born});
      err += '\n';
      return 2;
    }
    return std::nullopt;
  }
  // A saved birth that does not fit this due date and moment is left out;
  // one that cannot be read is said, as a saved due date would be, rather
  // than counted as no birth at all.
  const std::filesystem::path file = dataFolder / kBirthFileName;
  const SavedBirth saved = ReadSavedBirth(file);
  if (!saved.problem.empty()) {
    err += "tovalin: ";
    err += Fill(Tr("cannot read the saved date of birth from %1: %2; correct it in Tovalin's "
                   "window, or give --born MM/DD/YYYY"),
                {file.string(), saved.problem});
    err += '\n';
    return 1;
  }
  *birth = saved.moment;
  if (*birth && CheckBirth(ParseDueDate(dueText), **birth, at, length)) birth->reset();
  return std::nullopt;
}

std::optional<LocalDate> BirthDate(const BirthMoment& birth) {
  if (!birth) return std::nullopt;
  return DateOf(*birth);
}

}  // namespace

int RunStatus(const CommandLine& line, const std::filesystem::path& dataFolder, LocalDateTime now,
              std::string& out, std::string& err, const Region& region, PregnancyLength length,
              const Country* country) {
  int exitStatus = 0;
  const auto text = DueDateText(line, dataFolder, err, &exitStatus);
  if (!text) return exitStatus;
  const LocalDateTime at = line.at.value_or(now);
  BirthMoment birth;
  if (const auto bad = BirthFor(line, dataFolder, *text, at, length, err, &birth)) return *bad;
  const auto status = ComputeStatus(*text, at, birth, length);
  if (!line.json) {
    out += StatusLine(*status, region) + "\n";
    return 0;
  }
  // Only the JSON names the next item of the care path: a few dozen dates.
  if (line.country) country = line.country;
  std::optional<CareItem> next;
  if (country) {
    const std::vector<CareItem> items =
        CarePath(*country, DateOf(*status->due), BirthDate(birth), line.children);
    if (const auto i = NextCareItem(items, DateOf(at))) next = items[*i];
  }
  out += StatusJson(*status, region, next ? &*next : nullptr) + "\n";
  return 0;
}

int RunCare(const CommandLine& line, const std::filesystem::path& dataFolder, LocalDateTime now,
            std::string& out, std::string& err, const Region& region, const Country& country) {
  int exitStatus = 0;
  const auto text = DueDateText(line, dataFolder, err, &exitStatus);
  if (!text) return exitStatus;
  const LocalDateTime at = line.at.value_or(now);
  BirthMoment birth;
  const Country& pack = line.country ? *line.country : country;
  if (const auto bad = BirthFor(line, dataFolder, *text, at, pack.length, err, &birth)) return *bad;
  const std::vector<CareItem> items =
      CarePath(pack, DateOf(*ParseDueDate(*text)), BirthDate(birth), line.children);
  const CareDone done = ReadCareDone(dataFolder);
  if (!done.problem.empty()) err += Concat("tovalin: ", done.problem, "\n");
  out += line.json ? CareListJson(pack.code, items, DateOf(at), done.ids) + "\n"
                   : CareListText(items, DateOf(at), done.ids, region);
  return 0;
}

int RunDueFrom(const CommandLine& line, LocalDate today, std::string& out, std::string& err,
               PregnancyLength length) {
  const auto refuse = [&err](std::string_view why) {
    err += "tovalin: --due-from: ";
    err += why;
    err += "\n";
    return 2;
  };
  if (line.dueFrom.empty() || line.dueFrom.size() > 2) {
    return refuse(
        Tr("give one method, or the period and a scan together (lmp= and scan= or crl=)"));
  }
  std::vector<DatingInput> inputs;
  for (const std::string& spec : line.dueFrom) {
    std::string error;
    const auto input = ParseDatingSpec(spec, &error);
    if (!input) return refuse(error);
    // As in the window: a period, conception, transfer or scan is a date that
    // has passed.
    if (input->date > today) {
      return refuse(Fill(Tr("%1 is in the future; the date of a period, conception, transfer "
                            "or scan must have passed"),
                         {UsDateText(input->date)}));
    }
    inputs.push_back(*input);
  }
  if (inputs.size() == 1) {
    const DueDateResult result = CalculateDueDate(inputs.front(), length);
    if (!result.due) return refuse(result.refusal);
    out += UsDateText(*result.due) + "\n";
    return 0;
  }
  const auto isPeriod = [](const DatingInput& in) { return in.method == DatingMethod::LastPeriod; };
  const auto isScan = [](const DatingInput& in) {
    return in.method == DatingMethod::Scan || in.method == DatingMethod::CrownRump;
  };
  if (inputs[0].method == inputs[1].method) {
    return refuse(Tr("the same method is given twice; give it once, or the period and a scan"));
  }
  if (isScan(inputs[0]) && isPeriod(inputs[1])) std::swap(inputs[0], inputs[1]);
  if (!isPeriod(inputs[0]) || !isScan(inputs[1])) {
    return refuse(
        Tr("two methods go together only as the last period and a dating scan "
           "(lmp= and scan= or crl=)"));
  }
  const DueDateChoiceResult result = ChooseDueDate(inputs[0], inputs[1], length);
  if (!result.choice) return refuse(result.refusal);
  out += UsDateText(result.choice->due()) + "\n" + ChoiceReason(*result.choice) + "\n";
  return 0;
}

CountryChoice CommandCountry(const CommandLine& line, const std::filesystem::path& configHome) {
  if (line.country) return {line.country, line.country->length};
  return CountryInUse(configHome);
}

std::string HelpText() {
  // TRANSLATORS: keep the options and the words in capitals (TEXT, MOMENT,
  // SPEC, FILE, YYYY-MM-DD ...) as they are; lines up to 80 columns.
  return Tr(R"(Usage: tovalin [OPTION]...
Count down to a baby's due date. Without options, opens Tovalin's window.

  --status         print one line for a panel or terminal, e.g.
                   "24w 6d · 106 days to go · 62.3 %", and exit
  --json           with --status or --care: print one JSON object instead (for waybar)
  --care           print the care path of the country: the scans, tests,
                   vaccines, appointments, leave dates and the baby's
                   check-ups, one line each with its window, marked done,
                   now or next; with --json one JSON object, and exit
  --due TEXT       with --status, --care or --export-ics: use this due date (as typed in the window,
                   e.g. 06/15/2025) instead of the saved one
  --born TEXT      with --status or --care: the baby was born on this date (as typed in
                   the window, e.g. 03/01/2025 or "03/01/2025 14:30"): print
                   the baby's age, e.g. "5w 2d old · born at 38w 0d", instead
                   of the saved date of birth
  --at MOMENT      with --status or --care: use this local moment, "YYYY-MM-DD HH:MM:SS",
                   instead of the clock
  --country CODE   with --status or --care: the care path of this country (us,
                   gb, de, fr, es, or generic) instead of the region's
  --children N     with --status or --care: the children already born (0 to
                   20), which France's maternity leave counts
  --due-from SPEC  work out the due date and print it as MM/DD/YYYY; SPEC is
                   lmp=YYYY-MM-DD[,cycle=N]  first day of the last period
                                              (cycle 21 to 45 days, 28 if not given)
                   conception=YYYY-MM-DD     conception date
                   ivf3=YYYY-MM-DD           transfer of a day-3 embryo
                   ivf5=YYYY-MM-DD           transfer of a day-5 embryo
                   scan=YYYY-MM-DD,WwDd      a dating scan's date and result,
                                              e.g. scan=2024-12-01,12w3d
                   crl=YYYY-MM-DD,MM         a scan's date and the crown-rump
                                              length in mm (10 to 84), dated by
                                              Robinson and Fleming's formula
                   No date may lie in the future. Given twice, as lmp= and
                   scan= (or crl=), prints the date obstetric practice keeps
                   (ACOG Committee Opinion 700): the scan's when the two
                   differ by more than 5 to 21 days (the later the scan, the
                   more), else the period's; a second line says which one
                   and why
  --export-ics FILE  write the milestones (the weeks, trimesters, full term,
                   the due date) as an iCalendar file; "-" for standard output;
                   a pipe or a device is written into, a file replaced keeping
                   its permissions; with --due TEXT for another due date. The
                   events keep their identity while the due date moves by up
                   to eight weeks, so that importing again updates them
  --minimized      start the window out of the way: in the system tray when
                   "Show in System Tray" is on, else minimised
  -h, --help       show this help and exit
  -v, --version    show the version and exit

Exit status: 0 on success, 1 when no due date is saved, the calendar cannot
be written (or the window could not start), 2 for a wrong option or value
(also a due date a calendar cannot hold).
The due date is kept in $XDG_DATA_HOME/tovalin/tvl.bbd (~/.local/share/...),
the date of birth, once recorded, in tvlb.bbd, the calendar's identity in
calendar-id and the care path's ticks in care-done beside it.
)") +
         // TRANSLATORS: keep "country=CODE", --country CODE and the options as
         // they are; %1 is the list of the codes ("de, es, fr, ...").
         Fill(Tr(R"(
The due date falls 40 or 41 weeks after the first day of the last period, as
the country counts it: the country of the region (LC_TIME or LANG), or the
one saved as "country=CODE" in $XDG_CONFIG_HOME/tovalin/tovalin.conf. The
window's right-click menu changes the weeks, and --status and --due-from
follow. With --status or --due-from, --country CODE answers for another
country, at its own weeks; CODE is one of
%1.
)"),
              {CountryCodes()});
}

}  // namespace tovalin
