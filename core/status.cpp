// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/status.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/concat.hpp"
#include "core/due_date.hpp"
#include "core/due_date_calculator.hpp"
#include "core/number_format.hpp"
#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

constexpr const char* kDot = " \xC2\xB7 ";  // " · "

std::string Escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string Units(const UnitValues& values, bool computed) {
  static constexpr const char* kNames[] = {"days",  "weeks",   "months",
                                           "hours", "minutes", "seconds"};
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += Concat("\"", kNames[i], "\": ");
    out += computed && values[i] ? std::to_string(*values[i]) : "null";
  }
  out += '}';
  return out;
}

}  // namespace

std::optional<Status> ComputeStatus(std::string_view dueDateText, LocalDateTime now,
                                    PregnancyLength length) {
  const auto due = ParseDueDate(dueDateText);
  if (!due) return std::nullopt;
  return TakeSnapshot(due, now, length);
}

namespace {

std::string DaysToGo(std::int64_t n) {
  return Fill(TrN("%1 day to go", "%1 days to go", n), {std::to_string(n)});
}

std::string DaysPast(std::int64_t n) {
  return Fill(TrN("%1 day past the due date", "%1 days past the due date", n), {std::to_string(n)});
}

}  // namespace

std::string StatusLine(const Status& s) {
  const std::int64_t left = *s.daysLeft;
  // TRANSLATORS: the short gestational age in the status line, weeks and days.
  const std::string age =
      s.age ? Fill(Tr("%1w %2d"), {std::to_string(s.age->weeks), std::to_string(s.age->days)}) : "";
  switch (*s.phase) {
    case Phase::Upcoming: {
      const std::int64_t toStart =
          (DateOf(PregnancyStartDate(*s.due, s.length)) - DateOf(s.now)).count();
      return Concat(
          Fill(TrN("starts in %1 day", "starts in %1 days", toStart), {std::to_string(toStart)}),
          kDot, DaysToGo(left));
    }
    case Phase::Pregnant: {
      std::string line = Concat(age, kDot, DaysToGo(left));
      if (const auto p = s.percentage()) {
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.1f %%", *p);
        line += Concat(kDot, percent);
      }
      return line;
    }
    case Phase::Due:
      if (left == 0) return Concat(age, kDot, Tr("due today"));
      return Concat(age, kDot, DaysPast(-left));
  }
  return {};
}

std::string StatusTooltip(const Status& s) {
  std::string tip;
  if (s.age) {
    tip = Fill(Tr("Week %1"), {std::to_string(s.week.value_or(0))});
    tip += Concat("\n", WeeksAndDays(*s.age));
    std::string trimester = TrimesterWord(*s.trimester);
    trimester[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(trimester[0])));
    tip += Concat("\n", trimester);
  } else {
    tip = Fill(Tr("The pregnancy begins %1"),
               {UsDateText(DateOf(PregnancyStartDate(*s.due, s.length)))});
  }
  const std::int64_t left = *s.daysLeft;
  tip += Concat("\n", left >= 0 ? DaysToGo(left) : DaysPast(-left));
  tip += Concat("\n", Fill(Tr("Due %1"), {UsDateText(DateOf(*s.due))}));
  return tip;
}

std::string DaysAndWeek(const Snapshot& s) {
  if (!s.daysLeft || !s.week) return {};
  const std::int64_t left = *s.daysLeft;
  std::string days = left > 0 ? DaysToGo(left) : left == 0 ? Tr("due today") : DaysPast(-left);
  if (left < 0) return days;
  return Concat(days, kDot, Fill(Tr("Week %1"), {std::to_string(*s.week)}));
}

int StatusPercentage(const Status& s) {
  const auto progress = s.percentage();
  if (!progress) return s.phase == Phase::Upcoming ? 0 : 100;
  const double p = std::floor(*progress);
  return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

std::string StatusJson(const Status& s) {
  static constexpr const char* kPhases[] = {"upcoming", "pregnant", "due"};
  std::string json = "{";
  json += Concat("\"due\": ", Escaped(IsoDateTime(*s.due)));
  json += Concat(", \"now\": ", Escaped(IsoDateTime(s.now)));
  json += Concat(", \"left\": ", Units(s.tick.left, true));
  json += Concat(", \"passed\": ", Units(s.tick.passed, s.tick.passedComputed));
  if (const auto p = s.percentage()) {
    char number[32];
    std::snprintf(number, sizeof number, "%.6f", *p);
    json += Concat(", \"progress\": ", number);
  } else {
    json += ", \"progress\": null";
  }
  json += Concat(", \"week\": ", std::to_string(s.week.value_or(0)));
  if (s.age) {
    json += Concat(", \"gestational_age\": {\"weeks\": ", std::to_string(s.age->weeks),
                   ", \"days\": ", std::to_string(s.age->days), "}");
    json += Concat(", \"trimester\": ", std::to_string(*s.trimester));
  } else {
    json += ", \"gestational_age\": null, \"trimester\": null";
  }
  json += Concat(", \"class\": ", Escaped(kPhases[static_cast<int>(*s.phase)]));
  json += Concat(", \"text\": ", Escaped(StatusLine(s)));
  json += Concat(", \"tooltip\": ", Escaped(StatusTooltip(s)));
  json += Concat(", \"percentage\": ", std::to_string(StatusPercentage(s)));
  json += Concat(", \"due_week\": ", std::to_string(DueWeek(s.length)));
  json += '}';
  return json;
}

}  // namespace tovalin
