// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "care/care_calendar.hpp"

#include <QAction>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

#include "core/care.hpp"
#include "core/text_file.hpp"
#include "shell/controls.hpp"
#include "shell/region_dates.hpp"
#include "shell/settings.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

// Whether the number of children born before changes the path: a first
// baby's extra appointments, France's longer leave from the third child.
bool ChildrenMatter(const Country& pack, LocalDate due, std::optional<LocalDate> birth) {
  const auto same = [](const std::vector<CareItem>& a, const std::vector<CareItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CareItem& x, const CareItem& y) {
                        return x.id == y.id && x.from == y.from && x.to == y.to;
                      });
  };
  const auto none = CarePath(pack, due, birth, 0);
  return !same(none, CarePath(pack, due, birth, 1)) || !same(none, CarePath(pack, due, birth, 2));
}

// The item the main window names: of those not ticked done, the one running
// that ends first, else the next to begin.
std::optional<std::size_t> Leading(const CareView& view) {
  std::vector<CareItem> open;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < view.items.size(); ++i) {
    if (view.done.count(view.items[i].id) != 0) continue;
    open.push_back(view.items[i]);
    at.push_back(i);
  }
  const std::optional<std::size_t> next = NextCareItem(open, view.today);
  if (!next) return std::nullopt;
  return at[*next];
}

}  // namespace

CareCalendar::CareCalendar(QWidget& window, Label& line, const Environment& env,
                           Settings& settings, std::function<const Country&()> pack)
    : QObject(&window),
      window_(window),
      line_(line),
      env_(env),
      settings_(settings),
      pack_(std::move(pack)) {
  action = new QAction(QTr("Care Calendar..."), this);
  action->setToolTip(QTr("The scans, tests, appointments, vaccinations, leave and the baby's "
                         "check-ups of your country, with their dates"));
  connect(action, &QAction::triggered, this, &CareCalendar::show);
  connect(&line_, &Label::clicked, this, &CareCalendar::show);
  line_.setAccessibleDescription(QTr("Opens the care calendar"));
}

void CareCalendar::follow(const Snapshot& snapshot) {
  due_ = snapshot.due ? std::optional(DateOf(*snapshot.due)) : std::nullopt;
  birth_ = snapshot.born ? std::optional(DateOf(*snapshot.born)) : std::nullopt;
  refresh(DateOf(snapshot.now));
}

void CareCalendar::refresh(LocalDate today) {
  const Country& pack = pack_();
  const Key key{due_, birth_, today, &pack, settings_.childrenBefore()};
  if (shown_ == key) return;
  shown_ = key;
  if (!ticksRead_) readTicks();
  view_ = CareView{};
  view_.today = today;
  view_.style = env_.dates;
  view_.done = ticks_.ids;
  if (!ticks_.writable) view_.ticksProblem = QString::fromStdString(ticks_.problem);
  view_.childrenBefore = key.children;
  if (due_) {
    view_.due = *due_;
    view_.time = CareTime{CareStart(pack, *due_), *due_, birth_};
    view_.items = CarePath(pack, *due_, birth_, key.children);
    view_.statuses = CareStatuses(view_.items, today);
    view_.childrenMatter = ChildrenMatter(pack, *due_, birth_);
    view_.leading = Leading(view_);
  }
  showLine();
  if (dialog_) dialog_->showView(view_);
}

void CareCalendar::showLine() {
  if (!view_.leading) {
    line_.hide();
    line_.setText(QString());
    return;
  }
  const QString text =
      CareLineText(view_.items[*view_.leading], view_.today, view_.time, view_.style);
  // The whole line for a screen reader and in the tooltip; on the window as
  // much as fits.
  line_.setText(QFontMetrics(line_.font()).elidedText(text, Qt::ElideRight, line_.width()));
  line_.setToolTip(text);
  line_.setAccessibleName(text);
  line_.show();
}

void CareCalendar::readTicks() {
  ticks_ = ReadCareDone(env_.dataFolder);
  ticksRead_ = true;
}

void CareCalendar::show() {
  // The ticks as the file holds them now, and the list for today even when
  // the window has been out of sight.
  readTicks();
  shown_.reset();
  refresh(DateOf(env_.clock()));
  if (!dialog_) {
    dialog_ = new CareDialog(&window_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &CareDialog::doneToggled, this, &CareCalendar::toggle);
    connect(dialog_, &CareDialog::childrenChosen, this, &CareCalendar::chooseChildren);
    connect(dialog_, &CareDialog::pageWanted, this, &CareCalendar::openPage);
    connect(dialog_, &CareDialog::pdfWanted, this, &CareCalendar::exportPdf);
    dialog_->showView(view_);
    dialog_->move(BesideMainWindow(window_));
  }
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  dialog_->list()->setFocus();
}

void CareCalendar::toggle(const std::string& id, bool done) {
  CareDone changed = ticks_;
  if (done) {
    changed.ids.insert(id);
  } else {
    changed.ids.erase(id);
  }
  std::string error;
  if (!SaveCareDone(env_.dataFolder, changed, &error)) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &window_,
                          QStringLiteral("Tovalin"),
                          QTr("The tick could not be saved to\n%1:\n%2.")
                              .arg(PathText(ticksFile()), QString::fromLocal8Bit(error.c_str())));
  } else {
    ticks_ = std::move(changed);
  }
  // The list and the line show what the file holds.
  shown_.reset();
  refresh(view_.today);
}

