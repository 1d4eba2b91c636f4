// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace tovalin {

// The notes window: a small fixed tool window with one large text box.
class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(QWidget* owner);

  static constexpr int kClientWidth = 320;   // 4800 twips
  static constexpr int kClientHeight = 336;  // 5040 twips

  // The text the box holds when the window is created: three lines, each
  // ended by CR LF, 153 characters.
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

  // Asked before the window closes; returning false keeps it open.
  std::function<bool()> canClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* Text1;
};

}  // namespace tovalin
