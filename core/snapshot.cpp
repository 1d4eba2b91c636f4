// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/snapshot.hpp"

#include "core/concat.hpp"
#include "core/pregnancy_week.hpp"

namespace tovalin {

Snapshot TakeSnapshot(const DueDate& due, LocalDateTime now, PregnancyLength length) {
  Snapshot s;
  s.now = now;
  s.due = due;
  s.length = length;
  s.tick = ComputeTick(due, now, length);
  s.progress = ResolveProgress(s.tick.barRequest, PregnancyRange(length));
  if (!due) return s;
  s.week = CurrentPregnancyWeek(due, now, length);
  s.age = GestationalAgeOn(*due, now, length);
  if (s.age) s.trimester = TrimesterOf(*s.age);
  if (now < PregnancyStartDate(*due, length)) {
    s.phase = Phase::Upcoming;
  } else if (now < *due) {
    s.phase = Phase::Pregnant;
  } else {
    s.phase = Phase::Due;
  }
  if (s.tick.left[0]) {
    s.daysLeft = *s.tick.left[0];
  } else {
    s.daysLeft = (DateOf(*due) - DateOf(now)).count();
  }
  return s;
}

Snapshot TakeSnapshot(const DueDate& due, LocalDateTime now, const BirthMoment& birth,
                      PregnancyLength length) {
  Snapshot s = TakeSnapshot(due, now, length);
  if (!birth || CheckBirth(due, *birth, now, length)) return s;
  s.phase = Phase::Born;
  s.born = birth;
  s.bornAt = GestationalAgeOn(*due, *birth, length);
  s.babyAge = AgeBetween(*birth, now);
  s.sinceDue = AgeBetween(std::chrono::floor<std::chrono::days>(*due), now);
  s.sinceFortyWeeks =
      AgeBetween(LocalDateTime{FortyWeeksDay(PregnancyStart(DateOf(*due), length))}, now);
  return s;
}

bool Snapshot::preterm() const { return bornAt && bornAt->totalDays() < kTermDays; }

std::optional<UnitValues> Snapshot::correctedAge() const {
  if (!preterm()) return std::nullopt;
  return sinceFortyWeeks;
}

std::optional<GestationalAge> Snapshot::correctedGestation() const {
  if (!preterm() || !due || DateOf(now) >= DateOf(*due)) return std::nullopt;
  return GestationalAgeOn(*due, now, length);
}

std::optional<double> Snapshot::percentage() const {
  if (progress.state == ProgressState::OutOfRange) return std::nullopt;
  return progress.percentage;
}

std::optional<int> Snapshot::listedWeek() const {
  if (!week || *week < kFirstListedWeek || *week > kLastListedWeek) return std::nullopt;
  return week;
}

std::string GestationSummary(const Snapshot& s) {
  if (!s.age) return {};
  return Concat(WeeksAndDays(*s.age), " \xC2\xB7 ", TrimesterWord(*s.trimester));
}

}  // namespace tovalin
