#include "app/run_window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/board_setup.h"
#include "app/exit_in_event_loop.h"
#include "app/links.h"
#include "app/signals.h"
#include "console/console_ports.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "link/link_session.h"
#include "ui/display_probe.h"
#include "ui/host_window.h"
#include "ui/room_window.h"
#include "ui/window_clock.h"
#include "ui/window_front_end.h"
#include "ui/window_ports.h"

namespace app {
namespace {

// A pipe or a file on standard input is a script of actions, which the console reads.
bool InputIsScript() {
  struct stat input {};
  return ::fstat(STDIN_FILENO, &input) == 0 && (S_ISFIFO(input.st_mode) || S_ISREG(input.st_mode));
}

// The room window of a built-in link, showing the board's address when it is on; none for the
// other links.
std::unique_ptr<ui::RoomWindow> MakeRoomWindow(core::HostConsole& host, const ChosenLink& link,
                                               const board::Board* board) {
  if (link.sim == nullptr && link.script == nullptr) return nullptr;
  auto room = std::make_unique<ui::RoomWindow>(host, ui::Room{link.sim, link.script});
  if (board != nullptr) room->ShowBoardAddress(board->Address());
  return room;
}

// Outside commands every drawing of the model is a change the board is told of at once.
std::function<void()> PublishWhenDrawn(board::Board* board, const core::HostConsole& host,
                                       ui::HostWindow* const* window) {
  if (board == nullptr) return nullptr;
  return [board, &host, window] {
    if (*window != nullptr && !(*window)->CommandRunning()) board->Publish(host);
  };
}

}  // namespace

bool UseWindow(const Options& options) {
  if (options.console || (!options.window && InputIsScript())) return false;
  std::optional<std::string> why;
  if (ui::HasDisplay()) {
    why = ui::PlatformFailure();
  } else if (options.window) {
    why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  } else {
    return false;  // without a display the console is the default
  }
  if (!why) return true;
  std::cerr << "spinvane: no window: " << *why << "; running the console\n";
  return false;
}

int RunWindow(const Options& options, HostSetup setup) {
  core::StopRequest stop;
  WatchSignals(stop);
  ui::WindowFrontEnd frontEnd;

  // The trace is written through the console's own ports, so that it is the same for the same
  // actions; what the console would narrate, the windows show.
  console::Trace trace(setup.traceOut);
  console::Narration quiet(nullptr);
  core::SystemClock systemClock(&stop);
  // Under --fast the waits take no time, but a link that stays busy is still given up in real time.
  core::VirtualClock virtualClock(systemClock.SecondsSinceMidnight(),
                                  core::VirtualClock::WaitRecord::Dropped, &systemClock);
  ui::WindowClock windowClock(
      options.fast ? static_cast<core::Clock&>(virtualClock) : systemClock,
      options.fast ? ui::WindowClock::Pace::Instant : ui::WindowClock::Pace::RealTime, stop);
  console::TracedClock clock(windowClock, trace);
  auto boardSetup = SetUpBoard(options, true);
  if (const auto* why = std::get_if<std::string>(&boardSetup)) {
    std::cerr << "spinvane: " << *why << '\n';
    return 2;
  }
  BoardSetup& board = std::get<BoardSetup>(boardSetup);
  for (const std::string& note : board.notes) std::cerr << "spinvane: " << note << '\n';
  core::StandardRandom random(setup.seed);
  ui::RoomWindow* room = nullptr;
  ChosenLink link = MakeLink(options, setup.seed, clock, {}, [&room](const std::string& line) {
    if (room != nullptr) room->AddChatLine(line);
  });
  if (!link.library) {
    std::cerr << "spinvane: " << link.error << '\n';
    return 2;
  }

  console::ConsoleOperator tracedMessages(trace, quiet);
  ui::MessageBoxOperator messages(tracedMessages);
  console::ConsoleWindowSystem tracedWindows(trace);
  ui::StayOnTopHint windows(tracedWindows);
  console::ConsoleLinkObserver tracedLink(trace, quiet);
  ui::BusyLinkObserver observer(tracedLink);
  core::HostConsole host(core::HostPorts{*link.library, board.HostClock(clock), random, messages,
                                         windows,
                                         core::Folders{setup.dataFolder, setup.scratchFolder},
                                         &observer, nullptr, &stop, setup.history.get()});

  // A notice goes where the operator looks: a message box when the window was closed, standard
  // error when a signal ends the host.
  ui::HostWindow* noticeWindow = nullptr;
  const auto tell = [&](const std::string& text) {
    if (ReceivedSignal() == 0 && noticeWindow != nullptr) {
      ui::ShowNotice(noticeWindow, text);
    } else {
      std::cerr << "spinvane: " << text << '\n';
    }
  };
  ui::HostWindow window(
      ui::HostWindowParts{host, stop, windowClock, tell, &messages, &observer,
                          PublishWhenDrawn(board.board.get(), host, &noticeWindow)});
  noticeWindow = &window;
  host.ports.progress = &window.Progress();
  windows.SetWindow(&window);
  windowClock.OnWait([&window] { window.Refresh(); });
  std::unique_ptr<ui::RoomWindow> roomWindow = MakeRoomWindow(host, link, board.board.get());
  room = roomWindow.get();

  // A signal or a trace that cannot be written ends the command in progress at its next wait,
  // then the host, as a close does.
  const auto end = [&] {
    stop.Raise();
    window.close();
  };
  trace.OnFailure(end);
  frontEnd.OnReadable(SignalWakeFd(), end);

  core::StartUp(host, hostlink::OpenLink);
  board.Start(host, setup.history.get());
  if (!trace.Failed()) {
    // The display gone, the host says on standard error what a close would have said in a box,
    // and shuts down.
    const ExitInEventLoop displayLost([&] {
      stop.Raise();
      std::cerr << "spinvane: the connection to the display was lost\n";
      if (const auto notice = window.EndingNotice()) std::cerr << "spinvane: " << *notice << '\n';
      core::ShutDown(host, hostlink::CloseLink);
      if (setup.traceOut != nullptr) setup.traceOut->flush();
    });
    frontEnd.Run(window, roomWindow.get());
  }
  core::ShutDown(host, hostlink::CloseLink);

  if (trace.Failed()) {
    std::cerr << "spinvane: cannot write the trace to " << setup.tracePath << '\n';
    return 1;
  }
  const int signal = ReceivedSignal();
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace app
