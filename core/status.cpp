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

}  // namespace

std::string JsonString(std::string_view text) {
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

namespace {

std::string Escaped(std::string_view text) { return JsonString(text); }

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
                                    const BirthMoment& birth, PregnancyLength length) {
  const auto due = ParseDueDate(dueDateText);
  if (!due) return std::nullopt;
  return TakeSnapshot(due, now, birth, length);
}

namespace {

std::string DaysToGo(std::int64_t n) {
  return Fill(TrN("%1 day to go", "%1 days to go", n), {std::to_string(n)});
}

std::string DaysPast(std::int64_t n) {
  return Fill(TrN("%1 day past the due date", "%1 days past the due date", n), {std::to_string(n)});
}

// "5w 2d old · born at 38w 0d".
std::string BabyLine(const Status& s) {
  const std::string bornAt =
      Fill(Tr("%1w %2d"), {std::to_string(s.bornAt->weeks), std::to_string(s.bornAt->days)});
  std::string line = ShortAge(s.babyAge[0].value_or(0));
  // TRANSLATORS: the gestational age at birth in the status line: "born at 38w 0d".
  line += Concat(kDot, Fill(Tr("born at %1"), {bornAt}));
  if (const auto corrected = s.correctedGestation()) {
    line += Concat(kDot, CorrectedGestation(*corrected));
  }
  return line;
}

}  // namespace

std::string StatusLine(const Status& s, const Region& region) {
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
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", *p);
        std::string percent = number;
        if (const auto point = percent.find('.'); point != std::string::npos) {
          percent.replace(point, 1, region.numbers.decimal);
        }
        line += Concat(kDot, percent, " %");
      }
      return line;
    }
    case Phase::Due:
      if (left == 0) return Concat(age, kDot, Tr("due today"));
      return Concat(age, kDot, DaysPast(-left));
    case Phase::Born:
      return BabyLine(s);
  }
  return {};
}

namespace {

std::string CorrectedAgeWords(const Status& s, std::int32_t days) {
  if (const auto corrected = s.correctedGestation()) return CorrectedGestation(*corrected);
  if (days < 0) {
    return Fill(TrN("Corrected age: %1 day before the due date",
                    "Corrected age: %1 days before the due date", -days),
                {std::to_string(-days)});
  }
  // TRANSLATORS: %1 is an age such as "3 weeks and 1 day old".
  return Fill(Tr("Corrected age: %1"), {AgeWords(days)});
}

std::string BabyTooltip(const Status& s, const Region& region) {
  std::string tip = BornLine(*s.born, *s.bornAt, region.dates);
  tip += Concat("\n", AgeWords(s.babyAge[0].value_or(0)));
  if (const auto corrected = s.correctedAge()) {
    tip += Concat("\n", CorrectedAgeWords(s, (*corrected)[0].value_or(0)));
  }
  tip += Concat("\n", Fill(Tr("Due %1"), {ShortDate(DateOf(*s.due), region.dates)}));
  return tip;
}

}  // namespace

std::string StatusTooltip(const Status& s, const Region& region) {
  if (s.phase == Phase::Born) return BabyTooltip(s, region);
  std::string tip;
  if (s.age) {
    tip = Fill(Tr("Week %1"), {std::to_string(s.week.value_or(0))});
    tip += Concat("\n", WeeksAndDays(*s.age));
    std::string trimester = TrimesterWord(*s.trimester);
    trimester[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(trimester[0])));
    tip += Concat("\n", trimester);
  } else {
    tip = Fill(Tr("The pregnancy begins %1"),
               {ShortDate(DateOf(PregnancyStartDate(*s.due, s.length)), region.dates)});
  }
  const std::int64_t left = *s.daysLeft;
  tip += Concat("\n", left >= 0 ? DaysToGo(left) : DaysPast(-left));
  tip += Concat("\n", Fill(Tr("Due %1"), {ShortDate(DateOf(*s.due), region.dates)}));
  return tip;
}

std::string DaysAndWeek(const Snapshot& s) {
  if (s.phase == Phase::Born) return AgeWords(s.babyAge[0].value_or(0));
  if (!s.daysLeft || !s.week) return {};
  const std::int64_t left = *s.daysLeft;
  std::string days = left > 0 ? DaysToGo(left) : left == 0 ? Tr("due today") : DaysPast(-left);
  if (left < 0) return days;
  return Concat(days, kDot, Fill(Tr("Week %1"), {std::to_string(*s.week)}));
}

int StatusPercentage(const Status& s) {
  const auto progress = s.percentage();
  if (s.phase == Phase::Born) return 100;
  if (!progress) return s.phase == Phase::Upcoming ? 0 : 100;
  const double p = std::floor(*progress);
  return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

std::string StatusJson(const Status& s, const Region& region, const CareItem* next) {
  static constexpr const char* kPhases[] = {"upcoming", "pregnant", "due", "born"};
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
  // After the birth the pregnancy has ended: its age is born_at.
  if (s.age && s.phase != Phase::Born) {
    json += Concat(", \"gestational_age\": {\"weeks\": ", std::to_string(s.age->weeks),
                   ", \"days\": ", std::to_string(s.age->days), "}");
    json += Concat(", \"trimester\": ", std::to_string(*s.trimester));
  } else {
    json += ", \"gestational_age\": null, \"trimester\": null";
  }
  json += Concat(", \"class\": ", Escaped(kPhases[static_cast<int>(*s.phase)]));
  json += Concat(", \"text\": ", Escaped(StatusLine(s, region)));
  json += Concat(", \"tooltip\": ", Escaped(StatusTooltip(s, region)));
  json += Concat(", \"percentage\": ", std::to_string(StatusPercentage(s)));
  if (s.phase == Phase::Born) {
    json += Concat(", \"born\": ", Escaped(IsoDateTime(*s.born)));
    json += Concat(", \"age\": ", Units(s.babyAge, true));
    json += Concat(", \"born_at\": {\"weeks\": ", std::to_string(s.bornAt->weeks),
                   ", \"days\": ", std::to_string(s.bornAt->days), "}");
    const auto corrected = s.correctedAge();
    std::string correctedJson = corrected ? Units(*corrected, true) : "null";
    if (corrected) {
      // Before the due date also as a gestational age.
      const auto gestation = s.correctedGestation();
      correctedJson.pop_back();
      correctedJson +=
          Concat(", \"weeks_days\": ",
                 gestation ? Concat("{\"weeks\": ", std::to_string(gestation->weeks),
                                    ", \"days\": ", std::to_string(gestation->days), "}")
                           : "null",
                 "}");
    }
    json += Concat(", \"corrected_age\": ", correctedJson);
  } else {
    json += ", \"born\": null, \"age\": null, \"born_at\": null, \"corrected_age\": null";
  }
  json += Concat(", \"due_week\": ", std::to_string(DueWeek(s.length)));
  if (next) {
    json +=
        Concat(", \"next\": {\"id\": ", Escaped(next->id), ", \"title\": ", Escaped(next->title),
               ", \"from\": ", Escaped(IsoDate(next->from)),
               ", \"to\": ", Escaped(IsoDate(next->to)), "}");
  } else {
    json += ", \"next\": null";
  }
  json += '}';
  return json;
}

}  // namespace tovalin
