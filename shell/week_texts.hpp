// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QString>
#include <array>
#include <string>

#include "core/translate.hpp"

namespace tovalin {

// The weekly information texts, compiled into the program. The text of
// week N is the item named "wN"; weeks 1 and 2 share one text. Week 41 is
// the last week where the due date falls at 41 weeks, and one more text is
// for the time past the due date. Each text is held exactly as written: a
// heading, paragraphs, CR LF line ends. The texts are in the variant of the
// texts in use (TextVariant: "de", "en_US", ...) where they are written in
// it, else in the British English originals.
class WeekTexts {
 public:
  explicit WeekTexts(const std::string& variant = TextVariant());

  static constexpr int kLastWeek = 41;

  // The text of week 1 to 41; empty for any other number.
  QString text(int week) const;

  // The text for the days past the due date.
  const QString& pastDue() const { return pastDue_; }

  // The text of the item named "w1" ... "w41"; empty for any other name.
  QString named(const QString& name) const;

  // A text as a text box shows it: CR LF line ends become line breaks.
  static QString forDisplay(const QString& text);

 private:
  std::array<QString, kLastWeek> texts_;
  QString pastDue_;
};

}  // namespace tovalin
