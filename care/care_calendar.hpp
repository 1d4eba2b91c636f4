// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "care/care_dialog.hpp"
#include "core/care_done.hpp"
#include "core/snapshot.hpp"
#include "shell/environment.hpp"

class QAction;
class QUrl;
class QWidget;

namespace tovalin {

class Label;
class Settings;

// The care calendar: what the country's care path holds for this pregnancy
// (the scans and tests, the appointments, the vaccinations, the leave, the
// baby's check-ups). The step that comes next, or runs now, stands above the
// week's text; "Care Calendar..." lists them all, with a "done" tick each
// kept in the data folder, France's choice of the children born before, and
// a PDF for the midwife or the employer.
class CareCalendar : public QObject {
  Q_OBJECT
 public:
  // `line`: the label above the week's text, which this writes and which
  // opens the list. `pack`: the country pack in use, asked afresh each day.
  CareCalendar(QWidget& window, Label& line, const Environment& env, Settings& settings,
               std::function<const Country&()> pack);

  // Follows the moment shown: the line and an open list change when the
  // day, the due date or the birth does (anything else costs a comparison).
  void follow(const Snapshot& snapshot);

  // Opens the list, or brings it to the front.
  void show();

  // Writes the list as a PDF to `file`; false, and said, when it could not.
  bool savePdf(const QString& file);

  // What the line and the list show.
  const CareView& view() const { return view_; }
  CareDialog* dialog() const { return dialog_; }
  std::filesystem::path ticksFile() const { return env_.dataFolder / kCareDoneFileName; }

  QAction* action;  // "Care Calendar..."

 private:
  struct Key {
    std::optional<LocalDate> due, birth;
    LocalDate today;
    const Country* pack = nullptr;
    int children = 0;
    bool operator==(const Key&) const = default;
  };
  void refresh(LocalDate today);
  void showLine();
  void readTicks();
  void toggle(const std::string& id, bool done);
  void chooseChildren(int childrenBefore);
  void openPage(const QUrl& url);
  void exportPdf();

  QWidget& window_;
  Label& line_;
  const Environment& env_;
  Settings& settings_;
  std::function<const Country&()> pack_;
  std::optional<LocalDate> due_, birth_;
  std::optional<Key> shown_;
  CareDone ticks_;
  bool ticksRead_ = false;
  CareView view_;
  QPointer<CareDialog> dialog_;
};

// The list as a document to print: the dates it was worked out from, the
// note to check with the midwife, doctor, employer or insurer, and a table
// of every step with its window, place on the day, tick, reason and page.
QString CareDocumentHtml(const CareView& view);

// The document as a PDF, on A4 paper, or Letter where the region measures
// in inches.
QByteArray CarePdf(const CareView& view);

}  // namespace tovalin
