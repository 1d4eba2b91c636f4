// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>

#include "core/birth.hpp"
#include "shell/environment.hpp"
#include "shell/pregnancy.hpp"

class QWidget;

namespace tovalin {

// The baby's birth, once it is recorded: the text as typed (in the due
// date's grammar), the moment read from it, and the birth file that keeps it
// between runs, written and read as the due-date file is. A missing or
// damaged file means "not born yet": it is never saved over by itself.
class Birth : public QObject {
  Q_OBJECT
 public:
  // `window`: where messages about the file are shown.
  Birth(const Environment& env, QWidget& window);

  const BirthMoment& moment() const { return moment_; }
  const QString& text() const { return text_; }

  // Keeps a birth the rules have taken: the file first, then the model.
  // False, with a message shown and nothing changed, when it cannot be saved.
  bool record(const QString& text);

  // Forgets the birth and removes its file; false, with a message shown,
  // when the file cannot be removed.
  bool takeBack();

  // Reads the file again when it changed on disk since the last look;
  // returns whether the birth changed.
  bool restore();

  // Why the birth file was not used at the last look (it cannot be read, or
  // holds no date), for a message; empty when it was read or is missing.
  // The file is left as it is.
  const QString& problem() const { return problem_; }

  const std::filesystem::path& path() const { return file_.path(); }

 signals:
  void changed();

 private:
  void set(const QString& text);

  const Environment& env_;
  QWidget& window_;
  DueDateFile file_;
  QString text_;
  BirthMoment moment_;
  QString problem_;
};

}  // namespace tovalin
