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
  connect(form_.pregnancyLink(), &Label::clicked, this, [this] { openPage(pregnancyPage()); });
  connect(form_.toddlerLink(), &Label::clicked, this, [this] { openPage(toddlerPage()); });
  connect(form_.aboutLink(), &Label::clicked, this, &Links::showAbout);
}

// Public, non-commercial health pages in the reader's language. English:
// the consumer pages of the U.S. National Library of Medicine. German: the
// Federal Ministry of Health's portal gesund.bund.de. French: the health
// insurance's ameli.fr for the pregnancy, and Santé publique France's site
// for the first 1000 days (pregnancy to two years) for the small child.
// Spanish: the national health system's guideline portal GuíaSalud for the
// pregnancy, and the Comunidad de Madrid's health service for the child's
// first years (no national page of that kind was found).
QUrl Links::pregnancyPage(const std::string& language) {
  if (language == "de")
    return QUrl(QStringLiteral("https://gesund.bund.de/schwangerschaftsvorsorge"));
  if (language == "fr") {
    return QUrl(
        QStringLiteral("https://www.ameli.fr/assure/sante/themes/grossesse/"
                       "grossesse-programme-de-suivi-et-premiere-consultation"));
  }
  if (language == "es") {
    return QUrl(QStringLiteral("https://portal.guiasalud.es/egpc/embarazo-introduccion"));
  }
  return QUrl(QStringLiteral("https://medlineplus.gov/pregnancy.html"));
}

QUrl Links::toddlerPage(const std::string& language) {
  if (language == "de") {
    return QUrl(
        QStringLiteral("https://gesund.bund.de/gesundheitsuntersuchungen-kinder-jugendliche"));
  }
  if (language == "fr") return QUrl(QStringLiteral("https://www.1000-premiers-jours.fr/fr"));
  if (language == "es") {
    return QUrl(
        QStringLiteral("https://www.comunidad.madrid/servicios/salud/creciendo-juntos-saludables"));
  }
  return QUrl(QStringLiteral("https://medlineplus.gov/toddlerdevelopment.html"));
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
