// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "core/birth.hpp"
#include "core/pregnancy_length.hpp"
#include "core/snapshot.hpp"
#include "core/text_file.hpp"
#include "shell/environment.hpp"

namespace tovalin {

// The due-date file: the due date's text and CR LF, in the data folder. What
// the file holds is kept in memory; one stat() a second notices a change from
// outside, so an idle program neither opens nor reads it.
class DueDateFile {
 public:
  explicit DueDateFile(std::filesystem::path path) : path_(std::move(path)) {}

  enum class Outcome {
    Unchanged,  // the file already held the text
    Written,
    Failed,   // it could not be written; `problem()` says why
    Refused,  // something that is not our file is there: left alone
  };
  // Keeps the file equal to `text`. A save that failed is tried again at
  // the next call.
  Outcome keep(const QString& text);

  struct Saved {
    std::optional<QString> text;  // empty: nothing saved, or refused
    bool refused = false;         // the file is there but holds no readable due date
  };
  // Reads the file now.
  Saved read();

  // Whether the file changed on disk since it was last read or written here
  // (always true before the first look).
  bool changedOnDisk() const;

  const std::filesystem::path& path() const { return path_; }
  // Why the last keep() or read() failed or refused.
  const QString& problem() const { return problem_; }

 private:
  void look();
  std::optional<QString> knownText() const;

  std::filesystem::path path_;
  bool looked_ = false;
  FileStamp stamp_;
  FileRead::Status status_ = FileRead::Status::Missing;
  std::string known_;  // the file's bytes, when status_ is Read
  QString problem_;
};

// The pregnancy the program follows: the due date as the user typed it, the
// date read from that text in the order of the user's region, the baby's
// birth once it is recorded, and the two files that keep them between runs
// in month/day/year form. The due-date box edits the due date, the birth
// dialog the birth; every display reads them (through a snapshot of one
// moment) and hears when they changed.
//
// The model holds no window and shows nothing: a file it cannot read or
// write is reported through problem(), or in what the call returns, and the
// window shows it.
class Pregnancy : public QObject {
  Q_OBJECT
 public:
  explicit Pregnancy(const Environment& env, QObject* parent = nullptr);

  const QString& text() const { return text_; }
  const DueDate& due() const { return due_; }
  // How long the pregnancy runs to the due date: what every figure counted
  // from its start follows.
  PregnancyLength length() const { return length_; }

  // A new text for the due date, as typed in the region's order; says
  // changed() when it differs, and saves it at once.
  void setText(const QString& text);
  // Says changed() when the length differs.
  void setLength(PregnancyLength length);

  // A due date in the file's month/day/year form ("05/10/2027"), put in the
  // region's order ("10.05.2027") as if typed.
  void setSavedText(const QString& saved);

  // Everything the displays show for this moment: reads the clock once.
  Snapshot snapshot() const;

  // Keeps the file equal to the text; the first failure of a kind is
  // reported through problem().
  void save();

  // Once a tick: writes the file again only when the last save failed or
  // the file no longer holds the text (changed or removed from outside).
  void keepSaved();

  // Saves as the program ends: a failure is told on standard error.
  void saveAtExit();

  // Puts the saved due date back: only a file changed from outside since the
  // last save is read, and not while a text typed here is still unsaved (it
  // is never put back to the older one). A file that cannot be read is
  // reported once and left as it is. Returns whether the text changed.
  bool restore();

  // Whether the file held the text after the last save.
  bool fileInSync() const { return fileInSync_; }

  DueDateFile& file() { return file_; }

  // The birth: its moment once recorded, and its text as the file keeps it
  // (month/day/year).
  const BirthMoment& birth() const { return birth_; }
  const QString& birthText() const { return birthText_; }

  // What a change of the birth came to: `problem` says why it was not made.
  struct BirthChange {
    bool done = false;
    QString problem;
  };
  // Keeps a birth the rules have taken (the file's month/day/year text): the
  // file first, then the model. Nothing changes when it cannot be saved.
  [[nodiscard]] BirthChange recordBirth(const QString& text);
  // Forgets the birth and removes its file; nothing changes when the file
  // cannot be removed.
  [[nodiscard]] BirthChange takeBackBirth();
  // Reads the birth file again when it changed on disk since the last look;
  // a missing or damaged file means "not born yet" and is never saved over
  // by itself. Returns whether the birth changed.
  bool restoreBirth();
  const std::filesystem::path& birthPath() const { return birthFile_.path(); }
  // Why the birth file was not used at the last look (it cannot be read, or
  // holds no date), for a message; empty when it was read or is missing.
  const QString& birthProblem() const { return birthProblem_; }

 signals:
  // The text, and with it perhaps the date, or the length changed.
  void changed();
  // The birth was recorded, taken back or read from its file.
  void birthChanged();
  // The due-date file cannot be written or read: said once for each new
  // trouble, before anything else happens, so that a message shown for it
  // may run while the ticks go on.
  void problem(const QString& text);

 private:
  DueDateFile::Outcome keep();
  void report(const QString& text);
  void setBirth(const QString& text);
  // What the file holds for the text: month/day/year.
  QString savedForm() const;

  const Environment& env_;
  QString text_;
  DueDate due_;
  PregnancyLength length_ = PregnancyLength::Weeks40;
  DueDateFile file_;
  bool fileInSync_ = true;
  QString reported_;  // the trouble last reported; empty once it went away
  // The file's text that the box's text was restored from, and that text.
  struct Restored {
    QString saved, shown;
  };
  std::optional<Restored> restoredFrom_;
  DueDateFile birthFile_;
  QString birthProblem_;
  QString birthText_;
  BirthMoment birth_;
};

}  // namespace tovalin
