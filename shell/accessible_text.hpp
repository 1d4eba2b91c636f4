// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QAccessible>
#include <QString>
#include <QTextBoundaryFinder>

class QAccessibleInterface;
class QObject;

namespace tovalin {

// A piece of text: [start, end) in UTF-16 code units.
struct TextSpan {
  int start = -1;
  int end = -1;
  bool operator==(const TextSpan&) const = default;
};

// The character (grapheme), word or sentence of `text` that holds `offset`.
// Words alternate with what lies between them (spaces, punctuation), as
// assistive technology expects. At the end of the text a character is the
// empty piece there, while a word or sentence is the last one, so that
// "the word before the caret" at the end of a box is its last word. Every
// step is bounded by the text's length: no query can spin.
TextSpan TextItemAt(const QString& text, int offset, QTextBoundaryFinder::BoundaryType type,
                    bool endTakesLast);

// Accessible interfaces for the program's text controls (line edits, spin
// boxes, plain-text and rich-text boxes) whose text boundaries are computed
// by the bounded rules above instead of Qt's own, which can loop for good
// when a screen reader asks for the word at the end of a box. Returns null
// for any other object, so that Qt's own interface serves it.
QAccessibleInterface* SafeTextAccessible(const QString& className, QObject* object);

// Whether `iface` answers text queries by these rules.
bool IsSafeTextAccessible(QAccessibleInterface* iface);

}  // namespace tovalin
