// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "notes/notes.hpp"

#include <QPlainTextEdit>
#include <cstdio>

#include "core/folders.hpp"
#include "core/text_file.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Notes::Notes(Form1& form, const Environment& env)
    : QObject(&form), form_(form), env_(env), path_(env.dataFolder / kNotesFileName) {
  connect(form_.notesLink(), &Label::clicked, this, &Notes::open);
}

void Notes::placeBesideMainWindow() { window_->move(BesideMainWindow(form_)); }

void Notes::open() {
  if (window_) {
    // Already open: what was typed since it opened stays.
    placeBesideMainWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->notesBox()->setFocus();
    return;
  }
  // Read before anything opens: notes that cannot be read are never shown
  // as empty, and so never saved over.
  const FileRead file = ReadSmallFile(path_, kNotesCap);
  if (file.status != FileRead::Status::Read && file.status != FileRead::Status::Missing) {
    env_.dialogs->warning(&form_, QStringLiteral("Tovalin"),
                          QTr("Your notes cannot be opened from\n%1:\n%2.\n\n"
                              "The file is left as it is, and nothing is saved over it. Check the "
                              "file's permissions, or move it away to start new notes.")
                              .arg(QString::fromStdString(path_.string()),
                                   QString::fromLocal8Bit(file.reason.c_str())));
    return;
  }
  window_ = new Form3(&form_);
  window_->canClose = [this] { return onWindowClosing(); };
  // Placed before it shows, so that it never flashes up elsewhere.
  placeBesideMainWindow();
  window_->show();
  // Notes read from their file are not written back until they are edited:
  // a file in the older program's code page, or with a stray byte, stays
  // byte for byte as it is. A new or empty file gets the initial text.
  if (const auto text = DecodeTextFile(file.bytes)) {
    window_->showSavedNotes(QString::fromStdString(*text));
  }
  window_->activateWindow();
  window_->notesBox()->setFocus();
}

bool Notes::save(QString* reason) {
  if (!window_->edited()) return true;
  const QByteArray utf8 = window_->notesText().toUtf8();
  const std::string bytes =
      EncodeTextFile({utf8.constData(), static_cast<std::size_t>(utf8.size())});
  // A file past the cap could not be opened again: the old file stays whole.
  if (bytes.size() > kNotesCap) {
    if (reason) {
      *reason = QTr("they are longer than the %1 MiB notes can hold; shorten them")
                    .arg(kNotesCap / (1024 * 1024));
    }
    return false;
  }
  std::string error;
  const bool ok = WriteFileAtomically(path_, bytes, &error);
  if (ok) {
    window_->markSaved();
  } else if (reason) {
    *reason = QString::fromStdString(error);
  }
  return ok;
}

bool Notes::askAfterFailure() {
  for (;;) {
    QString reason;
    if (save(&reason)) return true;
    const QString text = QTr("Your notes could not be saved to %1:\n%2.\n\n"
                             "Keep the notes open to copy them somewhere safe, try again, or "
                             "discard them.")
                             .arg(QString::fromStdString(path_.string()), reason);
    switch (env_.dialogs->notesNotSaved(window_, text)) {
      case Dialogs::SaveFailure::Retry:
        continue;
      case Dialogs::SaveFailure::Discard:
        return true;
      case Dialogs::SaveFailure::KeepOpen:
        return false;
    }
  }
}

bool Notes::onWindowClosing() {
  const bool close = askAfterFailure();
  if (close) {
    // The main window becomes the active one again.
    form_.activateWindow();
    emit windowClosed();
  }
  return close;
}

bool Notes::saveBeforeExit() {
  if (!window_ || savedForExit_) return true;
  if (!askAfterFailure()) {
    window_->raise();
    window_->activateWindow();
    return false;
  }
  savedForExit_ = true;
  return true;
}

bool Notes::saveOpenNotes() {
  if (!window_) return true;
  return askAfterFailure();
}

void Notes::saveQuietly() {
  if (!window_ || savedForExit_) return;
  QString reason;
  if (!save(&reason)) {
    // Nobody is left to answer a question: say it where it can be read.
    const QString line = QTr("your notes could not be saved to %1: %2")
                             .arg(QString::fromStdString(path_.string()), reason);
    std::fprintf(stderr, "tovalin: %s\n", line.toLocal8Bit().constData());
  }
  savedForExit_ = true;
}

}  // namespace tovalin
