// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/first_expose.hpp"
#include "app/program.hpp"
#include "app/single_instance.hpp"
#include "core/folders.hpp"
#include "core/show_request.hpp"
#include "core/translate.hpp"
#include "desktop/companion.hpp"
#include "duedate/milestone_export.hpp"
#include "shell/controls.hpp"
#include "shell/environment.hpp"
#include "shell/focus_ring.hpp"
#include "shell/form1.hpp"
#include "shell/translate.hpp"

namespace {

int signalPipe[2] = {-1, -1};

void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM (a log-out, a shutdown), SIGHUP and SIGINT end the program the
// ordinary way, so that the due date and open notes are saved.
void EndOnSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::unique_ptr<std::vector<HeldMessage>> heldMessages;

// Qt's messages while it opens the display are held back; when no display
// platform can start, Qt's fatal message becomes one line saying what to do.
void WhileOpeningTheDisplay(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages->push_back({type, text});
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string line = tovalin::Fill(
      tovalin::Tr("no display could be opened (WAYLAND_DISPLAY=%1, DISPLAY=%2): the display "
                  "does not answer, or Qt's plugin for it is missing (qt6-wayland for Wayland); "
                  "start Tovalin from a desktop session."),
      {wayland ? wayland : "", display ? display : ""});
  std::fprintf(stderr, "tovalin: %s\n", line.c_str());
  std::_Exit(1);
}

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;  // the caller chose a platform
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The session's language for the texts; QApplication takes the rest of the
  // locale later.
  tovalin::UseSessionLanguage();
  // Writing the milestone calendar needs the weekly texts, not a window.
  if (argc >= 2 && std::string_view(argv[1]) == "--export-ics") {
    return tovalin::RunCalendarExport(std::vector<std::string>(argv + 1, argv + argc));
  }
  if (!HasDisplay()) {
    std::fprintf(stderr, "tovalin: %s\n",
                 tovalin::Tr("no graphical display found; start Tovalin from a desktop session."));
    return 1;
  }
  // The token a launcher handed this start: the running copy needs it to
  // come to the front on Wayland.
  const char* waylandToken = std::getenv("XDG_ACTIVATION_TOKEN");
  const char* x11Token = std::getenv("DESKTOP_STARTUP_ID");
  const std::string token = tovalin::LauncherToken(waylandToken, x11Token);
  if (token.empty() && ((waylandToken && *waylandToken) || (x11Token && *x11Token))) {
    const std::string line = tovalin::Fill(
        tovalin::Tr("the launcher's activation token is not 1 to %1 printable characters; it is "
                    "left out"),
        {std::to_string(tovalin::kMaxActivationTokenBytes)});
    std::fprintf(stderr, "tovalin: %s\n", line.c_str());
  }

  // One copy per data folder, settled before the display is opened: a later
  // start only hands its request over.
  tovalin::SingleInstance instance(tovalin::DataFolder(),
                                   tovalin::PrivateRuntimeFolder(std::getenv("XDG_RUNTIME_DIR")));
  switch (instance.claim(token)) {
    case tovalin::SingleInstance::Role::First:
      break;
    case tovalin::SingleInstance::Role::Shown:
      // The running copy shows its window. Without a launcher's token (a
      // terminal, a script) the desktop may keep it behind the others, so
      // this start says where it is instead of ending in silence.
      if (token.empty()) {
        std::fprintf(stderr, "tovalin: %s\n",
                     tovalin::Tr("Tovalin is already running and was asked to show its window. "
                                 "If it did not come to the front, find it in the task bar, "
                                 "the system tray or the desktop's window overview."));
      }
      return 0;
    case tovalin::SingleInstance::Role::NoAnswer:
      std::fprintf(stderr, "tovalin: %s\n",
                   tovalin::Fill(tovalin::Tr("Tovalin is already running for this data folder "
                                             "(it holds %1) but does not answer; end it (or wait "
                                             "for it) and start Tovalin again."),
                                 {instance.lockPath().string()})
                       .c_str());
      return 1;
    case tovalin::SingleInstance::Role::Unreachable:
      std::fprintf(stderr, "tovalin: %s\n",
                   tovalin::Fill(tovalin::Tr("Tovalin is already running for this data folder "
                                             "(it holds %1) and cannot be asked to show its "
                                             "window; switch to it there."),
                                 {instance.lockPath().string()})
                       .c_str());
      return 1;
  }

  // A display that does not answer, or a session without Qt's plugin for it,
  // ends in one plain line instead of Qt's abort.
  heldMessages = std::make_unique<std::vector<HeldMessage>>();
  const QtMessageHandler qtHandler = qInstallMessageHandler(WhileOpeningTheDisplay);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& m : *heldMessages) {
    qtHandler ? qtHandler(m.type, QMessageLogContext(), m.text)
              : (void)std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
  }
  heldMessages.reset();
  tovalin::InstallQtTranslations(&app);
  tovalin::FirstExposeReport reporter;
  if (std::getenv("TOVALIN_REPORT_EXPOSE")) app.installEventFilter(&reporter);
  // The window class (StartupWMClass) and the tray item's id and title.
  // (A display name of its own would be added to every window's title.)
  QApplication::setApplicationName(QStringLiteral("Tovalin"));
  QApplication::setApplicationVersion(QStringLiteral(TOVALIN_VERSION));
  // Window lists and Wayland compositors find the name and icon through it.
  QGuiApplication::setDesktopFileName(QStringLiteral(TOVALIN_APP_ID));
  // The layout's colours and sizes are drawn for this style on every desktop.
  QApplication::setStyle(QStringLiteral("Fusion"));
  tovalin::UseProgramPalette();
  EndOnSignals(app);

  tovalin::MessageBoxes dialogs;
  tovalin::Environment env = tovalin::SystemEnvironment(&dialogs);
  instance.listen();
  if (!instance.problem().isEmpty()) {
    std::fprintf(stderr, "tovalin: %s.\n", instance.problem().toLocal8Bit().constData());
  }

  tovalin::Program program(std::move(env));
  // A focus mark in the layout's blue, clear on its green and yellow.
  new tovalin::FocusRing(program.form(), tovalin::BgrColor(0x00FF0000));
  QObject::connect(&instance, &tovalin::SingleInstance::showRequested, &app,
                   [&program](const QString& token) { program.showWindow(token); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&program] { program.saveAtExit(); });
  QObject::connect(&program.form(), &tovalin::Form1::closing, &app, &QCoreApplication::quit);
  QObject::connect(&program.companion(), &tovalin::Companion::quitRequested, &app, [&program] {
    if (program.readyToQuit()) QCoreApplication::quit();
  });
  // The program ends when its main window closes, or from the tray; never
  // because the notes window closed while the main window sits in the tray.
  QApplication::setQuitOnLastWindowClosed(false);
  // Started from within the event loop: a message shown at start (a saved
  // date that cannot be read) then runs in it, and a log-out's SIGTERM
  // still ends the program.
  const bool minimized = app.arguments().contains(QStringLiteral("--minimized"));
  QTimer::singleShot(0, &app, [&program, minimized] {
    program.start(minimized);
    // The launcher's token was for this start's new window (Qt's X11 plugin
    // took its startup id when it opened the display; a Wayland compositor
    // places a new window by itself); the programs this one starts, such as
    // the web browser, must not present it again.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
  });
  return app.exec();
}
