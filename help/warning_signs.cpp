// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "help/warning_signs.hpp"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"

namespace tovalin {

namespace {
constexpr int kWidthTwips = 5700;
constexpr int kHeightTwips = 7200;
}  // namespace

WarningSigns::WarningSigns(Form1& form) : QObject(&form), form_(form) {
  action = new QAction(QTr("When to Get Help"), this);
  action->setShortcut(QKeySequence(Qt::Key_F1));
  action->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(action);
  connect(action, &QAction::triggered, this, &WarningSigns::show);
}

QString WarningSigns::pageHtml(const std::string& textVariant) {
  // The page in the texts' language or English variant where it is written
  // in it; the British English original otherwise.
  const QString variant = QString::fromStdString(textVariant);
  QFile translated(QStringLiteral(":/help/%1/when_to_get_help.html").arg(variant));
  if (variant != QLatin1String("en_GB") && translated.open(QIODevice::ReadOnly)) {
    return QString::fromUtf8(translated.readAll());
  }
  QFile file(QStringLiteral(":/help/when_to_get_help.html"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

void WarningSigns::show() {
  if (!window_) {
    // A dialog that is not modal: it stays above the main window, which
    // goes on counting and taking input.
    window_ = new QDialog(&form_, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint);
    window_->setObjectName(QStringLiteral("WarningSigns"));
    window_->setWindowTitle(QTr("Tovalin (When to Get Help)"));
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setModal(false);
    auto* layout = new QVBoxLayout(window_);
    page_ = new QTextBrowser(window_);
    page_->setObjectName(QStringLiteral("page"));
    page_->setOpenLinks(false);
    page_->setHtml(pageHtml());
    // A screen reader says the page's opening when it opens, not only its
    // name: Orca reads a read-only page by its name alone, so the name
    // carries the first heading and what follows it.
    QStringList opening;
    for (QTextBlock block = page_->document()->begin(); block.isValid() && opening.size() < 2;
         block = block.next()) {
      if (!block.text().trimmed().isEmpty()) opening << block.text().trimmed();
    }
    // TRANSLATORS: %1 is the page's first heading and the sentence after it.
    page_->setAccessibleName(QTr("When to get help: %1").arg(opening.join(QStringLiteral(" "))));
    page_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(page_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window_);
    connect(buttons, &QDialogButtonBox::rejected, window_, &QDialog::close);
    layout->addWidget(buttons);
    window_->resize(Px(kWidthTwips), Px(kHeightTwips));
  }
  // Placed before it shows, so that it never flashes up elsewhere.
  window_->move(BesideMainWindow(form_));
  window_->show();
  window_->raise();
  window_->activateWindow();
  if (!anchor_.isEmpty()) page_->scrollToAnchor(anchor_);
  page_->setFocus();
}

}  // namespace tovalin
