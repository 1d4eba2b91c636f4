// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// `tovalin`: answers the command-line modes itself, in plain C++ without
// loading Qt, so that a panel can ask for the status every second; for the
// window it starts the window program in its place.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/care.hpp"
#include "core/command_line.hpp"
#include "core/concat.hpp"
#include "core/countries/country.hpp"
#include "core/folders.hpp"
#include "core/locale_text.hpp"
#include "core/pregnancy_length.hpp"
#include "core/region.hpp"
#include "core/system_clock.hpp"
#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace {

namespace fs = std::filesystem;

// The window program: beside this one in a build folder, in the libexec
// folder once installed.
fs::path WindowProgram() {
  const fs::path dir = tovalin::ProgramFolder();
  for (const fs::path& candidate :
       {dir / "tovalin-window", dir / TOVALIN_LIBEXEC_FROM_BIN / "tovalin-window"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return dir / TOVALIN_LIBEXEC_FROM_BIN / "tovalin-window";
}

// Prints what a mode produced; a standard output that cannot take it (a
// full disk, a closed pipe) is said and ends with 1.
// Both in the locale's character set.
int Finish(int exitStatus, const std::string& out, const std::string& err, bool json = false) {
  if (!err.empty()) (void)tovalin::WriteAll(STDERR_FILENO, tovalin::ForLocale(err));
  if (!tovalin::WriteAll(STDOUT_FILENO, tovalin::ForLocale(out, json))) {
    const int error = errno;
    std::string why = "tovalin: ";
    why += tovalin::Tr("cannot write to standard output");
    why += ": ";
    why += std::strerror(error);
    why += '\n';
    (void)tovalin::WriteAll(STDERR_FILENO, tovalin::ForLocale(why));
    return 1;
  }
  return exitStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Numbers in the JSON and the saved dates keep their C form.
  tovalin::UseSessionLanguage();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const tovalin::ParsedCommandLine parsed = tovalin::ParseCommandLine(arguments);
  if (!parsed.line) {
    const std::string said =
        tovalin::Concat("tovalin: ", parsed.error, "\n",
                        tovalin::Tr("Try 'tovalin --help' for the options."), "\n");
    (void)tovalin::WriteAll(STDERR_FILENO, tovalin::ForLocale(said));
    return 2;
  }
  const tovalin::CommandLine& line = *parsed.line;
  std::string out, err;
  switch (line.mode) {
    case tovalin::CommandLine::Mode::Help:
      return Finish(0, tovalin::HelpText(), err);
    case tovalin::CommandLine::Mode::Version:
      return Finish(0, std::string("tovalin ") + TOVALIN_VERSION + "\n", err);
    case tovalin::CommandLine::Mode::Status: {
      const tovalin::CountryChoice choice = tovalin::CommandCountry(line, tovalin::ConfigHome());
      const int status =
          tovalin::RunStatus(line, tovalin::DataFolder(), tovalin::SystemNow(), out, err,
                             tovalin::SessionRegion(), choice.length, choice.country);
      return Finish(status, out, err, line.json);
    }
    case tovalin::CommandLine::Mode::Care: {
      const int status = tovalin::RunCare(
          line, tovalin::DataFolder(), tovalin::SystemNow(), out, err, tovalin::SessionRegion(),
          *tovalin::CommandCountry(line, tovalin::ConfigHome()).country);
      return Finish(status, out, err, line.json);
    }
    case tovalin::CommandLine::Mode::DueFrom: {
      const int status =
          tovalin::RunDueFrom(line, tovalin::DateOf(tovalin::SystemNow()), out, err,
                              tovalin::CommandCountry(line, tovalin::ConfigHome()).length);
      return Finish(status, out, err);
    }
    case tovalin::CommandLine::Mode::ExportCalendar:
    case tovalin::CommandLine::Mode::Window:
      break;
  }
  // The window program also writes the calendar: it holds the weekly texts.
  std::vector<std::string> forward = line.windowArguments;
  if (line.mode == tovalin::CommandLine::Mode::ExportCalendar) {
    forward = {"--export-ics", line.exportFile};
    if (line.due) forward.insert(forward.end(), {"--due", *line.due});
    if (line.country) forward.insert(forward.end(), {"--country", std::string(line.country->code)});
    if (line.children != 0)
      forward.insert(forward.end(), {"--children", std::to_string(line.children)});
  }
  const fs::path window = WindowProgram();
  std::vector<char*> args{argv[0]};
  for (std::string& a : forward) args.push_back(a.data());
  args.push_back(nullptr);
  ::execv(window.c_str(), args.data());
  const int error = errno;
  const std::string said = tovalin::Fill(tovalin::Tr("cannot start the window program %1: %2"),
                                         {window.string(), std::strerror(error)});
  (void)tovalin::WriteAll(STDERR_FILENO, tovalin::ForLocale("tovalin: " + said + "\n"));
  return 1;
}
