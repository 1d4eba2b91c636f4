// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/pregnancy.hpp"

#include <cstdio>
#include <system_error>

#include "core/due_date.hpp"
#include "core/due_date_file.hpp"
#include "core/folders.hpp"
#include "core/text_file.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

QString Reason(const std::string& reason) { return QString::fromLocal8Bit(reason.c_str()); }

}  // namespace

void DueDateFile::look() {
  stamp_ = StampOf(path_);
  SavedDueDate got = ReadDueDateFile(path_);
  status_ = got.status;
  known_ = std::move(got.bytes);
  problem_ = Reason(got.reason);
  looked_ = true;
}

std::optional<QString> DueDateFile::knownText() const {
  if (status_ != FileRead::Status::Read) return std::nullopt;
  const auto text = DecodeTextFile(known_);
  if (!text) return std::nullopt;
  return QString::fromStdString(*text);
}

DueDateFile::Outcome DueDateFile::keep(const QString& text) {
  if (!looked_ || StampOf(path_) != stamp_) look();
  switch (status_) {
    case FileRead::Status::NotAFile:
    case FileRead::Status::TooLarge:
    case FileRead::Status::Unreadable:
      return Outcome::Refused;
    case FileRead::Status::Read:
    case FileRead::Status::Missing:
      break;
  }
  const QByteArray utf8 = text.toUtf8();
  const std::string bytes =
      EncodeTextFile({utf8.constData(), static_cast<std::size_t>(utf8.size())});
  if (status_ == FileRead::Status::Read && known_ == bytes) return Outcome::Unchanged;

  // A save that failed is tried again each time: room may have come back
  // (a full disk, a file system out of inodes, a read-only mount made
  // writable) without anything in the folder changing. A failed try leaves
  // nothing behind.
  std::string error;
  if (!WriteFileAtomically(path_, bytes, &error)) {
    problem_ = Reason(error);
    return Outcome::Failed;
  }
  known_ = bytes;
  status_ = FileRead::Status::Read;
  stamp_ = StampOf(path_);
  return Outcome::Written;
}

bool DueDateFile::changedOnDisk() const { return !looked_ || StampOf(path_) != stamp_; }

DueDateFile::Saved DueDateFile::read() {
  look();
  Saved saved;
  saved.refused = status_ != FileRead::Status::Read && status_ != FileRead::Status::Missing;
  saved.text = knownText();
  return saved;
}

Pregnancy::Pregnancy(const Environment& env, QObject* parent)
    : QObject(parent),
      env_(env),
      file_(env.dataFolder / kDueDateFileName),
      birthFile_(env.dataFolder / kBirthFileName) {}

void Pregnancy::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  due_ = ReadTypedDate(text_, env_.dates);
  emit changed();
  // What was typed is on disk at once, not a second later.
  save();
}

void Pregnancy::setSavedText(const QString& saved) { setText(TypedForm(saved, env_.dates)); }

QString Pregnancy::savedForm() const {
  if (restoredFrom_ && restoredFrom_->shown == text_) return restoredFrom_->saved;
  return SavedForm(text_, env_.dates);
}

void Pregnancy::setLength(PregnancyLength length) {
  if (length == length_) return;
  length_ = length;
  emit changed();
}

Snapshot Pregnancy::snapshot() const { return TakeSnapshot(due_, env_.clock(), birth_, length_); }

DueDateFile::Outcome Pregnancy::keep() {
  const DueDateFile::Outcome outcome = file_.keep(savedForm());
  fileInSync_ =
      outcome == DueDateFile::Outcome::Unchanged || outcome == DueDateFile::Outcome::Written;
  return outcome;
}

void Pregnancy::report(const QString& text) {
  if (text == reported_) return;
  // Noted before it is said: a message shown for it lets the ticks go on.
  reported_ = text;
  emit problem(text);
}

namespace {

QString NotReadMessage(const DueDateFile& file) {
  return QTr("Tovalin cannot read the saved due date from\n%1:\n%2.\n\n"
             "The file is left as it is, and Tovalin will not save over it. Check the "
             "file's permissions, or move it away; then type the due date again.")
      .arg(QString::fromStdString(file.path().string()), file.problem());
}

QString NotSavedMessage(const DueDateFile& file) {
  return QTr("Tovalin cannot save the due date to\n%1:\n%2.\n\n"
             "The date stays in the window, and Tovalin keeps trying to save it. "
             "Check that the folder exists, that its disk has room and that you may write "
             "to it.")
      .arg(QString::fromStdString(file.path().string()), file.problem());
}

}  // namespace