void CareCalendar::chooseChildren(int childrenBefore) {
  if (!settings_.setChildrenBefore(childrenBefore)) {
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &window_,
                          QStringLiteral("Tovalin"),
                          QTr("The choice could not be saved in %1; it holds until Tovalin ends.")
                              .arg(PathText(settings_.file())));
  }
  refresh(view_.today);
}

void CareCalendar::openPage(const QUrl& url) {
  // The desktop's own handler opens the page in the user's browser and
  // returns at once.
  const QPointer<CareCalendar> self(this);
  const auto told = [self, url](bool opened) {
    if (opened || !self) return;
    self->env_.dialogs->warning(
        self->dialog_ ? static_cast<QWidget*>(self->dialog_) : &self->window_,
        QStringLiteral("Tovalin"),
        QTr("No web browser could be started to open %1.").arg(url.toString()));
  };
  if (env_.openUrl) {
    env_.openUrl(url, told);
  } else {
    told(QDesktopServices::openUrl(url));
  }
}

void CareCalendar::exportPdf() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  QWidget* parent = dialog_ ? static_cast<QWidget*>(dialog_) : &window_;
  const QString file = env_.dialogs->saveFileName(
      parent, QTr("Save Care Calendar as PDF"),
      QDir(folder).filePath(QTr("Tovalin care calendar.pdf")), QTr("PDF files (*.pdf)"));
  if (file.isEmpty()) return;
  if (savePdf(file)) {
    env_.dialogs->information(parent, QTr("Save Care Calendar as PDF"),
                              QTr("The care calendar was saved to\n%1.").arg(file));
  }
}

bool CareCalendar::savePdf(const QString& file) {
  const QByteArray pdf = CarePdf(view_);
  std::string error;
  // A file the user named: replaced whole or left as it was, its
  // permissions kept.
  if (pdf.isEmpty() ||
      !ReplaceUserFile(QFile::encodeName(file).toStdString(),
                       std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                       &error)) {
    if (error.empty()) error = QTr("the PDF could not be made").toStdString();
    env_.dialogs->warning(dialog_ ? static_cast<QWidget*>(dialog_) : &window_,
                          QStringLiteral("Tovalin"),
                          QTr("The care calendar could not be saved to\n%1:\n%2.")
                              .arg(file, QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

QString CareDocumentHtml(const CareView& view) {
  const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
  QString html = QStringLiteral("<html><body>");
  html += QStringLiteral("<h2>%1</h2>").arg(esc(QTr("Care Calendar")));
  QString from = QTr("Worked out from the due date %1.").arg(ShownDate(view.due, view.style));
  if (view.time.birth) {
    from = QTr("Worked out from the due date %1 and the birth on %2.")
               .arg(ShownDate(view.due, view.style), ShownDate(*view.time.birth, view.style));
  }
  // TRANSLATORS: %1 is the date the care calendar was printed on.
  html += QStringLiteral("<p>%1 %2</p>")
              .arg(esc(from), esc(QTr("Printed on %1.").arg(ShownDate(view.today, view.style))));
  html += QStringLiteral("<p><i>%1</i></p>")
              .arg(esc(QTr("These dates are general information worked out from your dates, not "
                           "advice for you. Check them with your midwife or doctor, and the leave "
                           "with your employer or insurer.")));
  html += QStringLiteral(
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
      "<thead><tr>");
  for (const QString& head : {QTr("Done"), QTr("When"), QTr("Weeks"), QTr("Item"), QTr("Status")}) {
    html += QStringLiteral("<th align=\"left\">%1</th>").arg(esc(head));
  }
  html += QStringLiteral("</tr></thead>");
  for (std::size_t i = 0; i < view.items.size(); ++i) {
    const CareItem& item = view.items[i];
    const CareStatus status = view.statuses[i];
    QString when = DatesText(item, view.style);
    if (item.expected) when = QTr("%1 (expected)").arg(when);
    QString what = QStringLiteral("<b>%1</b>").arg(esc(QString::fromStdString(item.title)));
    if (!item.why.empty()) what += QStringLiteral("<br>") + esc(QString::fromStdString(item.why));
    if (!item.url.empty()) {
      const QString url = esc(QString::fromStdString(item.url));
      what += QStringLiteral("<br><a href=\"%1\">%1</a>").arg(url);
    }
    const QString colour =
        status == CareStatus::Past ? QStringLiteral(" style=\"color:#707070\"") : QString();
    const bool done = view.done.count(item.id) != 0;
    // TRANSLATORS: in the printed list's "Done" column, for a step ticked.
    const QString doneMark = done ? esc(QTr("done")) : QString();
    html += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                .arg(colour, doneMark, esc(when),
                     esc(WeeksText(item, view.time)), what,
                     status == CareStatus::Now
                         ? QStringLiteral("<b>%1</b>").arg(esc(CareStatusText(status)))
                         : esc(CareStatusText(status)));
  }
  html += QStringLiteral("</table></body></html>");
  return html;
}

QByteArray CarePdf(const CareView& view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(QTr("Care Calendar"));
    writer.setCreator(QStringLiteral("Tovalin"));
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    writer.setPageLayout(QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4),
                                     QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QTextDocument document;
    document.setDefaultFont(DesignFont(9, false));
    document.setHtml(CareDocumentHtml(view));
    document.print(&writer);
  }
  buffer.close();
  return bytes;
}

}  // namespace tovalin
