// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>

#include "core/text_file.hpp"
#include "notes/form3.hpp"
#include "shell/environment.hpp"

namespace tovalin {

class Form1;

// The user's private notes: "My Notes" opens the notes window beside the main
// window with the saved notes; closing it saves them. Notes are never lost
// silently: they are also saved when the program ends, and a failed save
// is reported with the choice to keep the window open. Notes changed on
// disk while the window was open (a sync, an editor) are never saved over:
// that version is kept beside them under a name that says so, and the user
// is told.
class Notes : public QObject {
  Q_OBJECT
 public:
  // Notes files larger than this are not opened (nor saved over).
  static constexpr std::size_t kNotesCap = 16 * 1024 * 1024;

  Notes(Form1& form, const Environment& env);

  // Opens the window, or brings an open one back beside the main window
  // with its text as it is.
  void open();

  // Saves an open window's notes; asks the user when that fails. Returns
  // false when the user chose to keep the program open.
  bool saveBeforeExit();

  // Saves an open window's notes now and keeps the window open; asks the
  // user when that fails. Returns false when the user chose to keep it.
  bool saveOpenNotes();

  // Saves an open window's notes without asking (the session is ending).
  void saveQuietly();

  Form3* window() const { return window_; }

 signals:
  // The notes window closed after its notes were saved (or discarded).
  void windowClosed();

 private:
  bool save(QString* reason, bool quiet = false);
  void noteFileState();
  bool onWindowClosing();
  bool askAfterFailure();
  void placeBesideMainWindow();

  Form1& form_;
  const Environment& env_;
  std::filesystem::path path_;
  QPointer<Form3> window_;
  bool savedForExit_ = false;
  // The notes file as it was when read or last saved here: the path itself
  // (a link or the file) and the file it names.
  FileStamp linkStamp_, fileStamp_;
  // The file's bytes as read or last saved here, and their text: the lines
  // left alone are saved with their own bytes.
  std::string readBytes_;
  std::string readText_;
};

}  // namespace tovalin