void Pregnancy::save() {
  switch (keep()) {
    case DueDateFile::Outcome::Unchanged:
    case DueDateFile::Outcome::Written:
      reported_.clear();  // a later failure is news again
      break;
    case DueDateFile::Outcome::Failed:
      report(NotSavedMessage(file_));
      break;
    case DueDateFile::Outcome::Refused:
      report(NotReadMessage(file_));
      break;
  }
}

void Pregnancy::keepSaved() {
  // A failed save is tried again (room may have come back); a file changed
  // or removed from outside gets the text back. A file that holds the text
  // costs one stat() and is neither read nor written.
  save();
}

void Pregnancy::saveAtExit() {
  const DueDateFile::Outcome outcome = keep();
  if (outcome != DueDateFile::Outcome::Failed && outcome != DueDateFile::Outcome::Refused) return;
  // Nobody is left to read a message: say it where it can be read.
  const QString line =
      QTr("the due date \"%1\" was not saved to %2: %3")
          .arg(text_, QString::fromStdString(file_.path().string()), file_.problem());
  std::fprintf(stderr, "tovalin: %s\n", line.toLocal8Bit().constData());
}

bool Pregnancy::restore() {
  if (!fileInSync_ || !file_.changedOnDisk()) return false;
  const DueDateFile::Saved saved = file_.read();
  if (saved.refused) report(NotReadMessage(file_));
  if (!saved.text || *saved.text == savedForm()) return false;
  const QString before = text_;
  // The file keeps its own text for the date as long as the box shows it.
  restoredFrom_ = Restored{*saved.text, TypedForm(*saved.text, env_.dates)};
  setSavedText(*saved.text);
  return text_ != before;
}

void Pregnancy::setBirth(const QString& text) {
  const BirthMoment moment = ParseDueDate(text.toStdString());
  const QString kept = moment ? text : QString();
  if (kept == birthText_ && moment == birth_) return;
  birthText_ = kept;
  birth_ = moment;
  emit birthChanged();
}

Pregnancy::BirthChange Pregnancy::recordBirth(const QString& text) {
  switch (birthFile_.keep(text)) {
    case DueDateFile::Outcome::Unchanged:
    case DueDateFile::Outcome::Written:
      setBirth(text);
      return {true, {}};
    case DueDateFile::Outcome::Failed:
    case DueDateFile::Outcome::Refused:
      break;
  }
  return {false, QTr("Tovalin cannot save the date of birth to\n%1:\n%2.\n\n"
                     "Nothing was recorded. Check that the folder exists and that you "
                     "may write to it, and that nothing else is in the file's place.")
                     .arg(PathText(birthFile_.path()), birthFile_.problem())};
}

Pregnancy::BirthChange Pregnancy::takeBackBirth() {
  std::error_code ec;
  std::filesystem::remove(birthFile_.path(), ec);
  if (ec) {
    return {false, QTr("Tovalin cannot remove the date of birth from\n%1:\n%2.")
                       .arg(PathText(birthFile_.path()), QString::fromStdString(ec.message()))};
  }
  (void)birthFile_.read();
  setBirth(QString());
  return {true, {}};
}

bool Pregnancy::restoreBirth() {
  if (!birthFile_.changedOnDisk()) return false;
  const BirthMoment before = birth_;
  const DueDateFile::Saved saved = birthFile_.read();
  setBirth(saved.text.value_or(QString()));
  // A file that is there but holds no readable birth is said, and left as it
  // is: the birth is not taken as unrecorded without a word.
  const SavedBirth looked = ReadSavedBirth(birthFile_.path());
  birthProblem_ =
      looked.problem.empty() || birth_
          ? QString()
          : QTr("Tovalin cannot read the saved date of birth from\n%1:\n%2.\n\n"
                "The file is left as it is. Check the file's permissions, or record "
                "the birth again.")
                .arg(PathText(birthFile_.path()), QString::fromStdString(looked.problem));
  return birth_ != before;
}

}  // namespace tovalin
