#include "app/run_console.h"

#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/links.h"
#include "app/signals.h"
#include "console/completion.h"
#include "console/console_ports.h"
#include "console/console_session.h"
#include "console/line_editor.h"
#include "console/line_input.h"
#include "console/progress_line.h"
#include "console/prompt.h"
#include "console/terminal_input.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "game/stop_notices.h"
#include "link/link_session.h"
#include "store/recovery.h"

namespace app {
namespace {

// Whether a recovery file is there to restore, and from which round, for the banner.
std::string RecoveryNote(const core::HeldFolder& dataFolder) {
  const store::RecoveryFileState state = store::SummarizeRecoveryFile(dataFolder);
  if (const auto* unreadable = std::get_if<store::UnreadableFile>(&state)) {
    return "The recovery file " + unreadable->file.string() +
           " cannot be read: " + unreadable->why + ".";
  }
  const auto* summary = std::get_if<store::SnapshotSummary>(&state);
  if (summary == nullptr) return "No recovery file to restore.";
  return "A recovery file holds " + std::to_string(summary->players) + " players" +
         (summary->round.empty() ? std::string() : " from round " + summary->round) +
         ": \"Attempt Recovery\" restores them.";
}

}  // namespace

int RunConsole(const Options& options, HostSetup setup) {
  core::StopRequest stop;
  WatchSignals(stop);
  // Line editing, the prompt and the progress line need a terminal at both ends; a pipe at either
  // end is a script, read and told plainly.
  const bool interactive = ::isatty(STDIN_FILENO) != 0;
  const bool terminal = interactive && ::isatty(STDOUT_FILENO) != 0 && options.trace != "-";
  const console::Glyphs glyphs = terminal ? console::Glyphs::ForLocale() : console::Glyphs::Ascii();

  console::Trace trace(setup.traceOut);
  // With the trace on standard output, standard output carries the trace alone.
  std::ostream* humanOut = options.trace == "-" ? nullptr : &std::cout;
  console::Narration narration(humanOut, glyphs);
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
  // Under --fast the waits take no time, but a link that stays busy is still given up in real time.
  core::VirtualClock virtualClock(systemClock.SecondsSinceMidnight(),
                                  core::VirtualClock::WaitRecord::Dropped, &systemClock);
  core::Clock& baseClock = options.fast ? static_cast<core::Clock&>(virtualClock) : systemClock;

  // On a terminal the typed line stays whole below the output, and keys are taken during waits.
  core::HostConsole* hostForCompletion = nullptr;
  std::unique_ptr<console::LineEditor> editor;
  std::unique_ptr<console::TypingClock> typingClock;
  if (terminal) {
    editor = std::make_unique<console::LineEditor>(
        setup.dataFolder, [&hostForCompletion](const std::string& line) {
          return hostForCompletion != nullptr ? console::Completions(*hostForCompletion, line)
                                              : std::vector<std::string>{};
        });
    narration.WriteLinesWith([&editor](const std::string& text) { editor->PrintAbove(text); });
    if (!options.fast) {
      typingClock =
          std::make_unique<console::TypingClock>(systemClock, *editor, SignalWakeFd(), stop);
    }
  }
  console::TracedClock clock(typingClock ? static_cast<core::Clock&>(*typingClock) : baseClock,
                             trace);
  console::ProgressLine progress(clock, glyphs, [&editor, &glyphs](const std::string& text) {
    if (editor) editor->SetPrompt(text + " " + std::string(glyphs.mark) + " ");
  });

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
                                         &observer, terminal ? &progress : nullptr, &stop});
  hostForCompletion = &host;
  core::StartUp(host, hostlink::OpenLink);

  const std::string filesNote = "Settings and recovery files live in " +
                                setup.dataFolder.Named().string() +
                                "; the scratch file temp.tmp in the current folder.";
  console::ConsoleSession session(console::SessionParts{host, trace, narration, link.script,
                                                        humanOut != nullptr ? humanOut : &std::cerr,
                                                        filesNote, !interactive});
  if (interactive) {
    narration.Line(
        "Spinvane Hoster console. Type help for the actions, Tab to complete, quit to end.");
  }
  narration.Line("Data folder: " + setup.dataFolder.Named().string());
  narration.Line(RecoveryNote(setup.dataFolder));
  if (editor && !editor->HistoryNote().empty()) narration.Line(editor->HistoryNote());

  const auto tellUnsavedRound = [&] {
    if (const auto notice = game::UnsavedRoundNotice(host)) tell(*notice);
  };
  console::LineInput pipedInput(STDIN_FILENO, SignalWakeFd());
  std::unique_ptr<console::TerminalInput> terminalInput;
  if (editor) terminalInput = std::make_unique<console::TerminalInput>(*editor, SignalWakeFd());
  int status = 0;
  bool refused = false;
  while (!trace.Failed() && !narration.Failed()) {
    if (editor) editor->SetPrompt(console::Prompt(host, glyphs));
    const console::LineInput::Event event =
        terminalInput ? terminalInput->Next() : pipedInput.Next();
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
      if (outcome == console::LineOutcome::Refused) refused = true;
      if (outcome == console::LineOutcome::Stopped) {
        tell(game::StoppedCommandNotice(host, event.line));
      }
    }
    const int signal = ReceivedSignal();
    if (signal == 0) continue;
    // On a terminal Ctrl-C stops only the command in progress, or drops the line being typed.
    if (signal == SIGINT && interactive) {
      if (outcome == console::LineOutcome::Stopped) {
        tellUnsavedRound();
      } else if (event.kind == console::LineInput::Event::Kind::Signal && editor) {
        editor->DropLine();
      }
      SignalHandled(stop);
      continue;
    }
    tellUnsavedRound();
    status = 128 + signal;
    break;
  }

  core::ShutDown(host, hostlink::CloseLink);
  editor.reset();
  if (trace.Failed()) {
    std::cerr << "spinvane: cannot write the trace to " << setup.tracePath << '\n';
    return 1;
  }
  if (narration.Failed()) {
    std::cerr << "spinvane: the output was closed\n";
    return 1;
  }
  // A script with a mistake in it fails, so that a tool running it notices.
  if (status == 0 && refused && !interactive) {
    std::cerr << "spinvane: an action was refused (see the refused lines)\n";
    return 1;
  }
  return status;
}

}  // namespace app
