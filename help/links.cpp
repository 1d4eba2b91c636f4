// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "help/links.hpp"

#include <QDesktopServices>
#include <QPointer>

#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"

namespace tovalin {

Links::Links(Form1& form, const Environment& env) : QObject(&form), form_(form), env_(env) {
  connect(form_.pregnancyLink(), &Label::clicked, this,
          [this] { openPage(pregnancyPage(CatalogueLanguage(), *env_.country)); });
  connect(form_.toddlerLink(), &Label::clicked, this,
          [this] { openPage(toddlerPage(CatalogueLanguage(), *env_.country)); });
  connect(form_.aboutLink(), &Label::clicked, this, &Links::showAbout);
}

// Public, non-commercial health pages: the country pack's, in the reader's
// language where the pack has none of its own.
QUrl Links::pregnancyPage(const std::string& language, const Country& country) {
  return QUrl(QString::fromUtf8(PregnancyPage(country, language)));
}

QUrl Links::toddlerPage(const std::string& language, const Country& country) {
  return QUrl(QString::fromUtf8(ToddlerPage(country, language)));
}

QString Links::aboutText() {
  return QTr("Tovalin (Version %1)").arg(QStringLiteral(TOVALIN_VERSION)) + QStringLiteral("\n\n") +
         QTr("All information provided in this software is for the purpose of education and "
             "information only and is not a replacement or substitute for consultations with "
             "your medical practitioner.") +
         QStringLiteral("\n\n") + licenceAndSources();
}

QUrl Links::projectPage() { return QUrl(QStringLiteral("https://github.com/tovalin/tovalin")); }

QString Links::licenceAndSources() {
  return QTr("Tovalin is free software under the GNU General Public License, version 3 or any "
             "later version (GPL-3.0-or-later), and comes with no warranty.") +
         QLatin1Char('\n') + QTr("Project page and source code: %1").arg(projectPage().toString()) +
         QLatin1Char('\n') +
         QTr("The weekly texts and \"When to Get Help\" are written in our own words from public "
             "health references (among them the NHS and NICE in the UK, the CDC and AWHONN in the "
             "US, and the health services and medical societies of Germany, Spain and France); "
             "the project page lists them.");
}

void Links::openPage(const QUrl& url) {
  // The desktop's own handler opens the page in the user's browser and
  // returns at once; no command line is built from the address. A handler
  // that started but opened nothing (no browser set) is said too.
  const QPointer<Links> self(this);
  const auto told = [self, url](bool opened) {
    if (opened || !self) return;
    self->env_.dialogs->warning(
        &self->form_, QStringLiteral("Tovalin"),
        QTr("No web browser could be started to open %1.").arg(url.toString()));
  };
  if (env_.openUrl) {
    env_.openUrl(url, told);
  } else {
    told(QDesktopServices::openUrl(url));
  }
}

void Links::showAbout() { env_.dialogs->information(&form_, QTr("About Tovalin"), aboutText()); }

}  // namespace tovalin
