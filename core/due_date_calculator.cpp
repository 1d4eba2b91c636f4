// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/due_date_calculator.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "core/concat.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

using std::chrono::days;

// A whole number in decimal digits. One too large for an int comes back as
// the largest (or, negative, the smallest) int with `tooLarge` set, so that
// a range check names the problem instead of the spelling.
std::optional<int> Number(std::string_view text, bool* tooLarge = nullptr) {
  int value = 0;
  if (tooLarge) *tooLarge = false;
  if (text.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    if (tooLarge) *tooLarge = true;
    return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

// A length in mm: digits, optionally a point and more digits ("45", "45.5"),
// optionally followed by "mm". Too large to hold: infinity.
std::optional<double> Millimetres(std::string_view text) {
  if (text.ends_with("mm")) text.remove_suffix(2);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part =
      point == std::string_view::npos ? std::string_view{"0"} : text.substr(point + 1);
  const auto digits = [](std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(whole) || !digits(part)) return std::nullopt;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string MillimetresText(double mm) {
  char text[32];
  const auto [end, ec] = std::to_chars(std::begin(text), std::end(text), mm);
  return ec == std::errc{} ? std::string(text, end) : std::string("?");
}

std::string CrownRumpRefusal(std::string_view mm) {
  return Fill(Tr("a crown-rump length of %1 mm is outside the 10 to 84 mm that the formula "
                 "dates; give the weeks and days that the scan report shows instead"),
              {mm});
}

bool InRange(LocalDate date) {
  const int year = static_cast<int>(std::chrono::year_month_day{date}.year());
  return year >= kFirstYear && year <= kLastYear;
}

// The due date of a pregnancy that started `startDays` after `from` (before
// it when negative).
DueDateResult DueDate(LocalDate from, int startDays, PregnancyLength length) {
  const LocalDate due = DueFromStart(from + days{startDays}, length);
  if (!InRange(due))
    return {std::nullopt, Tr("the due date would fall outside the years 100 to 9999")};
  return {due, {}};
}

// A dating scan alone dates a pregnancy from 6w0d to 24w0d; beside the
// period it is compared up to kLatestComparedScanDays.
constexpr int kLatestDatingScanDays = 24 * 7;

DueDateResult ScanDueDate(const DatingInput& in, bool beside, PregnancyLength length) {
  if (in.method == DatingMethod::CrownRump) {
    // NaN fails both comparisons: it is refused too.
    if (!(in.crownRumpMm >= kShortestCrownRumpMm && in.crownRumpMm <= kLongestCrownRumpMm)) {
      return {std::nullopt, CrownRumpRefusal(MillimetresText(in.crownRumpMm))};
    }
    return DueDate(in.date, -CrownRumpAgeDays(in.crownRumpMm), length);
  }
  const int latestDays = beside ? kLatestComparedScanDays : kLatestDatingScanDays;
  const char* range = beside ? Tr("between 6 and 44 weeks") : Tr("between 6 and 24 weeks");
  if (in.scanDays < 0 || in.scanDays > 6) {
    return {std::nullopt, Tr("the days of a scan's result run from 0 to 6")};
  }
  // The weeks are checked before they are multiplied: any number may come in.
  if (in.scanWeeks > latestDays / 7 ||
      (in.scanWeeks >= 0 && in.scanWeeks * 7 + in.scanDays > latestDays)) {
    if (beside) {
      return {std::nullopt, Tr("a scan result over 44 weeks is longer than a pregnancy lasts")};
    }
    return {std::nullopt, Fill(Tr("a dating scan is normally done earlier, %1; a result outside "
                                  "that does not date a pregnancy"),
                               {range})};
  }
  if (in.scanWeeks < 6) {
    return {std::nullopt, Fill(Tr("a dating scan is normally done later, %1; a result before 6 "
                                  "weeks does not date a pregnancy"),
                               {range})};
  }
  return DueDate(in.date, -(in.scanWeeks * 7 + in.scanDays), length);
}

// "Y-MM-DD" with a month and day that could exist but a year before 100 or
// after 9999 (any number of digits): the year is the problem, not the form.
bool OutsideTheYears(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0 || text.size() != dash + 6 ||
      text[dash + 3] != '-') {
    return false;
  }
  bool tooLarge = false;
  const auto year = Number(text.substr(0, dash), &tooLarge);
  const auto month = Number(text.substr(dash + 1, 2));
  const auto day = Number(text.substr(dash + 4, 2));
  if (!year || *year < 0 || text.front() == '+' || !month || !day) return false;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return false;
  return tooLarge || *year < kFirstYear || *year > kLastYear;
}

}  // namespace

std::optional<LocalDate> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const std::chrono::year_month_day ymd{
      std::chrono::year{*Number(text.substr(0, 4))},
      std::chrono::month{static_cast<unsigned>(*Number(text.substr(5, 2)))},
      std::chrono::day{static_cast<unsigned>(*Number(text.substr(8, 2)))}};
  if (!ymd.ok()) return std::nullopt;
  const LocalDate date{ymd};
  if (!InRange(date)) return std::nullopt;
  return date;
}

