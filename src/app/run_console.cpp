#include "app/run_console.h"

#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "app/links.h"
#include "app/signals.h"
#include "console/console_ports.h"
#include "console/console_session.h"
#include "console/line_input.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "game/stop_notices.h"
#include "link/link_session.h"

namespace app {

int RunConsole(const Options& options, HostSetup setup) {
  core::StopRequest stop;
  WatchSignals(stop);
  const bool interactive = ::isatty(STDIN_FILENO) != 0;

  console::Trace trace(setup.traceOut);
  // With the trace on standard output, standard output carries the trace alone.
  std::ostream* humanOut = options.trace == "-" ? nullptr : &std::cout;
  console::Narration narration(humanOut);
  // A write that fails ends the command in progress at its next wait, and then the host.
  trace.OnFailure([&stop] { stop.Raise(); });
  narration.OnFailure([&stop] { stop.Raise(); });
  // What the operator is told about stops and the snapshot: never part of the trace.
  const auto tell = [&](const std::string& text) {
    if (narration.IsOn() && !narration.Failed()) {
      narration.Line(text);
    } else {
      std::cerr << "spinvane: " << text << '\n';
    }
  };

  core::SystemClock systemClock(&stop);
  core::VirtualClock virtualClock(systemClock.SecondsSinceMidnight());
  console::TracedClock clock(options.fast ? static_cast<core::Clock&>(virtualClock) : systemClock,
                             trace);
  core::StandardRandom random(setup.seed);
  std::function<void(const std::string&)> heard;
  if (narration.IsOn()) heard = [&narration](const std::string& line) { narration.Heard(line); };
  ChosenLink link = MakeLink(options, setup.seed, clock, std::move(heard));
  if (!link.library) {
    std::cerr << "spinvane: " << link.error << '\n';
    return 2;
  }

  console::ConsoleOperator messages(trace, narration);
  console::ConsoleWindowSystem windows(trace);
  console::ConsoleLinkObserver observer(trace, narration);
  core::HostConsole host(core::HostPorts{*link.library, clock, random, messages, windows,
                                         core::Folders{setup.dataFolder, setup.scratchFolder},
                                         &observer, nullptr, &stop});
  core::StartUp(host, hostlink::OpenLink);

  const std::string filesNote = "Settings and recovery files live in " + setup.dataFolder.string() +
                                "; the scratch file temp.tmp in the current folder.";
  console::ConsoleSession session(console::SessionParts{
      host, trace, narration, link.script, humanOut != nullptr ? humanOut : &std::cerr, filesNote});
  if (interactive)
    narration.Line("Spinvane Hoster console. Type help for the actions, quit to end.");
  narration.Line("Data folder: " + setup.dataFolder.string());

  const auto tellUnsavedRound = [&] {
    if (const auto notice = game::UnsavedRoundNotice(host)) tell(*notice);
  };
  console::LineInput input(STDIN_FILENO, SignalWakeFd());
  int status = 0;
  while (!trace.Failed() && !narration.Failed()) {
    const console::LineInput::Event event = input.Next();
    if (event.kind == console::LineInput::Event::Kind::End) {
      tellUnsavedRound();
      break;
    }
    console::LineOutcome outcome = console::LineOutcome::Done;
    if (event.kind == console::LineInput::Event::Kind::Line) {
      outcome = session.RunLine(event.line);
      if (outcome == console::LineOutcome::Quit) {
        tellUnsavedRound();
        break;
      }
      if (outcome == console::LineOutcome::Stopped) {
        tell(game::StoppedCommandNotice(host, event.line));
      }
    }
    const int signal = ReceivedSignal();
    if (signal == 0) continue;
    // On a terminal Ctrl-C stops only the command in progress, or drops the line being typed.
    if (signal == SIGINT && interactive) {
      if (outcome == console::LineOutcome::Stopped) tellUnsavedRound();
      SignalHandled(stop);
      continue;
    }
    tellUnsavedRound();
    status = 128 + signal;
    break;
  }

  core::ShutDown(host, hostlink::CloseLink);
  if (trace.Failed()) {
    std::cerr << "spinvane: cannot write the trace to " << setup.tracePath << '\n';
    return 1;
  }
  if (narration.Failed()) {
    std::cerr << "spinvane: the output was closed\n";
    return 1;
  }
  return status;
}

}  // namespace app
