// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/calendar_id.hpp"

#include <sys/random.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

#include "core/concat.hpp"
#include "core/date_format.hpp"
#include "core/folders.hpp"
#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

// "YYYYMMDD", a date that exists.
std::optional<LocalDate> CompactDateValue(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  const std::chrono::year_month_day ymd{
      std::chrono::year{value / 10000},
      std::chrono::month{static_cast<unsigned>(value / 100 % 100)},
      std::chrono::day{static_cast<unsigned>(value % 100)}};
  if (!ymd.ok() || int(ymd.year()) < kFirstYear || int(ymd.year()) > kLastYear) {
    return std::nullopt;
  }
  return LocalDate{ymd};
}

bool IsHexId(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The largest file that can hold an id: anything bigger is not ours.
constexpr std::size_t kCalendarIdFileCap = 1024;

constexpr char kTwice[] =
    N_("a calendar that holds an earlier export will show its milestones twice after this one "
       "is imported");

}  // namespace

CalendarId NextCalendarId(const std::optional<CalendarId>& stored, LocalDate due,
                          const std::function<std::string()>& freshId) {
  // A revision number that cannot be raised any more renews the id too.
  if (!stored || due - stored->madeFor > kCalendarIdReach ||
      stored->madeFor - due > kCalendarIdReach ||
      (due != stored->lastDue && stored->sequence == std::numeric_limits<int>::max())) {
    return CalendarId{freshId(), due, due, 0};
  }
  CalendarId next = *stored;
  if (due != stored->lastDue) {
    next.lastDue = due;
    ++next.sequence;
  }
  return next;
}

std::string FreshCalendarId() {
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof bytes) {
    // No getrandom (a very old kernel): the library's source instead.
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

CalendarId WhatIfCalendarId(LocalDate due) {
  // Two 64-bit FNV-1a hashes of the date, each seeded apart: stable across
  // runs and machines, and unlike any random id in practice.
  const std::string key = Concat("tovalin what-if ", CompactDate(due));
  std::string id;
  for (const std::uint64_t seed : {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL}) {
    std::uint64_t hash = seed;
    for (const char c : key) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(hash >> shift) & 15];
  }
  return CalendarId{id, due, due, 0};
}

std::string FormatCalendarId(const CalendarId& id) {
  return Concat("id=", id.id, "\nmade-for=", CompactDate(id.madeFor),
                "\ndue=", CompactDate(id.lastDue), "\nsequence=", std::to_string(id.sequence),
                "\n");
}

std::optional<CalendarId> ParseCalendarId(std::string_view text) {
  CalendarId id;
  bool hasId = false, hasMadeFor = false, hasDue = false, hasSequence = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "id" && !hasId && IsHexId(value)) {
      id.id = value;
      hasId = true;
    } else if (key == "made-for" && !hasMadeFor && CompactDateValue(value)) {
      id.madeFor = *CompactDateValue(value);
      hasMadeFor = true;
    } else if (key == "due" && !hasDue && CompactDateValue(value)) {
      id.lastDue = *CompactDateValue(value);
      hasDue = true;
    } else if (key == "sequence" && !hasSequence) {
      const auto [stop, ec] =
          std::from_chars(value.data(), value.data() + value.size(), id.sequence);
      if (ec != std::errc{} || stop != value.data() + value.size() || id.sequence < 0 ||
          value.empty() || value.front() == '-' || value.front() == '+') {
        return std::nullopt;
      }
      hasSequence = true;
    } else {
      return std::nullopt;
    }
  }
  if (!hasId || !hasMadeFor || !hasDue || !hasSequence) return std::nullopt;
  return id;
}

CalendarIdChoice ChooseCalendarId(const std::filesystem::path& dataFolder, LocalDate due,
                                  bool whatIf) {
  const std::filesystem::path file = dataFolder / kCalendarIdFileName;
  CalendarIdChoice choice;
  if (whatIf) {
    // Another date than the saved one changes nothing saved, and never
    // touches the saved pregnancy's events: its ids come from the date
    // alone, so importing it can only add events of its own.
    choice.id = WhatIfCalendarId(due);
    return choice;
  }
  const FileRead read = ReadSmallFile(file, kCalendarIdFileCap);
  std::optional<CalendarId> stored;
  // Only a missing file or one of ours that is damaged is (re)written:
  // what cannot be read is left as it is.
  bool mayWrite = true;
  if (read.status == FileRead::Status::Read) {
    stored = ParseCalendarId(read.bytes);
    if (!stored) {
      choice.note = Fill(Tr("the calendar id in %1 is damaged, so this export has a new one: %2"),
                         {file.string(), Tr(kTwice)});
    }
  } else if (read.status != FileRead::Status::Missing) {
    mayWrite = false;
    choice.note = Fill(Tr("cannot read the calendar id in %1 (%2), so this export has a new one "
                          "and the file is left as it is: %3"),
                       {file.string(), read.reason, Tr(kTwice)});
  }
  choice.id = NextCalendarId(stored, due, FreshCalendarId);
  choice.keep = mayWrite && (!stored || choice.id != *stored);
  return choice;
}

std::string KeepCalendarId(const std::filesystem::path& dataFolder,
                           const CalendarIdChoice& choice) {
  if (!choice.keep) return {};
  const std::filesystem::path file = dataFolder / kCalendarIdFileName;
  std::string error;
  if (WriteFileAtomically(file, FormatCalendarId(choice.id), &error)) return {};
  return Fill(Tr("the calendar id could not be kept in %1 (%2): importing a later export will "
                 "add the milestones again instead of updating them"),
              {file.string(), error});
}

}  // namespace tovalin
