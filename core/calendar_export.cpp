// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/calendar_export.hpp"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/concat.hpp"
#include "core/date_format.hpp"
#include "core/milestones.hpp"
#include "core/text_file.hpp"
#include "core/translate.hpp"

namespace tovalin {

namespace {

icaltimetype DateValue(LocalDate date) {
  const std::chrono::year_month_day ymd{date};
  icaltimetype t = icaltime_null_date();
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.is_date = 1;
  return t;
}

// The week texts keep CR LF; a calendar text has plain line breaks.
std::string PlainLines(std::string_view text) {
  std::string out = CrLfToLf(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string Description(const Milestone& m, const std::function<std::string(int)>& weekText,
                        PregnancyLength length, TermNames term) {
  std::string about;
  if (m.week != 0) {
    about = PlainLines(weekText(m.week));
  } else if (m.key == "second-trimester") {
    about = Tr("The second trimester begins: 14 weeks since the start of the pregnancy.");
  } else if (m.key == "third-trimester") {
    about = Tr("The third trimester begins: 28 weeks since the start of the pregnancy.");
  } else if (m.key == "term" && term == TermNames::EarlyAndFullTerm) {
    about =
        Tr("From 37 weeks a pregnancy is called early term, and from 39 weeks full term "
           "(American College of Obstetricians and Gynecologists, Committee Opinion 579).");
  } else if (m.key == "term") {
    about =
        Tr("From 37+0 weeks a pregnancy is at term; a baby born before 37+0 weeks is called "
           "preterm.");
  } else if (m.key == "full-term") {
    about = Tr("From 39 weeks a pregnancy is called full term.");
  } else if (m.key == "due-date" && length == PregnancyLength::Weeks41) {
    about =
        Tr("The due date, counted as in France: 41 weeks since the start of the pregnancy. "
           "Only a few babies arrive exactly on it.");
  } else if (m.key == "due-date") {
    about =
        Tr("The due date: 40 weeks since the start of the pregnancy. Only a few babies "
           "arrive exactly on it.");
  } else {
    about =
        Tr("42 weeks since the start of the pregnancy. Your midwife or doctor will have "
           "talked with you about what happens when a pregnancy goes this long.");
  }
  return Concat(about, "\n\n", Tr(kCalendarDisclaimer));
}

// Whether libical writes this day as a date: outside its years it writes
// 00000000T000000 instead.
bool Writable(LocalDate date) { return icaltime_is_valid_time(DateValue(date)) != 0; }

// Every milestone and the day after it (its DTEND) can be written.
bool Fits(LocalDate dueDate, PregnancyLength length = PregnancyLength::Weeks40) {
  for (const Milestone& m : Milestones(dueDate, length)) {
    if (!Writable(m.date) || !Writable(m.date + std::chrono::days{1})) return false;
  }
  return true;
}

}  // namespace

LocalDate LastCalendarDueDate() {
  // Asked of libical itself, by halving between a date it writes and the
  // last date the program reads.
  static const LocalDate last = [] {
    LocalDate good{std::chrono::year{2000} / 1 / 1};
    LocalDate bad{std::chrono::year{kLastYear} / 12 / 31};
    if (Fits(bad)) return bad;
    while (bad - good > std::chrono::days{1}) {
      const LocalDate middle = good + (bad - good) / 2;
      (Fits(middle) ? good : bad) = middle;
    }
    return good;
  }();
  return last;
}

std::string CalendarRefusal(LocalDate dueDate, const DateStyle& dates, PregnancyLength length) {
  // At 41 weeks every milestone but the due date comes a week earlier: the
  // last due date for 40 weeks holds for both.
  const LocalDate last = LastCalendarDueDate();
  if (dueDate <= last && Fits(dueDate, length)) return {};
  // The year the writable dates end with: that of the last milestone's end.
  LocalDate lastDay = last;
  for (const Milestone& m : Milestones(last)) lastDay = std::max(lastDay, m.date);
  const int year = static_cast<int>(std::chrono::year_month_day{lastDay}.year());
  return Fill(Tr("a calendar holds due dates up to %1; the milestones of a later one would fall "
                 "after the year %2, where the calendar library's dates end"),
              {ShortDate(last, dates), std::to_string(year)});
}

std::optional<std::string> MilestoneCalendar(LocalDate dueDate,
                                             const std::function<std::string(int)>& weekText,
                                             const CalendarId& id, std::chrono::sys_seconds stamp,
                                             PregnancyLength length,
                                             const std::vector<CareItem>& care) {
  if (!CalendarRefusal(dueDate, {}, length).empty()) return std::nullopt;
  const TermNames term = TermNamesFor(CatalogueLanguage());
  std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> calendar(
      icalcomponent_new_vcalendar(), &icalcomponent_free);
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(
      calendar.get(), icalproperty_new_prodid("-//Tovalin//Tovalin " TOVALIN_VERSION "//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  const icaltimetype dtstamp = icaltime_from_timet_with_zone(
      static_cast<time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());
  for (const Milestone& m : Milestones(dueDate, length, term)) {
    icalcomponent* event = icalcomponent_new_vevent();
    const std::string uid = Concat(m.key, "-", id.id, "@", TOVALIN_APP_ID);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    icalcomponent_add_property(event, icalproperty_new_sequence(id.sequence));
    icalcomponent_add_property(event, icalproperty_new_dtstart(DateValue(m.date)));
    icalcomponent_add_property(event,
                               icalproperty_new_dtend(DateValue(m.date + std::chrono::days{1})));
    icalcomponent_add_property(event, icalproperty_new_summary(m.summary.c_str()));
    icalcomponent_add_property(
        event, icalproperty_new_description(Description(m, weekText, length, term).c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(calendar.get(), event);
  }
  for (const CareItem& item : care) {
    const LocalDate end = item.to + std::chrono::days{1};
    if (!Writable(item.from) || !Writable(end)) continue;
    icalcomponent* event = icalcomponent_new_vevent();
    const std::string uid = Concat("care-", item.id, "-", id.id, "@", TOVALIN_APP_ID);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    icalcomponent_add_property(event, icalproperty_new_sequence(id.sequence));
    icalcomponent_add_property(event, icalproperty_new_dtstart(DateValue(item.from)));
    icalcomponent_add_property(event, icalproperty_new_dtend(DateValue(end)));
    icalcomponent_add_property(event, icalproperty_new_summary(item.title.c_str()));
    const std::string about = Concat(item.why, "\n", item.url, "\n\n", Tr(kCalendarDisclaimer));
    icalcomponent_add_property(event, icalproperty_new_description(about.c_str()));
    icalcomponent_add_property(event, icalproperty_new_url(item.url.c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(calendar.get(), event);
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

}  // namespace tovalin
