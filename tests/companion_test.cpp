// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <sys/stat.h>

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include "core/week_notice.hpp"
#include "desktop/companion.hpp"
#include "desktop/week_notifier.hpp"
#include "fixture.hpp"
#include "help/warning_signs.hpp"
#include "shell/settings.hpp"
#include "shell/week_texts.hpp"
#include "temp_folder.hpp"
#include "weeks/week_selection.hpp"

namespace tovalin::test {

// Stands in for the desktop's notification service and remembers each call.
class FakeNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Call {
    QString app, icon, summary, body;
    QStringList actions;
    QVariantMap hints;
  };
  std::vector<Call> calls;
  QString server = QStringLiteral("fake");  // the name GetServerInformation gives

 public slots:
  uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
    calls.push_back({app, icon, summary, body, actions, hints});
    return 7;
  }
  QString GetServerInformation(QString& vendor, QString& version, QString& spec) {
    vendor = QStringLiteral("test");
    version = QStringLiteral("1");
    spec = QStringLiteral("1.2");
    return server;
  }
};

namespace {

// Waits, without a clock of its own, until `done` or about five seconds of
// events have passed.
template <typename Done>
bool Eventually(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Waits for a call sent after everything else on `bus`: messages on one
// connection arrive in order, so all earlier calls have been handled then.
// Twice: a notice asks the service's name before it sends, in a second call.
bool RoundTrip(const QDBusConnection& bus) {
  for (int i = 0; i < 2; ++i) {
    const QDBusPendingCall ping = bus.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetServerInformation")));
    if (!Eventually([&] { return ping.isFinished(); }) || ping.isError()) return false;
  }
  return true;
}

// A session bus of the test's own (dbus-daemon), with the fake notification
// service on it.
class NotificationBus {
 public:
  // False when dbus-daemon is not there or does not start.
  bool start() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return false;
    process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!process_.waitForReadyRead(5000)) return false;
    address_ = QString::fromUtf8(process_.readLine()).trimmed();
    service = QDBusConnection::connectToBus(address_, QStringLiteral("fake-service"));
    return service.isConnected() &&
           service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                  QDBusConnection::ExportAllSlots) &&
           service.registerService(QStringLiteral("org.freedesktop.Notifications"));
  }
  ~NotificationBus() {
    QDBusConnection::disconnectFromBus(QStringLiteral("tovalin-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
    process_.kill();
    process_.waitForFinished();
  }
  // The program's side of the bus.
  QDBusConnection client() const {
    return QDBusConnection::connectToBus(address_, QStringLiteral("tovalin-client"));
  }

  FakeNotifications fake;
  QDBusConnection service{QString()};

 private:
  QProcess process_;
  QString address_;
};

class CompanionTest : public ProgramTest {
 protected:
  void writeSettings(const std::string& text) {
    writeFile(configHome() / "tovalin" / "tovalin.conf", text);
  }
  fs::path autostart() const {
    return configHome() / "autostart" / "io.github.tovalin.Tovalin.desktop";
  }
};

TEST_F(CompanionTest, AllOffByDefaultAndTheProgramBehavesAsBefore) {
  trayAvailable = true;
  start();
  Companion& c = program->companion();
  for (QAction* a : c.actions()) EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
  EXPECT_EQ(c.trayIcon(), nullptr);
  EXPECT_FALSE(fs::exists(autostart()));
  EXPECT_FALSE(fs::exists(c.settingsFile()));  // nothing written unasked
  QSignalSpy closing(&form(), &Form1::closing);
  EXPECT_TRUE(form().close());
  EXPECT_EQ(closing.count(), 1);
}

// The settings' folder is taken as bytes: a name that is no UTF-8 is read
// and written where it is, and nothing is made anywhere else. An older
// version's open file and folder are made private at start, before any
// save.
TEST(SettingsFile, AnyBytesInTheFolderNameAndPrivateFromTheStart) {
  TempFolder tmp;
  const fs::path config = tmp.path() / "conf\xff\xfe";
  const fs::path folder = config / "tovalin";
  fs::create_directories(folder);
  std::ofstream(folder / "tovalin.conf") << "[General]\ntray=true\n";
  ::chmod(folder.c_str(), 0755);
  ::chmod((folder / "tovalin.conf").c_str(), 0644);
  {
    Settings settings(config);
    EXPECT_TRUE(settings.problem().isEmpty());
    EXPECT_TRUE(settings.tray());  // the real file is read
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder / "tovalin.conf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(settings.setWeeklyNotification(true));
  }
  EXPECT_NE(Settings(config).weeklyNotification(), false);
  // Nothing beside the named folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator{}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator{}), 1);

  // A folder not made yet is made on the first save, privately, and only it.
  const fs::path fresh = tmp.path() / "new\xe9";
  fs::create_directories(fresh);
  {
    Settings settings(fresh);
    EXPECT_FALSE(settings.tray());
    EXPECT_TRUE(settings.setTray(true));
  }
  EXPECT_TRUE(Settings(fresh).tray());
  struct stat st {};
  ASSERT_EQ(::stat((fresh / "tovalin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator{}), 2);
}

TEST_F(CompanionTest, TheSettingsFileCanBeWrittenByHand) {
  trayAvailable = true;
  writeSettings("[general]\ntray=true\nweekly_notification=true\nstart_at_login=true\n");
  start(true);
  Companion& c = program->companion();
  for (QAction* a : c.actions()) EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
  ASSERT_NE(c.trayIcon(), nullptr);
  EXPECT_FALSE(form().isVisible());  // started at login: in the tray
  // The autostart entry is there as the setting says.
  const std::string entry = readFile(autostart());
  EXPECT_NE(entry.find("\nExec=tovalin --minimized\n"), std::string::npos);
  EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
}

TEST_F(CompanionTest, AnAutostartEntryIsLeftAloneWithoutASetting) {
  writeFile(autostart(), "[Desktop Entry]\nExec=tovalin\n");
  start();
  EXPECT_TRUE(program->companion().loginAction->isChecked());
  EXPECT_EQ(readFile(autostart()), "[Desktop Entry]\nExec=tovalin\n");
  // Set by hand to false: the entry goes.
  program.reset();
  writeSettings("[general]\nstart_at_login=false\n");
  start();
  EXPECT_FALSE(program->companion().loginAction->isChecked());
  EXPECT_FALSE(fs::exists(autostart()));
}

TEST_F(CompanionTest, StartAtLoginWritesAndRemovesTheAutostartEntry) {
  start();
  QAction* login = program->companion().loginAction;
  login->setChecked(true);
  EXPECT_TRUE(fs::exists(autostart()));
  const std::string settings = readFile(program->companion().settingsFile());
  EXPECT_TRUE(settings.starts_with("[General]\n")) << settings;
  EXPECT_NE(settings.find("\nstart_at_login=true\n"), std::string::npos) << settings;
  login->setChecked(false);
  EXPECT_FALSE(fs::exists(autostart()));
  EXPECT_NE(readFile(program->companion().settingsFile()).find("start_at_login=false"),
            std::string::npos);
  // A place it cannot write to: told, nothing else.
  program.reset();
  fs::remove_all(configHome() / "autostart");
  writeFile(configHome() / "autostart", "a file, not a folder");
  dialogs.shown.clear();
  start();
  program->companion().loginAction->setChecked(true);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("cannot set itself to start at login"));
}

// The tray's tooltip counts like the status line: on the due date and after
// it, never "0 days to go" or "-5 days to go".
TEST_F(CompanionTest, TheTrayTooltipOnAndAfterTheDueDate) {
  trayAvailable = true;
  start();
  Companion& c = program->companion();
  c.trayAction->setChecked(true);
  ASSERT_NE(c.trayIcon(), nullptr);
  design().Text1->setText(QStringLiteral("06/15/2025"));
  const std::pair<LocalDateTime, const char*> cases[] = {
      {MakeLocal(2025, 6, 15, 9, 0, 0), "due today"},
      {MakeLocal(2025, 6, 20, 9, 0, 0), "5 days past the due date"},
  };
  for (const auto& [moment, words] : cases) {
    now = moment;
    tick();
    EXPECT_TRUE(c.trayIcon()->toolTip().startsWith(QString::fromUtf8(words)))
        << c.trayIcon()->toolTip().toStdString();
    EXPECT_FALSE(c.trayIcon()->toolTip().contains(QStringLiteral("days to go")));
  }
}

TEST_F(CompanionTest, WithTheTrayClosingHidesAndQuitEnds) {
  trayAvailable = true;
  start();
  Companion& c = program->companion();
  c.trayAction->setChecked(true);
  ASSERT_NE(c.trayIcon(), nullptr);
  design().Text1->setText(QStringLiteral("06/15/2025"));
  tick();
  EXPECT_EQ(c.trayIcon()->toolTip(), QString::fromUtf8("106 days to go \xC2\xB7 Week 24"));

  QSignalSpy closing(&form(), &Form1::closing);
  EXPECT_FALSE(form().close());
  EXPECT_EQ(closing.count(), 0);
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(readFile(dueFile()), "06/15/2025\r\n");  // saved as at the end

  QSignalSpy quit(&c, &Companion::quitRequested);
  QSignalSpy show(&c, &Companion::showRequested);
  QList<QAction*> entries = c.trayIcon()->contextMenu()->actions();
  // The entry that takes a birth back shows only once one is recorded.
  entries.removeIf([](QAction* a) { return a->isSeparator() || !a->isVisible(); });
  ASSERT_EQ(entries.size(), 5);
  EXPECT_EQ(entries[0]->text(), "Show Tovalin");
  EXPECT_EQ(entries[1]->text(), "The Baby Is Here...");
  EXPECT_EQ(entries[2]->text(), "Care Calendar...");
  EXPECT_EQ(entries[3]->text(), "When to Get Help");
  EXPECT_EQ(entries[4]->text(), "Quit");
  entries[0]->trigger();
  EXPECT_TRUE(form().isVisible());
  entries[4]->trigger();
  EXPECT_EQ(quit.count(), 1);
  EXPECT_TRUE(program->readyToQuit());

  // Off again: closing ends the program.
  c.trayAction->setChecked(false);
  EXPECT_EQ(c.trayIcon(), nullptr);
  EXPECT_TRUE(form().close());
  EXPECT_EQ(closing.count(), 1);
}

TEST_F(CompanionTest, AfterTheBirthTheMonthlyBirthdayInsteadOfTheWeeks) {
  NotificationBus session;
  if (!session.start()) GTEST_SKIP() << "no dbus-daemon to start a session bus";
  FakeNotifications& fake = session.fake;
  bus = session.client();
  ASSERT_TRUE(bus.isConnected());
  writeSettings("[general]\nweekly_notification=true\ntray=true\n");
  trayAvailable = true;
  writeFile(dueFile(), "03/15/2025\r\n");
  writeFile(dueFile().parent_path() / "tvlb.bbd", "01/31/2025 6:10 AM\r\n");  // 34+6
  now = MakeLocal(2025, 2, 27, 23, 59, 59);
  start();  // a first start: taken in quietly
  tick();
  ASSERT_NE(program->companion().trayIcon(), nullptr);
  EXPECT_EQ(program->companion().trayIcon()->toolTip(), "3 weeks and 6 days old");
  now = MakeLocal(2025, 2, 28, 0, 0, 0);  // no February 31: one month old today
  tick();
  now = MakeLocal(2025, 2, 28, 0, 0, 1);
  tick();
  ASSERT_TRUE(RoundTrip(bus));
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].summary, "Tovalin");
  EXPECT_EQ(fake.calls[0].body, "Your baby is 1 month old today");
  // The notice counts as given once the service's answer is in: wait for it.
  ASSERT_TRUE(Eventually([&] {
    return readFile(configHome() / "tovalin" / "tovalin.conf").find("notified_month") !=
           std::string::npos;
  }));
  // A restart the same day, and a new pregnancy week on Sunday: nothing more.
  program.reset();
  start();
  tick();
  now = MakeLocal(2025, 3, 2, 0, 0, 0);
  tick();
  ASSERT_TRUE(RoundTrip(bus));
  EXPECT_EQ(fake.calls.size(), 1u);
}

TEST_F(CompanionTest, WithoutATrayTheEntrySaysWhy) {
  trayAvailable = false;
  writeSettings("[general]\ntray=true\n");
  start();
  Companion& c = program->companion();
  EXPECT_FALSE(c.trayAction->isEnabled());
  EXPECT_TRUE(c.trayAction->toolTip().contains("no system tray"));
  EXPECT_EQ(c.trayIcon(), nullptr);
  EXPECT_FALSE(c.keepsRunningInTray());
  QSignalSpy closing(&form(), &Form1::closing);
  EXPECT_TRUE(form().close());  // closing still ends the program
  EXPECT_EQ(closing.count(), 1);
}

TEST_F(CompanionTest, ATrayIsFoundWhenItAppearsAfterTheStartAndMissedWhenItLeaves) {
  struct Case {
    const char* what;
    bool atStart;
    bool later;
    bool wanted;  // the tray setting
  };
  const Case cases[] = {
      {"never a tray", false, false, true},
      {"a tray from the start", true, true, true},
      {"a tray a little later, the icon wanted", false, true, true},
      {"a tray a little later, the icon not wanted", false, true, false},
  };
  for (const Case& c : cases) {
    writeSettings(c.wanted ? "[general]\ntray=true\n" : "[general]\ntray=false\n");
    trayAvailable = c.atStart;
    start();
    Companion& companion = program->companion();
    // Looked for every few seconds only while no tray is known.
    EXPECT_EQ(companion.looksForTray(), !c.atStart) << c.what;
    trayAvailable = c.later;
    companion.lookForTray();
    EXPECT_EQ(companion.trayAction->isEnabled(), c.later) << c.what;
    EXPECT_EQ(companion.trayAction->toolTip().contains("no system tray"), !c.later) << c.what;
    EXPECT_EQ(companion.looksForTray(), !c.later) << c.what;
    EXPECT_EQ(companion.trayIcon() != nullptr, c.later && c.wanted) << c.what;
    EXPECT_EQ(companion.keepsRunningInTray(), c.later && c.wanted) << c.what;
    if (companion.keepsRunningInTray()) {
      // Closed to the tray, then the panel ends: the window comes back.
      ASSERT_FALSE(form().close());
      ASSERT_TRUE(form().isHidden());
      trayAvailable = false;
      companion.lookForTray();
      EXPECT_FALSE(form().isHidden()) << c.what;
      EXPECT_EQ(companion.trayIcon(), nullptr) << c.what;
      EXPECT_FALSE(companion.trayAction->isEnabled()) << c.what;
      EXPECT_TRUE(companion.looksForTray()) << c.what;
    }
    program.reset();
  }
}

TEST_F(CompanionTest, ATrayThatLeftUnnoticedNeverSwallowsTheWindow) {
  // The panel quit between two looks: closing asks the desktop afresh, drops
  // the icon and ends the program instead of hiding the window into nothing.
  trayAvailable = true;
  writeSettings("[general]\ntray=true\n");
  start();
  Companion& c = program->companion();
  ASSERT_NE(c.trayIcon(), nullptr);
  trayAvailable = false;
  QSignalSpy closing(&form(), &Form1::closing);
  EXPECT_TRUE(form().close());
  EXPECT_EQ(closing.count(), 1);
  EXPECT_EQ(c.trayIcon(), nullptr);
  EXPECT_FALSE(c.trayAction->isEnabled());
}

TEST_F(CompanionTest, StartedAtLoginTheWindowIsSomewhereToBeFound) {
  struct Case {
    const char* what;
    bool tray;
    bool taskbar;
    bool visible;
    bool minimized;
  };
  const Case cases[] = {
      {"in the tray", true, true, false, false},
      {"minimised in the task bar", false, true, true, true},
      {"neither tray nor task bar (GNOME): on the screen", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettings(c.tray ? "[general]\ntray=true\n" : "[general]\ntray=false\n");
    trayAvailable = c.tray;
    taskbarAvailable = c.taskbar;
    start(/*minimized=*/true);
    EXPECT_EQ(form().isVisible(), c.visible);
    EXPECT_EQ(form().isMinimized(), c.minimized);
    program.reset();
  }
  // The panel starts after the program, as it often does at login: the
  // minimised window goes to the tray when it comes.
  writeSettings("[general]\ntray=true\n");
  trayAvailable = false;
  taskbarAvailable = true;
  start(/*minimized=*/true);
  ASSERT_TRUE(form().isMinimized());
  trayAvailable = true;
  program->companion().lookForTray();
  EXPECT_NE(program->companion().trayIcon(), nullptr);
  EXPECT_TRUE(form().isHidden());
}

TEST_F(CompanionTest, TheTrayMenuHoldsEveryEntryHoweverTheProgramStarts) {
  struct Case {
    const char* what;
    const char* settings;
    bool minimized;
  };
  const Case cases[] = {
      {"the tray turned on while running", "", false},
      {"the tray on from the start", "[general]\ntray=true\n", false},
      {"started at login into the tray", "[general]\ntray=true\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(configHome());
    if (*c.settings) writeSettings(c.settings);
    trayAvailable = true;
    start(c.minimized);
    Companion& companion = program->companion();
    companion.trayAction->setChecked(true);
    ASSERT_NE(companion.trayIcon(), nullptr);
    QStringList entries;
    for (QAction* a : companion.trayIcon()->contextMenu()->actions()) {
      if (!a->isSeparator() && a->isVisible()) entries << a->text();
      // A shortcut hint in the tray menu would promise a key that does
      // nothing there.
      EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
    // The first entry offers what can be done with the window now.
    EXPECT_EQ(entries, (QStringList{c.minimized ? "Show Tovalin" : "Hide Tovalin",
                                    "The Baby Is Here...", "Care Calendar...", "When to Get Help",
                                    "Quit"}));
    program.reset();
  }
}

// The tray menu's first entry hides the window in sight and shows it again,
// saying each time which it will do; the menu's copies of the window's
// entries act as the window's own.
TEST_F(CompanionTest, TheTrayMenuHidesAndShowsTheWindow) {
  trayAvailable = true;
  start();
  Companion& companion = program->companion();
  companion.trayAction->setChecked(true);
  ASSERT_NE(companion.trayIcon(), nullptr);
  QMenu* menu = companion.trayIcon()->contextMenu();
  QAction* first = menu->actions().first();
  const struct {
    const char* said;
    bool visibleAfter;
    const char* saidAfter;
  } steps[] = {{"Hide Tovalin", false, "Show Tovalin"}, {"Show Tovalin", true, "Hide Tovalin"}};
  for (const auto& step : steps) {
    EXPECT_EQ(first->text(), step.said);
    first->trigger();
    EXPECT_EQ(form().isVisible(), step.visibleAfter) << step.said;
    EXPECT_EQ(first->text(), step.saidAfter);
  }
  // Minimised by the desktop, the window is out of sight: the entry shows it.
  form().showMinimized();
  EXPECT_EQ(first->text(), "Show Tovalin");
  first->trigger();
  EXPECT_FALSE(form().isMinimized());

  QAction* help = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == "When to Get Help") help = a;
  }
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->shortcut().isEmpty());
  help->trigger();
  ASSERT_NE(program->warningSigns().window(), nullptr);
  EXPECT_TRUE(program->warningSigns().window()->isVisible());
}

TEST_F(CompanionTest, ANewWeekIsAnnouncedOnceThroughTheSessionBusInSightOrHidden) {
  NotificationBus session;
  if (!session.start()) GTEST_SKIP() << "no dbus-daemon to start a session bus";
  FakeNotifications& fake = session.fake;
  QDBusConnection& service = session.service;
  bus = session.client();
  ASSERT_TRUE(bus.isConnected());

  struct Case {
    const char* what;
    bool hidden;  // in the tray: no tick, only the midnight alarm
  };
  for (const Case c : {Case{"in sight", false}, Case{"hidden in the tray", true}}) {
    SCOPED_TRACE(c.what);
    fake.calls.clear();
    fs::remove(configHome() / "tovalin" / "tovalin.conf");
    writeSettings(c.hidden ? "[general]\nweekly_notification=true\ntray=true\n"
                           : "[general]\nweekly_notification=true\n");
    trayAvailable = c.hidden;
    writeFile(dueFile(), "06/15/2025\r\n");
    now = MakeLocal(2025, 3, 1, 23, 59, 58);  // a Saturday in week 24
    start(/*minimized=*/c.hidden);
    if (c.hidden) {
      ASSERT_TRUE(form().isHidden());
      ASSERT_FALSE(design().Timer1->isActive());
      ASSERT_EQ(program->alarm()->armedFor(), MakeLocal(2025, 3, 2));
      now = MakeLocal(2025, 3, 2, 0, 0, 0);  // Sunday midnight: week 25
      emit program->alarm()->rang();
      EXPECT_EQ(program->alarm()->armedFor(), MakeLocal(2025, 3, 3));
    } else {
      tick();  // the due date is new here: taken in quietly
      now = MakeLocal(2025, 3, 1, 23, 59, 59);
      tick();
      now = MakeLocal(2025, 3, 2, 0, 0, 0);  // Sunday midnight: week 25
      tick();
      now = MakeLocal(2025, 3, 2, 0, 0, 1);
      tick();
    }
    ASSERT_TRUE(RoundTrip(bus));
    ASSERT_EQ(fake.calls.size(), 1u);
    const FakeNotifications::Call& call = fake.calls[0];
    EXPECT_EQ(call.app, "Tovalin");
    EXPECT_EQ(call.summary, "Week 25");
    EXPECT_EQ(call.icon, "io.github.tovalin.Tovalin");
    const QString week25 = program->weekTexts().text(25);
    EXPECT_EQ(call.body.toStdString(), FirstSentence(week25.toStdString()));
    EXPECT_TRUE(call.actions.contains("default"));

    // Choosing it shows the window.
    form().hide();
    QDBusMessage invoked = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    invoked << uint{7} << QStringLiteral("default");
    ASSERT_TRUE(service.send(invoked));
    EXPECT_TRUE(Eventually([&] { return form().isVisible(); }));

    // A restart in the same week announces nothing again.
    program.reset();
    start();
    tick();
    ASSERT_TRUE(RoundTrip(bus));
    EXPECT_EQ(fake.calls.size(), 1u);
    program.reset();
  }
}

TEST_F(CompanionTest, ChoosingTheNotificationPassesOnItsActivationToken) {
  NotificationBus session;
  if (!session.start()) GTEST_SKIP() << "no dbus-daemon to start a session bus";
  QDBusConnection& service = session.service;
  {
    QDBusConnection client = session.client();
    WeekNotifier notifier(client);
    bool sent = false;
    notifier.notify(25, QStringLiteral("Week 25 begins."), [&sent](bool) { sent = true; });
    ASSERT_TRUE(Eventually([&] { return sent; }));  // its answer, the notification's id 7, has come
    QSignalSpy shown(&notifier, &WeekNotifier::showRequested);

    const auto signal = [&](const QString& name, uint id, const QString& text) {
      QDBusMessage message =
          QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                     QStringLiteral("org.freedesktop.Notifications"), name);
      message << id << text;
      ASSERT_TRUE(service.send(message));
    };
    struct Case {
      const char* what;
      std::vector<std::pair<uint, QString>> tokens;  // sent before the choice
      QString passed;
    };
    const Case cases[] = {
        {"a token", {{7, "mako-1234"}}, "mako-1234"},
        {"none: the earlier one served once", {}, ""},
        {"a token for another notification", {{8, "other"}}, ""},
        {"the latest of two", {{7, "first"}, {7, "second"}}, "second"},
        {"a token with a space", {{7, "a b"}}, ""},
        {"a token too long", {{7, QString(300, QLatin1Char('x'))}}, ""},
    };
    int choices = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (const auto& [id, token] : c.tokens) signal(QStringLiteral("ActivationToken"), id, token);
      signal(QStringLiteral("ActionInvoked"), 7, QStringLiteral("default"));
      ++choices;
      ASSERT_TRUE(Eventually([&] { return shown.count() == choices; }));
      EXPECT_EQ(shown.last().at(0).toString().toStdString(), c.passed.toStdString());
    }
  }
}

