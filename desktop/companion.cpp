// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "desktop/companion.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/birth.hpp"
#include "core/care.hpp"
#include "core/status.hpp"
#include "core/text_file.hpp"
#include "desktop/week_notifier.hpp"
#include "shell/artwork.hpp"
#include "shell/sight.hpp"
#include "shell/translate.hpp"
#include "shell/week_texts.hpp"
#include "tovalin_desktop_entry.hpp"

namespace tovalin {

namespace {

// How often the desktop is asked for a tray while none is known.
constexpr int kTrayLookMs = 2000;
// How long after a notice could not be shown it is tried again.
constexpr int kNoticeRetryMs = 60000;

// The installed desktop entry, starting the program out of the way.
std::string AutostartEntry() {
  std::string entry = kDesktopEntry;
  const std::string exec = "\nExec=tovalin\n";
  if (const auto at = entry.find(exec); at != std::string::npos) {
    entry.replace(at, exec.size(), "\nExec=tovalin --minimized\n");
  }
  return entry;
}

// The tray menu's own entry for one of the window's: the same words and
// tick, without the shortcut, which does nothing from the tray.
QAction* TrayEntry(QAction* action, QObject* parent) {
  auto* entry = new QAction(parent);
  const auto follow = [entry, action] {
    entry->setText(action->text());
    entry->setCheckable(action->isCheckable());
    entry->setChecked(action->isChecked());
    entry->setEnabled(action->isEnabled());
    entry->setVisible(action->isVisible());
    entry->setToolTip(action->toolTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, entry, follow);
  QObject::connect(entry, &QAction::triggered, action, &QAction::trigger);
  return entry;
}

}  // namespace

Companion::Companion(QWidget& window, const Environment& env, const WeekTexts& texts,
                     Settings& settings)
    : QObject(&window), window_(window), env_(env), texts_(texts), settings_(settings) {
  trayAction = new QAction(QTr("Show in System Tray"), this);
  notifyAction = new QAction(QTr("Notify When a New Week Begins"), this);
  loginAction = new QAction(QTr("Start at Login"), this);
  for (QAction* a : actions()) a->setCheckable(true);

  trayLook_.setInterval(kTrayLookMs);
  trayLook_.setTimerType(Qt::VeryCoarseTimer);
  connect(&trayLook_, &QTimer::timeout, this, &Companion::lookForTray);
  trayKnown_ = env_.trayAvailable && env_.trayAvailable();
  showTrayKnown();
  // What the settings file says, also when it was written by hand.
  trayAction->setChecked(settings_.tray());
  notifyAction->setChecked(settings_.weeklyNotification());
  // Start at Login follows the setting when there is one; without one, the
  // entry shows whether an autostart entry is there, and nobody's file is
  // removed unasked.
  // Never throws: a link loop or a folder that cannot be searched counts as
  // no autostart entry.
  std::error_code ec;
  const bool autostarts = std::filesystem::exists(autostartFile(), ec);
  const std::optional<bool> login = settings_.startAtLogin();
  loginAction->setChecked(login.value_or(autostarts));
  if (trayAction->isChecked() && trayKnown_) setTray(true);
  if (login && *login != autostarts) {
    setStartAtLogin(loginAction->isChecked());
  }

  new SightWatch(window_, [this](Sight) { showWindowState(); });

  connect(trayAction, &QAction::toggled, this, [this](bool on) {
    stored(settings_.setTray(on));
    setTray(on);
  });
  connect(notifyAction, &QAction::toggled, this,
          [this](bool on) { stored(settings_.setWeeklyNotification(on)); });
  connect(loginAction, &QAction::toggled, this, [this](bool on) {
    stored(settings_.setStartAtLogin(on));
    setStartAtLogin(on);
  });
}

Companion::~Companion() = default;

QList<QAction*> Companion::actions() const { return {trayAction, notifyAction, loginAction}; }

std::filesystem::path Companion::autostartFile() const {
  return env_.configHome / "autostart" / (std::string(TOVALIN_APP_ID) + ".desktop");
}

std::filesystem::path Companion::settingsFile() const { return settings_.file(); }

void Companion::start() {
  if (!settings_.problem().isEmpty()) {
    tell(QTr("Tovalin cannot use its settings file\n%1:\n%2.\n\nThe file is left as it "
             "is; the choices you make hold until Tovalin ends. Move it away to "
             "let Tovalin keep them.")
             .arg(PathText(settings_.file()), settings_.problem()));
  }
}

bool Companion::keepsRunningInTray() {
  if (!tray_ || !tray_->isVisible()) return false;
  if (env_.trayAvailable && !env_.trayAvailable()) {
    lookForTray();  // the icon goes; the window stays on the screen
    return false;
  }
  return true;
}

void Companion::addTrayActions(const QList<QAction*>& actions) {
  trayExtra_ += actions;
  if (!trayMenu_) return;
  for (QAction* action : actions) {
    trayMenu_->insertAction(traySeparator_, TrayEntry(action, trayMenu_.get()));
  }
}

void Companion::showWindowState() {
  if (!showEntry_) return;
  showEntry_->setText(SightOf(window_) == Sight::Visible ? QTr("Hide Tovalin")
                                                         : QTr("Show Tovalin"));
}

void Companion::showTrayKnown() {
  trayAction->setEnabled(trayKnown_);
  trayAction->setToolTip(
      trayKnown_
          ? QString()
          : QTr("This desktop shows no system tray, so Tovalin cannot show its icon there."));
  if (trayKnown_) {
    trayLook_.stop();
  } else if (env_.trayAvailable) {
    trayLook_.start();
  }
}

void Companion::lookForTray() {
  const bool known = env_.trayAvailable && env_.trayAvailable();
  if (known == trayKnown_) return;
  trayKnown_ = known;
  showTrayKnown();
  if (known) {
    if (trayAction->isChecked()) {
      setTray(true);
      emit trayArrived();
    }
    return;
  }
  // The tray left: the icon goes, and a window hidden there comes back.
  const bool hidden = window_.isHidden();
  tray_.reset();
  trayMenu_.reset();
  if (hidden) emit showRequested();
}

void Companion::stored(bool saved) {
  if (!saved) {
    tell(QTr("Tovalin cannot save its settings to\n%1.\n\nThe choice holds until "
             "Tovalin ends. Check that the folder exists and that you may write to it.")
             .arg(PathText(settingsFile())));
  }
}

void Companion::tell(const QString& text) { told_.warn(*env_.dialogs, &window_, text); }

void Companion::setTray(bool on) {
  if (!on) {
    tray_.reset();
    trayMenu_.reset();
    // Nothing is left to bring a hidden window back.
    if (window_.isHidden()) emit showRequested();
    return;
  }
  if (tray_) return;
  tray_ = std::make_unique<QSystemTrayIcon>(WindowIcon());
  trayMenu_ = std::make_unique<QMenu>();
  // Hides a window in sight (as closing it does with the tray on), shows one
  // that is not.
  showEntry_ = trayMenu_->addAction(QString(), this, [this] {
    if (SightOf(window_) != Sight::Visible) {
      emit showRequested();
    } else if (keepsRunningInTray()) {
      window_.close();
    }
  });
  showWindowState();
  connect(trayMenu_.get(), &QMenu::aboutToShow, this, &Companion::showWindowState);
  for (QAction* action : trayExtra_) trayMenu_->addAction(TrayEntry(action, trayMenu_.get()));
  traySeparator_ = trayMenu_->addSeparator();
  trayMenu_->addAction(QTr("Quit"), this, &Companion::quitRequested);
  tray_->setContextMenu(trayMenu_.get());
  connect(tray_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
              emit showRequested();
            }
          });
  if (last_) tick(*last_);
  tray_->show();
  watchTrayLeaving();
}

