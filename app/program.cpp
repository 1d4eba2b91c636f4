// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/program.hpp"

#include <QScreen>

#include "about/links.hpp"
#include "app/activation.hpp"
#include "app/controls.hpp"
#include "app/form1.hpp"
#include "app/placement.hpp"
#include "app/text_file.hpp"
#include "companion/companion.hpp"
#include "countdown/countdown.hpp"
#include "countdown/focus_release.hpp"
#include "heartbeat/heartbeat.hpp"
#include "notes/notes.hpp"
#include "weeks/due_date_entry.hpp"
#include "weeks/plan_ahead.hpp"
#include "weeks/week_selection.hpp"

namespace tovalin {

Program::Program(Environment env) : env_(std::move(env)) {
  InstallAccessibility();
  form_ = std::make_unique<Form1>();
  heartbeat_ = new Heartbeat(*form_);
  countdown_ = new Countdown(*form_, env_, *heartbeat_);
  focusRelease_ = new FocusRelease(*form_);
  weekSelection_ = new WeekSelection(*form_, env_, *heartbeat_);
  dueDateEntry_ = new DueDateEntry(*form_, env_, *focusRelease_, *weekSelection_);
  activation_ = new Activation(*form_, env_, *countdown_, *weekSelection_);
  notes_ = new Notes(*form_, env_);
  links_ = new Links(*form_, env_);
  planAhead_ = new PlanAhead(*form_, env_, weekSelection_->texts());
  companion_ = new Companion(*form_, env_, weekSelection_->texts());
  planAhead_->addMenuActions(companion_->actions());
  QObject::connect(companion_, &Companion::showRequested, form_.get(), [this] { showWindow(); });
  QObject::connect(notes_, &Notes::windowClosed, activation_, &Activation::onOtherWindowClosed);
  QObject::connect(countdown_, &Countdown::gestationChanged, weekSelection_,
                   &WeekSelection::showGestation);

  // Closing the main window ends the program; nothing typed is lost on the
  // way out.
  // With the tray icon on, closing hides the window there instead; what was
  // typed is saved as at the end.
  form_->canClose = [this] {
    if (!companion_->keepsRunningInTray()) return notes_->saveBeforeExit();
    if (notes_->saveOpenNotes()) {
      countdown_->save();
      form_->hide();
    }
    return false;
  };
}

Program::~Program() = default;

void Program::start(bool minimized) {
  // A save interrupted by a kill leaves its temporary file behind.
  for (const char* name : {"tvl.bbd", "tvln.bbd"}) {
    const std::filesystem::path file = FollowLinks(env_.dataFolder / name);
    RemoveStaleTemporaries(file.parent_path(), file.filename().string());
  }
  CentreOnScreen(*form_);
  if (!minimized) {
    form_->show();
  } else if (!companion_->keepsRunningInTray()) {
    form_->showMinimized();
  }
  activation_->run();
}

void Program::showWindow() {
  if (form_->isMinimized()) form_->showNormal();
  form_->show();
  form_->raise();
  form_->activateWindow();
}

bool Program::readyToQuit() { return notes_->saveBeforeExit(); }

void Program::saveAtExit() {
  countdown_->saveAtExit();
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
