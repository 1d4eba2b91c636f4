// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "help/links.hpp"

#include <QDesktopServices>

#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Links::Links(Form1& form, const Environment& env) : QObject(&form), form_(form), env_(env) {
  connect(form_.pregnancyLink(), &Label::clicked, this, [this] { openPage(pregnancyPage()); });
  connect(form_.toddlerLink(), &Label::clicked, this, [this] { openPage(toddlerPage()); });
  connect(form_.aboutLink(), &Label::clicked, this, &Links::showAbout);
}

// Consumer health pages of the U.S. National Library of Medicine: public,
// non-commercial and reviewed.
QUrl Links::pregnancyPage() {
  return QUrl(QStringLiteral("https://medlineplus.gov/pregnancy.html"));
}

QUrl Links::toddlerPage() {
  return QUrl(QStringLiteral("https://medlineplus.gov/toddlerdevelopment.html"));
}

QString Links::aboutText() {
  return QTr("Tovalin (Version %1)").arg(QStringLiteral(TOVALIN_VERSION)) + QStringLiteral("\n\n") +
         QTr("All information provided in this software is for the purpose of education and "
             "information only and is not a replacement or substitute for consultations with "
             "your medical practitioner.") +
         QStringLiteral("\n\n") +
         QTr("Congratulations, and all the best to you and your growing family.");
}

void Links::openPage(const QUrl& url) {
  // The desktop's own handler opens the page in the user's browser and
  // returns at once; no command line is built from the address.
  if (!QDesktopServices::openUrl(url)) {
    env_.dialogs->warning(&form_, QStringLiteral("Tovalin"),
                          QTr("No web browser could be started to open %1.").arg(url.toString()));
  }
}

void Links::showAbout() { env_.dialogs->information(&form_, QTr("About Tovalin"), aboutText()); }

}  // namespace tovalin
