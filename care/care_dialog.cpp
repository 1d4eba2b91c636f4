// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "care/care_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/controls.hpp"
#include "shell/region_dates.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {

constexpr int kWidthTwips = 11700;
constexpr int kHeightTwips = 7800;
// The item's id, kept with its row.
constexpr int kIdRole = Qt::UserRole;

// The children choice: none born before (a first baby has more
// appointments in some countries), one, or two and more (from the third
// child on, France's leave is longer).
constexpr int kNoChild = 0;
constexpr int kOneChild = 1;
constexpr int kManyChildren = 2;

}  // namespace

QString CareStatusText(CareStatus status) {
  switch (status) {
    case CareStatus::Past:
      // TRANSLATORS: an item of the care path whose window is over.
      return QTr("Over");
    case CareStatus::Now:
      // TRANSLATORS: an item of the care path whose window runs today.
      return QTr("Now");
    case CareStatus::Next:
      // TRANSLATORS: the item of the care path that begins next.
      return QTr("Next");
    case CareStatus::Later:
      return {};
  }
  return {};
}

CareDialog::CareDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("CareCalendar"));
  setWindowTitle(QTr("Tovalin (Care Calendar)"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setWordWrap(true);
  heading_->setTextFormat(Qt::PlainText);
  layout->addWidget(heading_);

  auto* childrenRow = new QHBoxLayout;
  childrenLabel_ = new QLabel(QTr("&Children born before this pregnancy:"), this);
  children_ = new QComboBox(this);
  children_->setObjectName(QStringLiteral("children"));
  // TRANSLATORS: children born before this pregnancy.
  children_->addItem(QTr("None"), kNoChild);
  // TRANSLATORS: one child born before this pregnancy.
  children_->addItem(QTr("One"), kOneChild);
  children_->addItem(QTr("Two or more"), kManyChildren);
  children_->setAccessibleName(QTr("Children born before this pregnancy"));
  children_->setAccessibleDescription(
      QTr("Some appointments and the length of the leave depend on it"));
  childrenLabel_->setBuddy(children_);
  childrenRow->addWidget(childrenLabel_);
  childrenRow->addWidget(children_);
  childrenRow->addStretch();
  layout->addLayout(childrenRow);
  connect(children_, &QComboBox::activated, this,
          [this](int index) { emit childrenChosen(children_->itemData(index).toInt()); });

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);
  problem_->hide();
  layout->addWidget(problem_);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("list"));
  list_->setColumnCount(ColumnCount);
  list_->setHeaderLabels({QTr("Item"), QTr("When"), QTr("Weeks"), QTr("Status")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
  for (const int column : {WhenColumn, WeeksColumn, StatusColumn}) {
    list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  list_->setAccessibleName(QTr("Care calendar"));
  list_->setAccessibleDescription(
      QTr("Every step of the care path with its dates; Space ticks a step as done"));
  layout->addWidget(list_, 3);
  connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
    if (filling_ || column != ItemColumn) return;
    emit doneToggled(row->data(ItemColumn, kIdRole).toString().toStdString(),
                     row->checkState(ItemColumn) == Qt::Checked);
  });
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { showDetails(); });
  connect(list_, &QTreeWidget::itemActivated, this, [this] {
    if (const CareItem* item = current(); item && !item->url.empty()) {
      emit pageWanted(QUrl(QString::fromStdString(item->url)));
    }
  });

  details_ = new QTextBrowser(this);
  details_->setObjectName(QStringLiteral("details"));
  details_->setOpenLinks(false);
  details_->setAccessibleName(QTr("About the selected step"));
  layout->addWidget(details_, 1);
  connect(details_, &QTextBrowser::anchorClicked, this, &CareDialog::pageWanted);

  auto* note = new QLabel(
      QTr("These dates are general information worked out from your dates, not advice for "
          "you. Check them with your midwife or doctor, and the leave with your employer or "
          "insurer."),
      this);
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  open_ = buttons->addButton(QTr("&Open Official Page"), QDialogButtonBox::ActionRole);
  open_->setObjectName(QStringLiteral("open"));
  pdf_ = buttons->addButton(QTr("Save as &PDF..."), QDialogButtonBox::ActionRole);
  pdf_->setObjectName(QStringLiteral("pdf"));
  // Enter in the list opens the step's page; no button takes it from there.
  for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(open_, &QPushButton::clicked, this, [this] {
    if (const CareItem* item = current(); item && !item->url.empty()) {
      emit pageWanted(QUrl(QString::fromStdString(item->url)));
    }
  });
  connect(pdf_, &QPushButton::clicked, this, &CareDialog::pdfWanted);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(Px(kWidthTwips), Px(kHeightTwips));
}

