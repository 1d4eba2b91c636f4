// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "notes/notes.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QPlainTextEdit>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
  noteFileState();
  window_ = new Form3(&form_);
  window_->canClose = [this] { return onWindowClosing(); };
  // Placed before it shows, so that it never flashes up elsewhere.
  placeBesideMainWindow();
  window_->show();
  // Notes read from their file are not written back until they are edited:
  // a file in the older program's code page, or with a stray byte, stays
  // byte for byte as it is. A new or empty file shows the box's hint.
  const std::optional<std::string> text = DecodeTextFile(file.bytes);
  if (text) window_->showSavedNotes(QString::fromStdString(*text));
  readBytes_ = file.bytes;
  readText_ = text.value_or(std::string());
  window_->activateWindow();
  window_->notesBox()->setFocus();
}

void Notes::noteFileState() {
  linkStamp_ = LinkStampOf(path_);
  fileStamp_ = StampOf(path_);
}

namespace {

// A name beside the notes for the version found changed on disk, saying so
// and when: "tvln-changed-elsewhere-2026-12-13-05-50-12.bbd".
std::filesystem::path ChangedElsewhereName(const std::filesystem::path& notes, int attempt) {
  std::string name =
      notes.stem().string() + "-changed-elsewhere-" +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")).toStdString();
  if (attempt > 0) {
    // Appended in two steps: "-" + a temporary string trips a false GCC 12
    // -Wrestrict warning at -O3.
    name += '-';
    name += std::to_string(attempt + 1);
  }
  return notes.parent_path() / (name + notes.extension().string());
}

}  // namespace

bool Notes::save(QString* reason, bool quiet) {
  if (!window_->edited()) return true;
  const QString text = window_->notesText();
  const QByteArray utf8 = text.toUtf8();
  // The lines as the box showed them, one at each CR LF, LF or bare CR,
  // worked out from the file rather than asked of the box: a line keeps its
  // bytes only when it reads as what is in the box now.
  std::string shown = CrLfToLf(readText_);
  std::replace(shown.begin(), shown.end(), '\r', '\n');
  shown = LfToCrLf(shown);
  const std::string bytes = EncodeEditedText(
      readBytes_, shown, {utf8.constData(), static_cast<std::size_t>(utf8.size())});
  // A file past the cap could not be opened again: the old file stays whole.
  if (bytes.size() > kNotesCap) {
    if (reason) {
      *reason = QTr("they are longer than the %1 MiB notes can hold; shorten them")
                    .arg(kNotesCap / (1024 * 1024));
    }
    return false;
  }
  // Changed on disk since it was read here (replaced, edited, put there, or
  // swapped for a link): that version moves aside, whole, link and all, and
  // these notes take its place. Only a file removed meanwhile is simply
  // written again.
  const FileStamp link = LinkStampOf(path_);
  const bool changed = link.error != ENOENT && (link != linkStamp_ || StampOf(path_) != fileStamp_);
  std::filesystem::path keptAs;
  if (changed) {
    for (int attempt = 0; attempt < 100 && keptAs.empty(); ++attempt) {
      const std::filesystem::path aside = ChangedElsewhereName(path_, attempt);
      if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
        keptAs = aside;
      } else if (errno != EEXIST) {
        break;
      }
    }
    if (keptAs.empty()) {
      if (reason) {
        *reason = QTr("they were changed elsewhere while this window was open, and that "
                      "version cannot be moved aside (%1); copy these notes somewhere safe")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
      }
      return false;
    }
  }
  std::string error;
  // What is written is a file at the notes' place: a link followed only when
  // it was there when the notes were read.
  const bool followLinks = !changed && S_ISLNK(linkStamp_.mode);
  const bool ok = WriteFileAtomically(path_, bytes, &error, followLinks);
  if (ok) {
    window_->markSaved();
    noteFileState();
    readBytes_ = bytes;
    readText_ = utf8.toStdString();
  } else if (reason) {
    *reason = QString::fromStdString(error);
  }
  if (!keptAs.empty()) {
    const QString text =
        QTr("Your notes were changed elsewhere while the notes window was open (by another "
            "program, or a sync from another computer). Nothing is lost: that version is kept "
            "as\n%1\nand the notes from this window are in\n%2.")
            .arg(QString::fromStdString(keptAs.string()), QString::fromStdString(path_.string()));
    if (quiet) {
      std::fprintf(stderr, "tovalin: %s\n", text.toLocal8Bit().constData());
    } else {
      env_.dialogs->information(window_, QStringLiteral("Tovalin"), text);
    }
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
  if (!save(&reason, true)) {
    // Nobody is left to answer a question: say it where it can be read.
    const QString line = QTr("your notes could not be saved to %1: %2")
                             .arg(QString::fromStdString(path_.string()), reason);
    std::fprintf(stderr, "tovalin: %s\n", line.toLocal8Bit().constData());
  }
  savedForExit_ = true;
}

}  // namespace tovalin