void Companion::watchTrayLeaving() {
  if (!x11TrayWatched_ && QGuiApplication::platformName() == QLatin1String("xcb")) {
    // An X11 tray (XEmbed: tint2, the Xfce, LXDE and MATE panels) is the
    // window that owns the _NET_SYSTEM_TRAY_S<n> selection. Qt's X11 plugin
    // watches that window and says when it goes or another takes its place;
    // the window comes back at once then. (QPlatformNativeInterface derives
    // from QObject alone, so the pointer is the QObject's.)
    if (auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
        native && native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") >= 0) {
      x11TrayWatched_ = static_cast<bool>(connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)),
                                                  this, SLOT(onX11TrayChanged())));
    }
  }
  if (trayWatch_ || !env_.bus) return;
  // Panels with a StatusNotifierItem tray own this name on the session bus;
  // when it goes, so did the tray. (The icon already uses the bus.)
  const QDBusConnection bus = env_.bus();
  if (!bus.isConnected()) return;
  trayWatch_ = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                       QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(trayWatch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this] { QTimer::singleShot(kTrayLookMs / 4, this, &Companion::lookForTray); });
}

void Companion::setStartAtLogin(bool on) {
  const std::filesystem::path file = autostartFile();
  std::string error;
  if (on) {
    if (!WriteFileAtomically(file, AutostartEntry(), &error)) {
      tell(QTr("Tovalin cannot set itself to start at login:\n%1:\n%2.")
               .arg(PathText(file), QString::fromLocal8Bit(error.c_str())));
    }
    return;
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (ec) {
    tell(QTr("Tovalin cannot stop starting at login: %1 cannot be removed:\n%2.")
             .arg(PathText(file), QString::fromLocal8Bit(ec.message().c_str())));
  }
}

WeekNotifier& Companion::notifier() {
  if (!notifier_) {
    // The session bus is reached only once a notification is wanted.
    notifier_ = new WeekNotifier(env_.bus ? env_.bus() : QDBusConnection(QString()), this);
    connect(notifier_, &WeekNotifier::showRequested, this, &Companion::showRequested);
  }
  return *notifier_;
}

void Companion::tick(const Snapshot& snapshot) {
  last_ = snapshot;
  if (!tray_ && !notifyAction->isChecked()) return;  // all off: nothing to do each second
  if (tray_) {
    const std::string words = DaysAndWeek(snapshot);
    const QString tip = words.empty() ? QStringLiteral("Tovalin") : QString::fromStdString(words);
    if (tray_->toolTip() != tip) tray_->setToolTip(tip);
  }
  if (!notifyAction->isChecked()) return;
  const NoticeState last = settings_.notice();
  const NoticeDecision decision = DecideWeekNotice(snapshot, last);
  if (!decision.notify && !decision.notifyMonth) {
    if (decision.next != last) settings_.setNotice(decision.next);
    return;
  }
  // The notice counts as given only once the service has shown it; one
  // that could not be shown (no service yet, as at login) is tried again.
  if (noticePending_ || (retryAt_ && snapshot.now < *retryAt_)) return;
  noticePending_ = true;
  // The week's notice before the birth, the monthly birthday after it.
  const QString summary =
      decision.notify ? QTr("Week %1").arg(decision.week) : QStringLiteral("Tovalin");
  std::string bodyText = decision.notify ? FirstSentence(texts_.text(decision.week).toStdString())
                                         : MonthlyBirthdayText(decision.month);
  // A new week also names what of the care path begins in it.
  if (decision.notify && snapshot.due) {
    const LocalDate due = DateOf(*snapshot.due);
    const std::string care =
        CareBeginningText(CarePath(*env_.country, due, std::nullopt),
                          PregnancyWeekFirstDay(due, decision.week, snapshot.length));
    if (!care.empty()) bodyText += "\n" + care;
  }
  const QString body = QString::fromStdString(bodyText);
  notifier().notify(summary, body, [this, next = decision.next, now = snapshot.now](bool shown) {
    noticePending_ = false;
    if (shown) {
      retryAt_.reset();
      settings_.setNotice(next);
      return;
    }
    retryAt_ = now + std::chrono::seconds{kNoticeRetryMs / 1000};
    QTimer::singleShot(kNoticeRetryMs, this, &Companion::retryWanted);
  });
}

}  // namespace tovalin
