// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include "core/calendar.hpp"

// The one place where a pregnancy's length is counted: the start of the
// pregnancy, and every date the program works out from the due date, come
// from the functions below.
namespace tovalin {

// How long a pregnancy runs to its due date, counted from the first day of
// the last period. Most countries set the due date at 40+0 weeks; France sets
// the date prévue d'accouchement at 41+0 weeks of amenorrhoea (SA). Each
// country's pack says which. Everything counted from the start of the
// pregnancy follows the length: the start itself, the weeks, the gestational
// age, the trimester, the progress, the calendar and the birth's limits; the
// time left still counts to the due date as typed.
enum class PregnancyLength { Weeks40, Weeks41 };

// The days from the start of the pregnancy to the due date.
constexpr int PregnancyDays(PregnancyLength length) {
  return length == PregnancyLength::Weeks41 ? 287 : 280;
}

// The week the due date falls in: 40 or 41.
constexpr int DueWeek(PregnancyLength length) { return PregnancyDays(length) / 7; }

// The first day of the pregnancy as the due date's count has it.
constexpr LocalDate PregnancyStart(LocalDate due, PregnancyLength length) {
  return due - std::chrono::days{PregnancyDays(length)};
}

// The due date of a pregnancy that started on `start`.
constexpr LocalDate DueFromStart(LocalDate start, PregnancyLength length) {
  return start + std::chrono::days{PregnancyDays(length)};
}

// The day a pregnancy that started on `start` reaches 40+0 weeks, whatever
// the due date's convention: the day a premature baby's corrected age counts
// from, as paediatric practice counts it everywhere.
constexpr LocalDate FortyWeeksDay(LocalDate start) {
  return DueFromStart(start, PregnancyLength::Weeks40);
}

}  // namespace tovalin