void CareDialog::showView(const CareView& view) {
  const CareItem* before = current();
  const QString selected = before ? QString::fromStdString(before->id) : QString();
  view_ = view;

  if (view_.time.birth) {
    // TRANSLATORS: %1 is the due date, %2 the date of birth.
    heading_->setText(QTr("Worked out from the due date %1 and the birth on %2.")
                          .arg(ShownDate(view_.due, view_.style),
                               ShownDate(*view_.time.birth, view_.style)));
  } else {
    heading_->setText(
        QTr("Worked out from the due date %1.").arg(ShownDate(view_.due, view_.style)));
  }
  childrenLabel_->setVisible(view_.childrenMatter);
  children_->setVisible(view_.childrenMatter);
  children_->setCurrentIndex(std::min(view_.childrenBefore, kManyChildren));
  problem_->setText(view_.ticksProblem);
  problem_->setVisible(!view_.ticksProblem.isEmpty());

  filling_ = true;
  // The same steps as shown (a tick, a new day) are written over in place:
  // the row being ticked stays, and so does the scroll position.
  bool same = list_->topLevelItemCount() == static_cast<int>(view_.items.size());
  for (int i = 0; same && i < list_->topLevelItemCount(); ++i) {
    same = list_->topLevelItem(i)->data(ItemColumn, kIdRole).toString().toStdString() ==
           view_.items[static_cast<std::size_t>(i)].id;
  }
  if (!same) list_->clear();
  const QFont bold = [this] {
    QFont font = list_->font();
    font.setBold(true);
    return font;
  }();
  const QBrush grey = list_->palette().brush(QPalette::Disabled, QPalette::Text);
  QTreeWidgetItem* toSelect = nullptr;
  QTreeWidgetItem* leading = nullptr;
  for (std::size_t i = 0; i < view_.items.size(); ++i) {
    const CareItem& item = view_.items[i];
    const CareStatus status = view_.statuses[i];
    auto* row = same ? list_->topLevelItem(static_cast<int>(i)) : new QTreeWidgetItem(list_);
    const QString id = QString::fromStdString(item.id);
    row->setData(ItemColumn, kIdRole, id);
    row->setText(ItemColumn, QString::fromStdString(item.title));
    QString when = DatesText(item, view_.style);
    // TRANSLATORS: after a window worked out from the due date until the
    // baby is born.
    if (item.expected) when = QTr("%1 (expected)").arg(when);
    row->setText(WhenColumn, when);
    row->setText(WeeksColumn, WeeksText(item, view_.time));
    row->setText(StatusColumn, CareStatusText(status));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (view_.ticksProblem.isEmpty()) flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);
    const bool done = view_.done.count(item.id) != 0;
    row->setCheckState(ItemColumn, done ? Qt::Checked : Qt::Unchecked);
    // A screen reader says the step's place on the day and its tick with
    // its name.
    QString spoken = QString::fromStdString(item.title);
    if (const QString word = CareStatusText(status); !word.isEmpty()) {
      spoken = QTr("%1, %2").arg(spoken, word);
    }
    // TRANSLATORS: said after an item of the care path ticked as done.
    if (done) spoken = QTr("%1, done").arg(spoken);
    row->setData(ItemColumn, Qt::AccessibleTextRole, spoken);
    for (int column = 0; column < ColumnCount; ++column) {
      row->setForeground(column, status == CareStatus::Past ? grey : QBrush());
      row->setFont(column, status == CareStatus::Now ? bold : list_->font());
    }
    row->setToolTip(ItemColumn, QString::fromStdString(item.why));
    if (id == selected) toSelect = row;
    if (view_.leading && *view_.leading == i) leading = row;
  }
  filling_ = false;
  if (!toSelect) toSelect = leading;
  if (!toSelect && list_->topLevelItemCount() > 0) toSelect = list_->topLevelItem(0);
  if (toSelect && toSelect != list_->currentItem()) {
    list_->setCurrentItem(toSelect);
    list_->scrollToItem(toSelect, QAbstractItemView::PositionAtCenter);
  }
  pdf_->setEnabled(!view_.items.empty());
  showDetails();
}

const CareItem* CareDialog::current() const {
  const QTreeWidgetItem* row = list_->currentItem();
  if (!row) return nullptr;
  const std::string id = row->data(ItemColumn, kIdRole).toString().toStdString();
  for (const CareItem& item : view_.items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

void CareDialog::showDetails() {
  const CareItem* item = current();
  open_->setEnabled(item && !item->url.empty());
  if (!item) {
    details_->setHtml(view_.items.empty()
                          ? QTr("This country's care path has no dated steps for these dates.")
                                .toHtmlEscaped()
                          : QString());
    return;
  }
  QString when = DatesText(*item, view_.style);
  if (const QString weeks = WeeksText(*item, view_.time); !weeks.isEmpty()) {
    when = QTr("%1 (%2)").arg(when, weeks);
  }
  QString html = QStringLiteral("<p><b>%1</b><br>%2</p>")
                     .arg(QString::fromStdString(item->title).toHtmlEscaped(), when.toHtmlEscaped());
  if (!item->why.empty()) {
    html += QStringLiteral("<p>%1</p>").arg(QString::fromStdString(item->why).toHtmlEscaped());
  }
  if (item->expected) {
    html += QStringLiteral("<p>%1</p>")
                .arg(QTr("Worked out from the due date: the dates follow the birth once you "
                         "record it.")
                         .toHtmlEscaped());
  }
  if (!item->url.empty()) {
    const QString url = QString::fromStdString(item->url).toHtmlEscaped();
    // TRANSLATORS: %1 is the address of the official page an item comes from.
    html += QStringLiteral("<p>%1</p>")
                .arg(QTr("Source: %1")
                         .toHtmlEscaped()
                         .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(url)));
  }
  details_->setHtml(html);
}

}  // namespace tovalin
