// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/birth.hpp"

#include "core/date_format.hpp"
#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

using std::chrono::days;
using std::chrono::year_month_day;

// `date` plus `months` calendar months, on the same day of the month or the
// month's last day when it has no such day.
LocalDate AddMonths(year_month_day date, std::int64_t months) {
  const auto first = std::chrono::year_month{date.year(), date.month()} +
                     std::chrono::months{static_cast<int>(months)};
  const auto last =
      std::chrono::year_month_day_last{first.year(), std::chrono::month_day_last{first.month()}};
  const auto day = date.day() <= last.day() ? date.day() : last.day();
  return LocalDate{year_month_day{first.year(), first.month(), day}};
}

// Completed calendar months from `from` to `to` (both dates), `from` <= `to`.
std::int64_t CompletedMonths(LocalDate from, LocalDate to) {
  const year_month_day a{from}, b{to};
  std::int64_t months = (static_cast<int>(b.year()) - static_cast<int>(a.year())) * 12LL +
                        (static_cast<int>(static_cast<unsigned>(b.month())) -
                         static_cast<int>(static_cast<unsigned>(a.month())));
  if (months > 0 && AddMonths(a, months) > to) --months;
  return months;
}

}  // namespace

UnitValues AgeBetween(LocalDateTime from, LocalDateTime to) {
  const bool backwards = to < from;
  const LocalDateTime early = backwards ? to : from;
  const LocalDateTime late = backwards ? from : to;
  const int sign = backwards ? -1 : 1;
  const std::int64_t dayCount = (DateOf(late) - DateOf(early)).count();
  const std::int64_t seconds = (late - early).count();
  UnitValues out;
  out[0] = Fit32(sign * dayCount);
  out[1] = Fit32(sign * (dayCount / 7));
  out[2] = Fit32(sign * CompletedMonths(DateOf(early), DateOf(late)));
  out[3] = Fit32(sign * (seconds / 3600));
  out[4] = Fit32(sign * (seconds / 60));
  out[5] = Fit32(sign * seconds);
  return out;
}

std::optional<BirthRefusal> CheckBirth(const DueDate& due, LocalDateTime birth, LocalDateTime now,
                                       PregnancyLength length) {
  if (!due) return BirthRefusal::NoDueDate;
  if (birth > now) return BirthRefusal::InFuture;
  const auto days = (DateOf(birth) - PregnancyStart(DateOf(*due), length)).count();
  if (days < kEarliestBirthDays) return BirthRefusal::TooEarly;
  if (days > kLatestBirthDays) return BirthRefusal::TooLate;
  return std::nullopt;
}

std::string BirthRefusalText(BirthRefusal refusal) {
  switch (refusal) {
    case BirthRefusal::NoDueDate:
      return Tr("Enter the due date first: the age at birth is counted from it.");
    case BirthRefusal::InFuture:
      return Tr("The date of birth is in the future. Enter the day the baby was born.");
    case BirthRefusal::TooEarly:
      return Tr(
          "By the due date, this birth would be before 22 weeks of pregnancy. Check the date "
          "of birth and the due date.");
    case BirthRefusal::TooLate:
      return Tr(
          "By the due date, this birth would be after 44 weeks of pregnancy. Check the date "
          "of birth and the due date.");
  }
  return {};
}

std::string BornLine(LocalDateTime birth, const GestationalAge& bornAt, const DateStyle& style) {
  // TRANSLATORS: the line under the due date after the birth: "Born
  // 03/01/2025 at 38 weeks 0 days"; %1 the date, %2 the weeks, %3 the days.
  return Fill(Tr("Born %1 at %2 %3"),
              {ShortDate(DateOf(birth), style),
               Fill(TrN("%1 week", "%1 weeks", bornAt.weeks), {std::to_string(bornAt.weeks)}),
               Fill(TrN("%1 day", "%1 days", bornAt.days), {std::to_string(bornAt.days)})});
}

std::string ShortAge(std::int32_t days) {
  // TRANSLATORS: a baby's age in the status line, weeks and days: "5w 2d old".
  return Fill(Tr("%1w %2d old"), {std::to_string(days / 7), std::to_string(days % 7)});
}

std::string CorrectedGestation(const GestationalAge& age) {
  const std::string weeks = std::to_string(age.weeks);
  // Some countries leave out "+0" days.
  if (age.days == 0) {
    // TRANSLATORS: a baby's corrected age before the due date, written as a
    // gestational age with no days over: "korrigiert 36+0", "âge corrigé 36 SA".
    return Fill(Tr("corrected %1+0"), {weeks});
  }
  // TRANSLATORS: a baby's corrected age before the due date, written as a
  // gestational age: "korrigiert 36+2", "âge corrigé 36 SA + 2 j".
  return Fill(Tr("corrected %1+%2"), {weeks, std::to_string(age.days)});
}

std::string AgeWords(std::int32_t days) {
  const std::int32_t weeks = days / 7, rest = days % 7;
  if (weeks == 0) {
    return Fill(TrN("%1 day old", "%1 days old", rest), {std::to_string(rest)});
  }
  const std::string restWords = Fill(TrN("%1 day", "%1 days", rest), {std::to_string(rest)});
  // TRANSLATORS: a baby's age, e.g. "5 weeks and 2 days old"; %1 is the
  // number of weeks, %2 the days ("2 days").
  const char* pattern = TrN("%1 week and %2 old", "%1 weeks and %2 old", weeks);
  return Fill(pattern, {std::to_string(weeks), restWords});
}

std::string DaysOldTitle(std::int32_t days) {
  // TRANSLATORS: the minimised window's title after the birth; English keeps
  // "Days" for 1, as the countdown does.
  return Fill(TrN("%1 Days Old", "%1 Days Old", days), {std::to_string(days)});
}

std::string MonthlyBirthdayText(std::int32_t months) {
  return Fill(TrN("Your baby is %1 month old today", "Your baby is %1 months old today", months),
              {std::to_string(months)});
}

}  // namespace tovalin
