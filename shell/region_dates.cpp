// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/region_dates.hpp"

#include "core/translate.hpp"
#include "shell/dates.hpp"

namespace tovalin {

DateStyle DateStyleOf(const QLocale& time) {
  if (time.language() == QLocale::C) return LanguageDateStyle(CatalogueLanguage());
  return DateStyleOfPattern(time.dateFormat(QLocale::ShortFormat).toStdString());
}

DateStyle SystemDateStyle() { return SessionRegion().dates; }

std::optional<LocalDateTime> ReadTypedDate(const QString& text, const DateStyle& style) {
  return ReadBoxText(text.toStdString(), style.order);
}

QString ShownDate(LocalDate date, const DateStyle& style) {
  return QString::fromStdString(ShortDate(date, style));
}

QString ShownDueDate(LocalDateTime due, const DateStyle& style) {
  return QString::fromStdString(DueDateText(due, style));
}

QString DateForm(const DateStyle& style) { return QString::fromStdString(DateFormText(style)); }

QString DateEditFormat(const DateStyle& style) {
  const QString s(QLatin1Char(style.separator));
  switch (style.order) {
    case DateOrder::MonthFirst:
      return QStringLiteral("MM") + s + QStringLiteral("dd") + s + QStringLiteral("yyyy");
    case DateOrder::DayFirst:
      return QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
    case DateOrder::YearFirst:
      return QStringLiteral("yyyy") + s + QStringLiteral("MM") + s + QStringLiteral("dd");
  }
  return {};
}

QString DateInWords(LocalDate date, const QLocale& locale) {
  return locale.toString(ToQDate(date), QLocale::LongFormat);
}

QString SavedForm(const QString& typed, const DateStyle& style) {
  if (style.order == DateOrder::MonthFirst) return typed;
  const auto due = ReadTypedDate(typed, style);
  return due ? ShownDueDate(*due, DateStyle{}) : typed;
}

QString TypedForm(const QString& saved, const DateStyle& style) {
  if (style.order == DateOrder::MonthFirst) return saved;
  const auto due = ParseDueDate(saved.toStdString());
  return due ? ShownDueDate(*due, style) : saved;
}

}  // namespace tovalin