TEST_F(CompanionTest, WithoutASessionBusNothingIsShownOrLost) {
  writeSettings("[general]\nweekly_notification=true\n");
  writeFile(dueFile(), "06/15/2025\r\n");
  start();
  tick();
  now = MakeLocal(2025, 3, 2, 0, 0, 0);
  tick();
  EXPECT_TRUE(dialogs.shown.empty());
  // Not shown, so not marked as announced.
  EXPECT_EQ(readFile(program->companion().settingsFile()).find("notified_week=25"),
            std::string::npos);
}

TEST_F(CompanionTest, ANoticeThatCouldNotBeShownIsTriedAgainLater) {
  NotificationBus session;
  if (!session.start()) GTEST_SKIP() << "no dbus-daemon to start a session bus";
  bus = session.client();
  // The notification service has not started yet (the race at login).
  ASSERT_TRUE(session.service.unregisterService(QStringLiteral("org.freedesktop.Notifications")));
  writeSettings("[general]\nweekly_notification=true\n");
  writeFile(dueFile(), "06/15/2025\r\n");
  now = MakeLocal(2025, 3, 1, 23, 59, 59);
  start();
  tick();
  now = MakeLocal(2025, 3, 2, 0, 0, 0);  // week 25 begins
  tick();
  const std::string settings = program->companion().settingsFile().string();
  // Its failure has come back; not marked as announced.
  ASSERT_TRUE(Eventually([&] { return !program->companion().noticePending(); }));
  EXPECT_EQ(readFile(settings).find("notified_week=25"), std::string::npos);

  ASSERT_TRUE(session.service.registerService(QStringLiteral("org.freedesktop.Notifications")));
  now = MakeLocal(2025, 3, 2, 0, 0, 10);  // too soon: not tried again yet
  tick();
  EXPECT_FALSE(program->companion().noticePending());
  EXPECT_TRUE(session.fake.calls.empty());
  now = MakeLocal(2025, 3, 2, 0, 1, 0);
  tick();
  ASSERT_TRUE(Eventually([&] { return session.fake.calls.size() == 1u; }));
  EXPECT_EQ(session.fake.calls[0].summary, "Week 25");
  EXPECT_TRUE(
      Eventually([&] { return readFile(settings).find("notified_week=25") != std::string::npos; }));
  now = MakeLocal(2025, 3, 2, 0, 2, 0);
  tick();
  ASSERT_TRUE(RoundTrip(bus));
  EXPECT_EQ(session.fake.calls.size(), 1u);  // once shown, never again
}

