// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/week_notice.hpp"

#include <algorithm>
#include <chrono>

#include "core/due_date.hpp"
#include "core/pregnancy_week.hpp"
#include "core/status.hpp"
#include "core/translate.hpp"

namespace tovalin {

NoticeDecision DecideWeekNotice(const Snapshot& snapshot, const NoticeState& last) {
  NoticeDecision decision;
  decision.next = last;
  const DueDate& due = snapshot.due;
  if (!due) return decision;  // no date: nothing to announce, nothing forgotten
  if (snapshot.phase == Phase::Born) {
    const std::string bornKey = IsoDateTime(*snapshot.born);
    const auto months = snapshot.babyAge[2];
    decision.next.month = months;
    decision.next.born = bornKey;
    if (!months || bornKey != last.born || months == last.month || *months < 1) return decision;
    // Only on the day itself: a program started days later keeps quiet.
    const auto yesterday = AgeBetween(*snapshot.born, snapshot.now - std::chrono::days{1})[2];
    decision.notifyMonth = yesterday && *yesterday < *months;
    decision.month = *months;
    return decision;
  }
  const auto& week = snapshot.week;
  const std::string dueKey = IsoDateTime(*due);
  decision.next.week = week;
  decision.next.due = dueKey;
  if (dueKey != last.due || week == last.week) return decision;
  decision.notify = *week >= kFirstListedWeek && *week <= kLastListedWeek;
  decision.week = *week;
  return decision;
}

std::string FirstSentence(std::string_view text) {
  // Past the heading and the blank line after it.
  if (const auto colon = text.find(':'); colon != std::string_view::npos && colon < 16) {
    text.remove_prefix(colon + 1);
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n')) {
    text.remove_prefix(1);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] == '.' || text[i] == '!' || text[i] == '?') &&
        (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\r' ||
         text[i + 1] == '\n')) {
      return std::string(text.substr(0, i + 1));
    }
  }
  const auto end = text.find_first_of("\r\n");
  return std::string(text.substr(0, end));
}

std::string CareBeginningText(const std::vector<CareItem>& items, LocalDate weekFirst) {
  std::vector<std::string_view> titles;
  for (const CareItem& item : items) {
    if (item.from < weekFirst || item.from > weekFirst + std::chrono::days{6}) continue;
    if (std::find(titles.begin(), titles.end(), item.title) == titles.end()) {
      titles.push_back(item.title);
    }
  }
  if (titles.empty()) return {};
  std::string joined;
  for (const std::string_view title : titles) {
    if (!joined.empty()) joined += ", ";
    joined += title;
  }
  return Fill(Tr("Begins this week: %1."), {joined});
}

LocalDate PregnancyWeekFirstDay(LocalDate due, int week, PregnancyLength length) {
  return due - std::chrono::days{PregnancyDays(length)} + std::chrono::days{7 * (week - 1)};
}

}  // namespace tovalin
