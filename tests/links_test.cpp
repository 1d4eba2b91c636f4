// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <QDesktopServices>
#include <QTest>

#include "fixture.hpp"
#include "help/links.hpp"

namespace tovalin::test {
namespace {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

using LinksTest = ProgramTest;

TEST_F(LinksTest, EachLinkOpensItsPageEveryTime) {
  start();
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  QTest::mouseClick(design().Label20, Qt::LeftButton);
  QTest::mouseClick(design().Label21, Qt::LeftButton);
  QTest::mouseClick(design().Label20, Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(catcher.opened.size(), 3);
  EXPECT_EQ(catcher.opened[0], Links::pregnancyPage());
  EXPECT_EQ(catcher.opened[1], Links::toddlerPage());
  EXPECT_EQ(catcher.opened[2], Links::pregnancyPage());
  for (const QUrl& url : catcher.opened) EXPECT_EQ(url.scheme(), "https");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(Links, PagesInTheReadersLanguage) {
  struct Case {
    const char* language;
    const char* pregnancy;
    const char* toddler;
  };
  const Case cases[] = {
      {"en", "medlineplus.gov", "medlineplus.gov"},
      {"it", "medlineplus.gov", "medlineplus.gov"},  // no catalogue of its own: English
      {"de", "gesund.bund.de", "gesund.bund.de"},
      {"fr", "www.ameli.fr", "www.1000-premiers-jours.fr"},
      {"es", "portal.guiasalud.es", "www.comunidad.madrid"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Links::pregnancyPage(c.language).host(), c.pregnancy) << c.language;
    EXPECT_EQ(Links::toddlerPage(c.language).host(), c.toddler) << c.language;
    EXPECT_EQ(Links::pregnancyPage(c.language).scheme(), "https");
    EXPECT_EQ(Links::toddlerPage(c.language).scheme(), "https");
  }
  // The program's own language here is English.
  EXPECT_EQ(Links::pregnancyPage(), Links::pregnancyPage("en"));
}

TEST_F(LinksTest, SaysSoWhenNoBrowserCanBeStarted) {
  start();  // offscreen, nothing can open a page
  QTest::mouseClick(design().Label21, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "warning");
  EXPECT_TRUE(dialogs.shown[0].text.contains(Links::toddlerPage().toString()));
}

TEST_F(LinksTest, TheAboutBoxText) {
  start();
  QTest::mouseClick(design().Label18, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "information");
  EXPECT_EQ(dialogs.shown[0].title, "About Tovalin");
  const QStringList parts = dialogs.shown[0].text.split(QStringLiteral("\n\n"));
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0], "Tovalin (Version " TOVALIN_VERSION ")");
  EXPECT_EQ(parts[1],
            "All information provided in this software is for the purpose of education and "
            "information only and is not a replacement or substitute for consultations with your "
            "medical practitioner.");
  // Then the licence, the project page and where the health texts come
  // from, a line each, with no line break at the end.
  const QStringList last = parts[2].split(QLatin1Char('\n'));
  ASSERT_EQ(last.size(), 3);
  EXPECT_TRUE(last[0].contains("GPL-3.0-or-later"));
  EXPECT_TRUE(last[1].contains(Links::projectPage().toString()));
  EXPECT_EQ(Links::projectPage().scheme(), "https");
  EXPECT_TRUE(last[2].contains("health references"));
  for (const QString& line : last) EXPECT_FALSE(line.isEmpty());
}

}  // namespace
}  // namespace tovalin::test

#include "links_test.moc"