DueDateResult CalculateDueDate(const DatingInput& in, PregnancyLength length) {
  // Each rule finds the start of the pregnancy, and the due date follows it
  // at the length in use.
  int startDays = 0;
  switch (in.method) {
    case DatingMethod::LastPeriod:
      if (in.cycleDays < kShortestCycle || in.cycleDays > kLongestCycle) {
        return {std::nullopt,
                Fill(Tr("a cycle of %1 days is outside what this rule covers (21 to 45 days)"),
                     {std::to_string(in.cycleDays)})};
      }
      startDays = in.cycleDays - 28;
      break;
    case DatingMethod::Conception:
      startDays = -kConceptionDay;
      break;
    case DatingMethod::Transfer3:
      startDays = -kTransfer3Day;
      break;
    case DatingMethod::Transfer5:
      startDays = -kTransfer5Day;
      break;
    case DatingMethod::Scan:
    case DatingMethod::CrownRump:
      return ScanDueDate(in, false, length);
  }
  return DueDate(in.date, startDays, length);
}

DatingDates DatingDatesFor(LocalDate due, PregnancyLength length) {
  const LocalDate start = PregnancyStart(due, length);
  return {start, start + days{kConceptionDay}, start + days{kTransfer3Day},
          start + days{kTransfer5Day}};
}

int CrownRumpAgeDays(double crownRumpMm) {
  return static_cast<int>(std::lround(8.052 * std::sqrt(crownRumpMm) + 23.73));
}

int RedatingAllowedDays(int ageDays) {
  // Table 1 of the Committee Opinion, by the first day of each band.
  struct Band {
    int fromDays;
    int allowedDays;
  };
  constexpr Band kBands[] = {
      {28 * 7, 21},  // 28w0d and beyond
      {22 * 7, 14},  // 22w0d to 27w6d
      {16 * 7, 10},  // 16w0d to 21w6d
      {9 * 7, 7},    // 9w0d to 15w6d
  };
  for (const Band& band : kBands) {
    if (ageDays >= band.fromDays) return band.allowedDays;
  }
  return 5;  // up to 8w6d
}

DueDateChoiceResult ChooseDueDate(const DatingInput& period, const DatingInput& scan,
                                  PregnancyLength length) {
  if (period.method != DatingMethod::LastPeriod ||
      (scan.method != DatingMethod::Scan && scan.method != DatingMethod::CrownRump)) {
    return {std::nullopt, Tr("only the last period and a dating scan are compared")};
  }
  const DueDateResult byPeriod = CalculateDueDate(period, length);
  if (!byPeriod.due) return {std::nullopt, byPeriod.refusal};
  const DueDateResult byScan = ScanDueDate(scan, true, length);
  if (!byScan.due) return {std::nullopt, byScan.refusal};

  DueDateChoice c;
  c.periodDue = *byPeriod.due;
  c.scanDue = *byScan.due;
  const LocalDate start = PregnancyStart(c.periodDue, length);
  c.ageDays = static_cast<int>((scan.date - start).count());
  if (c.ageDays < 0) {
    return {std::nullopt,
            Fill(Tr("the scan's date, %1, comes before the start of the pregnancy by the period, "
                    "%2; check the two dates"),
                 {UsDateText(scan.date), UsDateText(start)})};
  }
  if (c.ageDays > kLongestPregnancyDays) {
    return {std::nullopt,
            Fill(Tr("the scan's date, %1, is more than 44 weeks after the start of the pregnancy "
                    "by the period, %2, longer than a pregnancy lasts; check the two dates"),
                 {UsDateText(scan.date), UsDateText(start)})};
  }
  c.differenceDays = static_cast<int>((c.scanDue - c.periodDue).count());
  c.allowedDays = RedatingAllowedDays(c.ageDays);
  c.chosen =
      std::abs(c.differenceDays) > c.allowedDays ? DueDateSource::Scan : DueDateSource::Period;
  return {c, {}};
}

