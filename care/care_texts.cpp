// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "care/care_texts.hpp"

#include <chrono>

#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// Told in weeks: the items of the pregnancy itself, not those that follow
// the birth (before it, they begin at the due date as the expected birth).
bool InWeeks(const CareItem& item, const CareTime& time) {
  if (item.kind == CareKind::Leave || item.kind == CareKind::Deadline) return false;
  if (item.from < time.start) return false;
  if (time.birth) return item.from < *time.birth;
  return !item.expected || item.from < time.due;
}

int DaysSince(LocalDate start, LocalDate date) { return (date - start).count(); }

QString TwoDigits(unsigned value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString WeeksPlusDays(int days) { return QStringLiteral("%1+%2").arg(days / 7).arg(days % 7); }

QString WeeksText(const CareItem& item, const CareTime& time) {
  if (!InWeeks(item, time)) return {};
  const QString from = WeeksPlusDays(DaysSince(time.start, item.from));
  const QString to = WeeksPlusDays(DaysSince(time.start, item.to));
  // TRANSLATORS: a window from the start of the pregnancy to weeks+days
  // %1, "by 10+0 weeks"; write the weeks as the country's midwives do
  // ("bis SSW 10+0").
  if (item.from == time.start) return QTr("by %1 weeks").arg(to);
  // TRANSLATORS: one day of the pregnancy in weeks+days, "25+0 weeks".
  if (item.from == item.to) return QTr("%1 weeks").arg(from);
  // TRANSLATORS: a stretch of the pregnancy in weeks+days, "18+0 to 20+6
  // weeks" ("SSW 18+0 bis 20+6").
  return QTr("%1 to %2 weeks").arg(from, to);
}

QString DatesText(const CareItem& item, const DateStyle& style) {
  const QString from = ShownDate(item.from, style);
  if (item.from == item.to) return from;
  // TRANSLATORS: two dates, the first and the last day of a window.
  return QTr("%1 to %2").arg(from, ShownDate(item.to, style));
}

QString DayAndMonth(LocalDate date, const DateStyle& style) {
  const std::chrono::year_month_day ymd{date};
  const QString day = TwoDigits(static_cast<unsigned>(ymd.day()));
  const QString month = TwoDigits(static_cast<unsigned>(ymd.month()));
  const QChar sep = QLatin1Char(style.separator);
  switch (style.order) {
    case DateOrder::MonthFirst:
      return month + sep + day;
    case DateOrder::DayFirst:
      // "09.11." as German writes it; "09/11" elsewhere.
      return day + sep + month + (sep == QLatin1Char('.') ? QString(sep) : QString());
    case DateOrder::YearFirst:
      return month + sep + day;
  }
  return {};
}

QString CareLineText(const CareItem& item, LocalDate today, const CareTime& time,
                     const DateStyle& style) {
  const std::chrono::year thisYear = std::chrono::year_month_day{today}.year();
  const bool sameYear = std::chrono::year_month_day{item.from}.year() == thisYear &&
                        std::chrono::year_month_day{item.to}.year() == thisYear;
  const auto shown = [&](LocalDate date) {
    return sameYear ? DayAndMonth(date, style) : ShownDate(date, style);
  };
  QString dates = shown(item.from);
  if (item.to != item.from) dates = QTr("%1 to %2").arg(dates, shown(item.to));
  const QString weeks = WeeksText(item, time);
  const QString title = QString::fromStdString(item.title);
  // TRANSLATORS: an item of the care path, its window in weeks and in
  // dates: "Anomaly scan, 18+0 to 20+6 weeks (11/09 to 11/30)".
  const QString what = weeks.isEmpty() ? QTr("%1, %2").arg(title, dates)
                                       : QTr("%1, %2 (%3)").arg(title, weeks, dates);
  // TRANSLATORS: above the week's text; %1 is an item of the care path
  // that runs today.
  if (item.from <= today) return QTr("Now: %1").arg(what);
  // TRANSLATORS: above the week's text; %1 is the item of the care path
  // that comes next.
  return QTr("Next: %1").arg(what);
}

}  // namespace tovalin
