// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/birth.hpp"

#include <QWidget>
#include <system_error>

#include "core/due_date.hpp"
#include "core/due_date_file.hpp"
#include "core/folders.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Birth::Birth(const Environment& env, QWidget& window)
    : QObject(&window), env_(env), window_(window), file_(env.dataFolder / kBirthFileName) {}

void Birth::set(const QString& text) {
  const BirthMoment moment = ParseDueDate(text.toStdString());
  const QString kept = moment ? text : QString();
  if (kept == text_ && moment == moment_) return;
  text_ = kept;
  moment_ = moment;
  emit changed();
}

bool Birth::record(const QString& text) {
  switch (file_.keep(text)) {
    case DueDateFile::Outcome::Unchanged:
    case DueDateFile::Outcome::Written:
      set(text);
      return true;
    case DueDateFile::Outcome::Failed:
    case DueDateFile::Outcome::Refused:
      break;
  }
  env_.dialogs->warning(&window_, QTr("The Baby Is Here"),
                        QTr("Tovalin cannot save the date of birth to\n%1:\n%2.\n\n"
                            "Nothing was recorded. Check that the folder exists and that you "
                            "may write to it, and that nothing else is in the file's place.")
                            .arg(PathText(file_.path()), file_.problem()));
  return false;
}

bool Birth::takeBack() {
  std::error_code ec;
  std::filesystem::remove(file_.path(), ec);
  if (ec) {
    env_.dialogs->warning(&window_, QTr("The Baby Is Here"),
                          QTr("Tovalin cannot remove the date of birth from\n%1:\n%2.")
                              .arg(PathText(file_.path()), QString::fromStdString(ec.message())));
    return false;
  }
  (void)file_.read();
  set(QString());
  return true;
}

bool Birth::restore() {
  if (!file_.changedOnDisk()) return false;
  const BirthMoment before = moment_;
  const DueDateFile::Saved saved = file_.read();
  set(saved.text.value_or(QString()));
  const SavedBirth looked = ReadSavedBirth(file_.path());
  problem_ = looked.problem.empty() || moment_
                 ? QString()
                 : QTr("Tovalin cannot read the saved date of birth from\n%1:\n%2.\n\n"
                       "The file is left as it is. Check the file's permissions, or record "
                       "the birth again.")
                       .arg(PathText(file_.path()), QString::fromStdString(looked.problem));
  return moment_ != before;
}

}  // namespace tovalin