TEST_F(CompanionTest, OnGnomeTheNotificationHasNoDefaultActionSoTheShellRaisesTheWindow) {
  NotificationBus session;
  if (!session.start()) GTEST_SKIP() << "no dbus-daemon to start a session bus";
  struct Case {
    const char* server;
    QStringList actions;
  };
  const Case cases[] = {
      {"gnome-shell", {}},
      {"mako", {"default", "Show Tovalin"}},
      {"Plasma", {"default", "Show Tovalin"}},
  };
  QDBusConnection client = session.client();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    session.fake.server = QString::fromLatin1(c.server);
    session.fake.calls.clear();
    WeekNotifier notifier(client);
    std::optional<bool> shown;
    notifier.notify(25, QStringLiteral("Week 25 begins."), [&](bool ok) { shown = ok; });
    ASSERT_TRUE(Eventually([&] { return shown.has_value(); }));
    EXPECT_TRUE(*shown);
    ASSERT_EQ(session.fake.calls.size(), 1u);
    EXPECT_EQ(session.fake.calls[0].actions, c.actions);
  }
}

TEST_F(CompanionTest, AStrangeSettingsPathIsLeftAloneAndTheProgramStarts) {
  const fs::path dir = configHome() / "tovalin";
  const fs::path file = dir / "tovalin.conf";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }},
      {"a folder", [&] { fs::create_directories(file); }},
      {"a link loop", [&] { fs::create_symlink(file, file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(configHome(), ec);
    fs::create_directories(dir);
    c.make();
    // The autostart entry's path is a loop too: checking it never throws.
    fs::create_directories(configHome() / "autostart");
    fs::create_symlink(autostart(), autostart());
    dialogs.shown.clear();
    start();  // neither hangs on the pipe nor aborts on the loop
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QLatin1String("cannot use its settings file")));
    Companion& c2 = program->companion();
    c2.notifyAction->setChecked(true);  // holds until the end, saved nowhere
    EXPECT_TRUE(c2.notifyAction->isChecked());
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
    program.reset();
  }
}

TEST_F(CompanionTest, TheSettingsFileAndItsFolderArePrivate) {
  start();
  program->companion().notifyAction->setChecked(true);
  const fs::path file = program->companion().settingsFile();
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // A file and folder made readable by others before are made private again.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
  program->companion().notifyAction->setChecked(false);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_NE(readFile(file).find("weekly_notification=false"), std::string::npos);
}

}  // namespace
}  // namespace tovalin::test

#include "companion_test.moc"
