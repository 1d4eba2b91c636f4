// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include <QObject>
#include <QUrl>

#include <string>

#include "core/countries/country.hpp"
#include "core/translate.hpp"
#include "shell/environment.hpp"

namespace tovalin {

class Form1;

// The two information links and the About box.
class Links : public QObject {
  Q_OBJECT
 public:
  Links(Form1& form, const Environment& env);

  // Public health pages of the country's pack; for a pack without its own,
  // in the language of the texts ("de", "es", "fr"; any other: the English
  // pages): the catalogue's language when none is given.
  static QUrl pregnancyPage(const std::string& language = CatalogueLanguage(),
                            const Country& country = GenericCountry());
  static QUrl toddlerPage(const std::string& language = CatalogueLanguage(),
                          const Country& country = GenericCountry());
  static QUrl projectPage();
  static QString aboutText();
  // The About box's last lines: the licence, the project page and where
  // the health texts come from.
  static QString licenceAndSources();

  void openPage(const QUrl& url);
  void showAbout();

 private:
  Form1& form_;
  const Environment& env_;
};

}  // namespace tovalin
