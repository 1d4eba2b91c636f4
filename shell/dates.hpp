// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDate>
#include <chrono>

#include "core/calendar.hpp"

namespace tovalin {

// The core's calendar dates as Qt's, and back.
inline QDate ToQDate(LocalDate date) {
  const std::chrono::year_month_day ymd{date};
  return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
}

inline LocalDate FromQDate(QDate date) {
  return LocalDate{std::chrono::year_month_day{
      std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
      std::chrono::day{static_cast<unsigned>(date.day())}}};
}

}  // namespace tovalin
