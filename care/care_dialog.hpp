// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QDialog>
#include <QUrl>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "care/care_texts.hpp"
#include "core/countries/country.hpp"
#include "core/region.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovalin {

// What the care calendar shows: the items of the path on one day, the ones
// ticked done and whether ticks can be kept.
struct CareView {
  std::vector<CareItem> items;
  std::vector<CareStatus> statuses;  // one an item, on `today`
  LocalDate today;
  CareTime time;
  LocalDate due;
  DateStyle style;
  std::set<std::string> done;
  // Empty when ticks are kept; else why they cannot be.
  QString ticksProblem;
  // Whether the path changes with the children born before (France's leave)
  // and the choice made.
  bool childrenMatter = false;
  int childrenBefore = 0;
  // The item the main window names, if any.
  std::optional<std::size_t> leading;
};

// The words the list and the PDF use for an item's place on the day: "Over",
// "Now", "Next"; empty for later ones.
QString CareStatusText(CareStatus status);

// The list of the care path: every item with its window in dates and weeks,
// past ones greyed, the running ones in bold, a "done" tick each; below it
// the selected item's reason and official page. It opens beside the main
// window and never blocks it; Esc closes it.
class CareDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CareDialog(QWidget* parent);

  // Shows the path; the item selected before stays selected, else the one
  // the main window names.
  void showView(const CareView& view);

  QTreeWidget* list() const { return list_; }
  QComboBox* childrenChoice() const { return children_; }
  QTextBrowser* details() const { return details_; }
  QLabel* problem() const { return problem_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* pdfButton() const { return pdf_; }

  // The list's columns.
  enum Column { ItemColumn, WhenColumn, WeeksColumn, StatusColumn, ColumnCount };

 signals:
  void doneToggled(const std::string& id, bool done);
  void childrenChosen(int childrenBefore);
  void pageWanted(const QUrl& url);
  void pdfWanted();

 private:
  void showDetails();
  const CareItem* current() const;

  CareView view_;
  QLabel* heading_;
  QLabel* childrenLabel_;
  QComboBox* children_;
  QLabel* problem_;
  QTreeWidget* list_;
  QTextBrowser* details_;
  QPushButton* open_;
  QPushButton* pdf_;
  bool filling_ = false;
};

}  // namespace tovalin
