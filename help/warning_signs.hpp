// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBrowser>
#include <string>

#include "core/translate.hpp"

class QAction;
#include <QDialog>

namespace tovalin {

class Form1;

// "When to Get Help": the signs that mean calling the midwife, the doctor or
// the emergency number now, one click (or F1) away. The page opens in a small
// window beside the main window and never blocks it.
class WarningSigns : public QObject {
  Q_OBJECT
 public:
  explicit WarningSigns(Form1& form);

  // Opens the page, or brings an open one to the front; at the anchor when
  // one is set.
  void show();

  // Where the page opens: "after-birth" after the birth; empty: at the top.
  void setAnchor(const QString& anchor) { anchor_ = anchor; }

  // The page as the window shows it (rich text), in a variant of the texts
  // ("de", "en_US", ...).
  static QString pageHtml(const std::string& variant = TextVariant());

  QDialog* window() const { return window_; }
  QTextBrowser* page() const { return page_; }

  QAction* action;  // "When to Get Help", F1 in the main window

 private:
  Form1& form_;
  QPointer<QDialog> window_;
  QPointer<QTextBrowser> page_;
  QString anchor_;
};

}  // namespace tovalin
