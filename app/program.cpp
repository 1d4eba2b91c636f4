// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/program.hpp"

#include <QMenu>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/activation.hpp"
#include "care/care_calendar.hpp"
#include "core/countries/country.hpp"
#include "core/folders.hpp"
#include "core/placement.hpp"
#include "core/pregnancy_length.hpp"
#include "core/snapshot.hpp"
#include "core/text_file.hpp"
#include "countdown/countdown.hpp"
#include "desktop/companion.hpp"
#include "duedate/birth_record.hpp"
#include "duedate/due_date_convention.hpp"
#include "duedate/due_date_entry.hpp"
#include "duedate/focus_release.hpp"
#include "duedate/plan_ahead.hpp"
#include "heartbeat/heartbeat.hpp"
#include "help/links.hpp"
#include "help/warning_signs.hpp"
#include "notes/notes.hpp"
#include "shell/context_menu.hpp"
#include "shell/controls.hpp"
#include "shell/form1.hpp"
#include "shell/pregnancy.hpp"
#include "shell/settings.hpp"
#include "shell/wall_clock_alarm.hpp"
#include "shell/week_texts.hpp"
#include "weeks/week_selection.hpp"

namespace tovalin {

Program::Program(Environment env) : env_(std::move(env)) {
  InstallAccessibility();
  weekTexts_ = std::make_unique<WeekTexts>();
  // The one settings object: every feature that keeps a choice shares it.
  settings_ = std::make_unique<Settings>(env_.configHome);
  form_ = std::make_unique<Form1>();
  Form1& form = *form_;
  pregnancy_ = new Pregnancy(env_, &form);
  // The model reports a due-date file it cannot use; the window says it.
  QObject::connect(pregnancy_, &Pregnancy::problem, &form, [this](const QString& text) {
    env_.dialogs->warning(form_.get(), QStringLiteral("Tovalin"), text);
  });
  heartbeat_ = new Heartbeat(form);
  countdown_ = new Countdown(form, env_, *pregnancy_);
  focusRelease_ = new FocusRelease(form);
  weekSelection_ = new WeekSelection(form, env_, *weekTexts_, *pregnancy_);
  dueDateEntry_ = new DueDateEntry(form, env_, *pregnancy_, *focusRelease_);
  notes_ = new Notes(form, env_);
  links_ = new Links(form, env_);
  planAhead_ = new PlanAhead(form, env_, *pregnancy_, *weekTexts_, *settings_);
  dueDateConvention_ = new DueDateConvention(form, env_, *pregnancy_, *settings_);
  QObject::connect(weekSelection_, &WeekSelection::calculatorAsked, planAhead_,
                   &PlanAhead::showCalculator);
  // The calculator's date, now in the box, is said by a screen reader as the
  // focus comes to the box; the focus release then moves on to the summary.
  QObject::connect(planAhead_, &PlanAhead::dueDateTaken, dueDateEntry_, &DueDateEntry::focusBox);
  QObject::connect(focusRelease_, &FocusRelease::leaving, countdown_, &Countdown::holdFocus);
  companion_ = new Companion(form, env_, *weekTexts_, *settings_);
  warningSigns_ = new WarningSigns(form);
  activation_ = new Activation(form);
  birthRecord_ = new BirthRecord(form, env_, *pregnancy_);
  careCalendar_ = new CareCalendar(form, *form.careLine(), env_, *settings_,
                                   [this]() -> const Country& { return *env_.country; });

  // The right-click menu of the window and of its text boxes.
  contextMenu_ = new ContextMenu(form, form.textBoxes());
  contextMenu_->addGroup(planAhead_->actions());
  contextMenu_->addGroup({careCalendar_->action});
  contextMenu_->addGroup(birthRecord_->actions());
  contextMenu_->addGroup(dueDateConvention_->actions());
  contextMenu_->addGroup(companion_->actions());
  contextMenu_->addGroup({warningSigns_->action});
  companion_->addTrayActions(birthRecord_->actions());
  companion_->addTrayActions({careCalendar_->action, warningSigns_->action});
  QObject::connect(pregnancy_, &Pregnancy::birthChanged, &form, [this] { birthChanged(); });
  // The same entries behind the window's menu button, for those who never
  // right-click; Enter or Space on the button marks the first entry.
  QObject::connect(form.menuButton(), &QToolButton::clicked, contextMenu_, [this] {
    QMenu* menu = contextMenu_->popupBelow(form_->menuButton());
    if (form_->menuButton()->hasFocus() && !menu->actions().isEmpty()) {
      menu->setActiveAction(menu->actions().first());
    }
  });

  // A new due date selects its current week; the week shown sets the heart's
  // pace.
  QObject::connect(pregnancy_, &Pregnancy::changed, &form,
                   [this] { weekSelection_->selectCurrentWeek(pregnancy_->snapshot()); });
  QObject::connect(weekSelection_, &WeekSelection::weekShown, heartbeat_, &Heartbeat::showWeek);
  QObject::connect(activation_, &Activation::activated, &form, [this] { activate(); });
  QObject::connect(companion_, &Companion::showRequested, &form,
                   [this](const QString& token) { showWindow(token); });
  QObject::connect(companion_, &Companion::retryWanted, &form, [this] { wake(); });
  QObject::connect(notes_, &Notes::windowClosed, activation_, &Activation::onOtherWindowClosed);
  ticker_ = MakeTimer(QString::fromLatin1(Form1::kTickerName), &form, 1000, true);
  QObject::connect(ticker_, &QTimer::timeout, &form, [this] { tick(); });
  realign_ = new QTimer(form_.get());
  realign_->setSingleShot(true);
  realign_->setTimerType(Qt::PreciseTimer);
  QObject::connect(realign_, &QTimer::timeout, form_.get(), [this] {
    ticker_->start();  // counts its second afresh from here
    tick();
  });
  if (env_.alarm) {
    alarm_ = env_.alarm(form_.get());
    QObject::connect(alarm_, &WallClockAlarm::rang, form_.get(), [this] { wake(); });
  }
  // Before start() has brought the window up to date there is nothing to
  // catch up with.
  new SightWatch(*form_, [this](Sight sight) {
    if (started_) seen(sight, true);
  });

  // Closing the main window ends the program; nothing typed is lost on the
  // way out.
  // With the tray icon on, closing hides the window there instead; what was
  // typed is saved as at the end.
  form_->canClose = [this] {
    if (!companion_->keepsRunningInTray()) return notes_->saveBeforeExit();
    if (notes_->saveOpenNotes()) {
      pregnancy_->save();
      form_->hide();
    }
    return false;
  };
}

Program::~Program() {
  // The window hides as it is destroyed, after the subsystems' controls are
  // gone: nothing is to be caught up with then.
  started_ = false;
}

namespace {
// Ticks come this long after the wall clock's second begins.
constexpr int kTickPhaseMs = 20;
constexpr int kToleranceMs = 150;
}  // namespace

void Program::tick() {
  if (sight_ == Sight::Minimised) {
    // Only the title can be seen; the notice still comes when a week begins.
    const Snapshot snapshot = pregnancy_->snapshot();
    countdown_->applyTitle(snapshot);
    companion_->tick(snapshot);
    return;
  }
  // The ticker keeps its one-second interval, but where in the second it
  // fires is set by when it started and wanders with the system clock. A
  // tick just after each second begins shows every second once: none twice,
  // none skipped. Only the timing reads the real clock; the figures use
  // env_.clock.
  const int ms = QTime::currentTime().msec();
  if ((ms - kTickPhaseMs + 1000) % 1000 >= kToleranceMs && !realign_->isActive()) {
    realign_->start((kTickPhaseMs - ms + 1000) % 1000);
  }
  // A typed date was saved as it changed; a failed save is tried again.
  pregnancy_->keepSaved();
  // One reading of the clock serves the whole tick, so that all figures
  // describe the same second.
  show(pregnancy_->snapshot());
}

void Program::birthChanged() {
  const Snapshot snapshot = pregnancy_->snapshot();
  weekSelection_->selectCurrentWeek(snapshot);
  careCalendar_->follow(snapshot);
  if (sight_ == Sight::Visible) {
    show(snapshot);
  } else {
    countdown_->applyTitle(snapshot);
    companion_->tick(snapshot);
  }
}

void Program::show(const Snapshot& snapshot) {
  countdown_->show(snapshot);
  // No progress, no heartbeat; none after the birth.
  const bool born = snapshot.phase == Phase::Born;
  heartbeat_->setResting(born);
  if (snapshot.progress.state != ProgressState::Running) heartbeat_->switchOff();
  warningSigns_->setAnchor(born ? QStringLiteral("after-birth") : QString());
  focusRelease_->setProgressState(snapshot.progress.state);
  weekSelection_->follow(snapshot);
  careCalendar_->follow(snapshot);
  companion_->tick(snapshot);
}

void Program::activate() {
  // Restore the saved birth and due date; restoring the due date runs the
  // due-date entry, which selects the restored date's week.
  pregnancy_->restoreBirth();
  if (pregnancy_->birthProblem().isEmpty()) {
    birthTold_.forget();
  } else {
    birthTold_.warn(*env_.dialogs, form_.get(), pregnancy_->birthProblem());
  }
  const bool restored = pregnancy_->restore();
  dueDateEntry_->focusIfEmpty();
  const Snapshot snapshot = pregnancy_->snapshot();
  countdown_->applyTitle(snapshot);
  countdown_->nameSummary(snapshot);  // said at once, before the first tick
  careCalendar_->follow(snapshot);
  if (!restored) weekSelection_->selectCurrentWeek(snapshot);
}

void Program::start(bool minimized) {
  // A save interrupted by a kill leaves its temporary file behind.
  for (const char* name : kSavedFileNames) {
    const std::filesystem::path file = FollowLinks(env_.dataFolder / name);
    RemoveStaleTemporaries(file.parent_path(), file.filename().string());
  }
  // A larger desktop font grows the window in proportion, as far as the
  // screen's free area takes it.
  if (const QScreen* screen = form_->screen(); screen && env_.fontScale > 1.0) {
    const QRect free = screen->availableGeometry();
    constexpr double kRoomForFrame = 0.92;  // the title bar and border
    form_->scaleLayout(std::min({env_.fontScale, free.width() * kRoomForFrame / Form1::kClientWidth,
                                 free.height() * kRoomForFrame / Form1::kClientHeight}));
  }
  CentreOnScreen(*form_);
  if (!minimized) {
    form_->show();
  } else if (!companion_->keepsRunningInTray()) {
    // Out of the way in the task bar; a desktop with neither tray nor task
    // bar (GNOME) would leave nothing to find it by, so there it shows.
    if (!env_.taskbarAvailable || env_.taskbarAvailable()) {
      form_->showMinimized();
    } else {
      form_->show();
    }
    // At login the panel often starts after the program: when its tray
    // comes, a window the user has not touched goes there, as wanted.
    QObject::connect(
        companion_, &Companion::trayArrived, form_.get(),
        [this] {
          if (form_->isMinimized() && companion_->keepsRunningInTray()) form_->hide();
        },
        Qt::SingleShotConnection);
  }
  companion_->start();
  activate();
  started_ = true;
  seen(SightOf(*form_), false);
}

void Program::seen(Sight sight, bool catchUp) {
  const Sight before = sight_;
  sight_ = sight;
  heartbeat_->setInSight(sight == Sight::Visible);
  if (sight == Sight::Hidden) {
    ticker_->stop();
    realign_->stop();
    // The tray's tooltip and the notice start from this moment.
    tickUntilMidnight();
    return;
  }
  if (alarm_) alarm_->disarm();
  if (!ticker_->isActive()) ticker_->start();
  // Coming back into sight shows this second at once, whatever the clock
  // did meanwhile (a suspend, a clock set by hand).
  if (catchUp && before != sight) tick();
}

void Program::tickUntilMidnight() {
  const Snapshot snapshot = pregnancy_->snapshot();
  companion_->tick(snapshot);
  if (alarm_) {
    alarm_->arm(std::chrono::floor<std::chrono::days>(snapshot.now) + std::chrono::days{1});
  }
}

void Program::wake() {
  if (sight_ == Sight::Hidden) tickUntilMidnight();  // else the tick runs
}

void Program::showWindow(const QString& activationToken) {
  if (form_->isMinimized()) form_->showNormal();
  form_->show();
  form_->raise();
  // Qt's Wayland plugin hands XDG_ACTIVATION_TOKEN to the compositor's
  // xdg_activation when the window is activated; X11 has no use for it.
  if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
  form_->activateWindow();
  // Spent either way; the programs started later must not present it.
  qunsetenv("XDG_ACTIVATION_TOKEN");
}

bool Program::readyToQuit() { return notes_->saveBeforeExit(); }

void Program::saveAtExit() {
  pregnancy_->saveAtExit();
  notes_->saveQuietly();
}

void CentreOnScreen(Form1& form) {
  const QScreen* screen = form.screen();
  if (!screen) return;
  const QRect whole = screen->geometry();  // the full screen, task bars included
  const QSize outer = form.frameGeometry().size();
  const WindowPosition pos = tovalin::CentreOnScreen(
      whole.width() * double{kTwipsPerPixel}, whole.height() * double{kTwipsPerPixel},
      outer.width() * double{kTwipsPerPixel}, outer.height() * double{kTwipsPerPixel});
  form.move(whole.x() + qRound(pos.left / kTwipsPerPixel),
            whole.y() + qRound(pos.top / kTwipsPerPixel));
}

}  // namespace tovalin
