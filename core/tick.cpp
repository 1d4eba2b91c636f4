// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/tick.hpp"

#include <cstddef>

#include "core/due_date.hpp"
#include "core/pregnancy_week.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

constexpr std::array<const char*, 6> kUnitWords = {N_("Days"),  N_("Weeks"),   N_("Months"),
                                                   N_("Hours"), N_("Minutes"), N_("Seconds")};

// The unit's word where it stands alone, as the heading of an absent value.
std::string UnitHeading(std::size_t unit) { return Tr(kUnitWords[unit]); }

// A grouped number and its unit: "1,234 Days". English keeps the plural
// word after every count, 1 included.
std::string CountedUnit(std::int32_t value, std::size_t unit, const Separators& separators) {
  const char* pattern = "";
  // TRANSLATORS: a countdown value and its unit; English keeps the plural for 1.
  switch (unit) {
    case 0:
      pattern = TrN("%1 Days", "%1 Days", value);
      break;
    case 1:
      pattern = TrN("%1 Weeks", "%1 Weeks", value);
      break;
    case 2:
      pattern = TrN("%1 Months", "%1 Months", value);
      break;
    case 3:
      pattern = TrN("%1 Hours", "%1 Hours", value);
      break;
    case 4:
      pattern = TrN("%1 Minutes", "%1 Minutes", value);
      break;
    default:
      pattern = TrN("%1 Seconds", "%1 Seconds", value);
      break;
  }
  return Fill(pattern, {FormatGrouped(value, separators)});
}

constexpr std::size_t kSecondsIndex = 5;

UnitValues Differences(LocalDateTime from, LocalDateTime to) {
  UnitValues out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = CalendarDifference(kAllUnits[i], from, to);
  return out;
}

std::string WithUnit(const std::optional<std::int32_t>& value, std::size_t unit,
                     const Separators& separators) {
  if (!value) return UnitHeading(unit);
  return CountedUnit(*value, unit, separators);
}

}  // namespace

TickValues ComputeTick(const DueDate& due, LocalDateTime now, PregnancyLength length) {
  TickValues values;
  if (!due) return values;
  values.left = Differences(now, *due);
  if (!values.left[kSecondsIndex]) return values;
  values.passedComputed = true;
  values.passed = Differences(PregnancyStartDate(*due, length), now);
  if (values.passed[kSecondsIndex])
    values.barRequest = static_cast<float>(*values.passed[kSecondsIndex]);
  return values;
}

Progress ResolveProgress(float barRequest, FloatRange range) {
  if (!range.Contains(barRequest)) return {ProgressState::OutOfRange, range.minimum, 0.0};
  const ProgressState state = barRequest == 0.0f ? ProgressState::Zero : ProgressState::Running;
  return {state, barRequest, ProgressPercentage(barRequest, range)};
}

double ProgressPercentage(float barValue, FloatRange range) {
  return static_cast<double>(barValue) / (static_cast<double>(range.maximum) / 100.0);
}

std::string ProgressCaption(double percentage, const Separators& separators) {
  // TRANSLATORS: the progress bar's caption; %1 is the percentage.
  return Fill(Tr("Pregnancy Progress  %1 %"), {FormatGroupedSixDecimals(percentage, separators)});
}

TickTexts FormatTickTexts(const TickValues& values, const Separators& separators) {
  TickTexts texts;
  for (std::size_t i = 0; i < kUnitWords.size(); ++i) {
    texts.left[i] = WithUnit(values.left[i], i, separators);
    texts.passed[i] =
        values.passedComputed ? WithUnit(values.passed[i], i, separators) : UnitHeading(i);
  }
  return texts;
}

std::optional<std::string> MinimisedTitle(const TickValues& values) {
  const auto& daysLeft = values.left[0];
  if (!daysLeft) return std::nullopt;
  // TRANSLATORS: the minimised window's title; English keeps "Days" for 1.
  return Fill(TrN("%1 Days til Baby", "%1 Days til Baby", *daysLeft), {std::to_string(*daysLeft)});
}

}  // namespace tovalin
