// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace tovalin {

// The notes window: a small tool window with one large text box, as large
// as the desktop's font asks and resizable.
class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(QWidget* owner);

  static constexpr int kClientWidth = 320;   // 4800 twips
  static constexpr int kClientHeight = 336;  // 5040 twips

  // The hint an empty box shows, greyed, until the user types: three lines,
  // each ended by CR LF, 153 characters. It is never part of the notes.
  static QString initialText();

  // The box's text with CR LF line ends, as the notes file holds it.
  QString notesText() const;
  // Puts a text in the box as typing would: it is new, and saved on close.
  void setNotesText(const QString& text);
  // Shows the text the notes file holds: saved as it is, so nothing needs
  // saving until the user edits it.
  void showSavedNotes(const QString& text);
  // Typed since the notes were shown or last saved.
  bool edited() const;
  void markSaved();

  // The one large box that holds the notes.
  QPlainTextEdit* notesBox() const { return Text1; }

  // A line longer than this is shown in pieces of about this many
  // characters, each a paragraph of the box that continues the line before:
  // the box lays out a whole paragraph at each keystroke, so one long line
  // (a pasted log, a megabyte of data) would freeze it. The pieces are
  // joined again when the notes are saved.
  static constexpr int kPieceLength = 2000;

  // Asked before the window closes; returning false keeps it open.
  std::function<bool()> canClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fill(const QString& text);

  QPlainTextEdit* Text1;
};

}  // namespace tovalin