std::string ChoiceReason(const DueDateChoice& c) {
  const int apart = std::abs(c.differenceDays);
  const std::string dayCount = Fill(TrN("%1 day", "%1 days", apart), {std::to_string(apart)});
  const std::string allowed = Fill(Tr("the %1 days allowed at %2 weeks"),
                                   {std::to_string(c.allowedDays), std::to_string(c.ageDays / 7)});
  if (c.chosen == DueDateSource::Scan) {
    return Fill(Tr("by the scan: %1 from the period's %2, more than %3"),
                {dayCount, UsDateText(c.periodDue), allowed});
  }
  if (apart == 0) return Tr("by the period: the scan gives the same date");
  return Fill(Tr("by the period: the scan's %1 is %2 away, within %3"),
              {UsDateText(c.scanDue), dayCount, allowed});
}

std::optional<DatingInput> ParseDatingSpec(std::string_view spec, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<DatingInput> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto eq = spec.find('=');
  if (eq == std::string_view::npos) {
    return fail(
        Tr("write it as lmp=YYYY-MM-DD[,cycle=N], conception=DATE, ivf3=DATE, ivf5=DATE, "
           "scan=DATE,WwDd or crl=DATE,MM"));
  }
  const std::string_view method = spec.substr(0, eq);
  std::string_view rest = spec.substr(eq + 1);
  std::string_view extra;
  if (const auto comma = rest.find(','); comma != std::string_view::npos) {
    extra = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
  }
  DatingInput in;
  const auto date = ParseIsoDate(rest);
  if (!date) {
    if (OutsideTheYears(rest)) {
      return fail(Fill(Tr("%1 lies outside the years 100 to 9999"), {rest}));
    }
    return fail(Fill(Tr("\"%1\" is not a date; write it as YYYY-MM-DD"), {rest}));
  }
  in.date = *date;
  if (method == "lmp") {
    in.method = DatingMethod::LastPeriod;
    if (!extra.empty()) {
      bool tooLarge = false;
      const auto cycle =
          extra.starts_with("cycle=") ? Number(extra.substr(6), &tooLarge) : std::nullopt;
      if (!cycle) return fail(Fill(Tr("\"%1\": write the cycle length as cycle=N"), {extra}));
      if (tooLarge) {
        return fail(Fill(Tr("a cycle of %1 days is outside what this rule covers (21 to 45 days)"),
                         {extra.substr(6)}));
      }
      in.cycleDays = *cycle;
    }
  } else if (method == "conception" || method == "ivf3" || method == "ivf5") {
    in.method = method == "conception" ? DatingMethod::Conception
                : method == "ivf3"     ? DatingMethod::Transfer3
                                       : DatingMethod::Transfer5;
    if (!extra.empty()) return fail(Fill(Tr("\"%1\" is not expected after %2"), {extra, method}));
  } else if (method == "scan") {
    in.method = DatingMethod::Scan;
    // WwDd, e.g. 12w3d; a number too large to hold reads as out of range.
    const auto w = extra.find('w');
    const bool shaped = w != std::string_view::npos && extra.ends_with('d') && w > 0;
    const auto weeks = shaped ? Number(extra.substr(0, w)) : std::nullopt;
    const auto days = shaped ? Number(extra.substr(w + 1, extra.size() - w - 2)) : std::nullopt;
    if (!weeks || !days) {
      return fail(
          Fill(Tr("\"%1\": write the scan's result as weeks and days, e.g. 12w3d"), {extra}));
    }
    in.scanWeeks = *weeks;
    in.scanDays = *days;
  } else if (method == "crl") {
    in.method = DatingMethod::CrownRump;
    const auto mm = Millimetres(extra);
    if (!mm) {
      return fail(
          Fill(Tr("\"%1\": write the crown-rump length in mm, e.g. crl=2024-12-01,45"), {extra}));
    }
    if (std::isinf(*mm)) return fail(CrownRumpRefusal(extra));
    in.crownRumpMm = *mm;
  } else {
    return fail(
        Fill(Tr("unknown method \"%1\"; use lmp, conception, ivf3, ivf5, scan or crl"), {method}));
  }
  return in;
}

}  // namespace tovalin
