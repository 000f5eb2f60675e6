#include "app/run_console.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/board_setup.h"
#include "app/links.h"
#include "app/signals.h"
#include "console/completion.h"
#include "console/console_ports.h"
#include "console/console_session.h"
#include "console/line_editor.h"
#include "console/line_input.h"
#include "console/line_stream.h"
#include "console/pager.h"
#include "console/progress_line.h"
#include "console/prompt.h"
#include "console/terminal_input.h"
#include "console/terminal_mode.h"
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

// On a terminal, a text with more lines than the terminal has rows goes through the pager.
std::function<bool(const std::string&)> PagerFor(bool terminal) {
  const std::optional<std::string> pager = terminal ? console::PagerCommand() : std::nullopt;
  if (!pager) return nullptr;
  return [command = *pager](const std::string& text) {
    // With the prompt's row the text fills the screen; a terminal that does not say its size is
    // written to plainly.
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const int rows = console::TerminalRows(STDOUT_FILENO);
    if (rows <= 0 || lines < rows) return false;
    // The pager has the terminal as it was given, not the editor's keys and bracketed paste.
    console::TerminalMode::GiveBack();
    const bool paged = console::Page(command, text + "\n");
    console::TerminalMode::TakeBack();
    return paged;
  };
}

// What a console run reads its lines from and tells the operator through.
struct LineLoop {
  core::HostConsole& host;
  console::ConsoleSession& session;
  console::Trace& trace;
  console::Narration& narration;
  console::LineEditor* editor;  // on a terminal; else the lines come from a pipe
  const console::Glyphs& glyphs;
  core::StopRequest& stop;
  board::Board* board;  // told the host after every line, when on
  bool interactive;
  // Tells the operator about stops and the snapshot: never part of the trace.
  std::function<void(const std::string&)> tell;
};

// Every line written so far reaches its reader: at each moment the host waits for its input or for
// the real clock, and at its end.
void FlushOutput(console::Narration& narration, console::Trace& trace) {
  // The trace first: a reader who has seen an action's lines finds its trace written too.
  trace.Flush();
  narration.Flush();
}

// A trace on standard output is flushed as that is; a trace file takes its events at each flush.
console::LineFlush TraceFlush(const std::ostream* traceOut) {
  return traceOut == &std::cout ? console::LineFlushFor(STDOUT_FILENO)
                                : console::LineFlush::Gathered;
}

// Under --fast no wait takes time; a wait on the real clock lets a reader see what came before it.
std::function<void()> FlushBeforeRealWaits(bool fast, console::Narration& narration,
                                           console::Trace& trace) {
  if (fast) return nullptr;
  return [&narration, &trace] { FlushOutput(narration, trace); };
}

struct LoopEnd {
  int status = 0;  // 128 + the signal that ended the host, else 0
  bool refused = false;
};

// Tells the operator that the round in progress is not in the snapshot, when it is not.
void TellUnsavedRound(const LineLoop& loop) {
  if (const auto notice = game::UnsavedRoundNotice(loop.host)) loop.tell(*notice);
}

// Answers a signal received while a line was read or run. On a terminal Ctrl-C stops only the
// command in progress, or drops the line being typed, and the host reads on: 0. Any other signal
// ends the host: 128 + the signal.
int AnswerSignal(const LineLoop& loop, int signal, const console::LineInput::Event& event,
                 console::LineOutcome outcome) {
  if (signal == SIGINT && loop.interactive) {
    if (outcome == console::LineOutcome::Stopped) {
      TellUnsavedRound(loop);
    } else if (event.kind == console::LineInput::Event::Kind::Signal && loop.editor != nullptr) {
      loop.editor->DropLine();
    }
    SignalHandled(loop.stop);
    return 0;
  }
  TellUnsavedRound(loop);
  return 128 + signal;
}

// On a terminal, ending in the middle of a round is asked once, as the round would be lost.
class EndGuard {
 public:
  explicit EndGuard(const LineLoop& loop) : loop_(loop) {}
  // Whether the host may end now; if not, the operator has just been asked.
  bool MayEnd() {
    if (loop_.editor == nullptr || asked_ || !game::UnsavedRoundNotice(loop_.host)) return true;
    asked_ = true;
    loop_.tell("a round is in progress and is not in the snapshot; quit again to end");
    return false;
  }
  // A quit after another action is asked anew.
  void Rearm() { asked_ = false; }

 private:
  const LineLoop& loop_;
  bool asked_ = false;
};

// Runs one line read on the host and keeps what its outcome means for the end of the run.
console::LineOutcome RunLine(const LineLoop& loop, const std::string& line, EndGuard& guard,
                             LoopEnd& end) {
  if (loop.editor != nullptr) loop.editor->SetPrompt(console::RunningPrompt(line, loop.glyphs));
  const console::LineOutcome outcome = loop.session.RunLine(line);
  if (loop.board != nullptr) loop.board->Publish(loop.host);
  if (outcome == console::LineOutcome::Quit) return outcome;
  guard.Rearm();
  if (outcome == console::LineOutcome::Refused) end.refused = true;
  if (outcome == console::LineOutcome::Stopped) {
    loop.tell(game::StoppedCommandNotice(loop.host, line));
  }
  return outcome;
}

// Runs the operator's lines until "quit", the end of input, a signal that ends the host, or an
// output that fails.
LoopEnd RunLines(const LineLoop& loop) {
  console::LineInput pipedInput(STDIN_FILENO, SignalWakeFd());
  std::unique_ptr<console::TerminalInput> terminalInput;
  if (loop.editor != nullptr) {
    terminalInput = std::make_unique<console::TerminalInput>(*loop.editor, SignalWakeFd());
  }
  EndGuard guard(loop);
  LoopEnd end;
  for (;;) {
    // A reader of the output sees the whole of the last action before the host reads the next.
    FlushOutput(loop.narration, loop.trace);
    if (loop.trace.Failed() || loop.narration.Failed()) break;
    if (loop.editor != nullptr) {
      loop.editor->SetPrompt(console::Prompts(loop.host, loop.glyphs, loop.session.RoundToPlay()));
    }
    const console::LineInput::Event event =
        terminalInput ? terminalInput->Next() : pipedInput.Next();
    using Kind = console::LineInput::Event::Kind;
    console::LineOutcome outcome = console::LineOutcome::Done;
    if (event.kind == Kind::Line) outcome = RunLine(loop, event.line, guard, end);
    if (event.kind == Kind::End || outcome == console::LineOutcome::Quit) {
      if (guard.MayEnd()) {
        TellUnsavedRound(loop);
        break;
      }
      if (event.kind == Kind::End) loop.editor->Reopen();
      continue;
    }
    const int signal = ReceivedSignal();
    if (signal == 0) continue;
    end.status = AnswerSignal(loop, signal, event, outcome);
    if (end.status != 0) break;
  }
  // Out before the shut-down, which a second Ctrl-C ends at once.
  FlushOutput(loop.narration, loop.trace);
  return end;
}

// The start-up lines: the data folder, what recovery file is there, the history's state and the
// scoreboard's address.
void TellBanner(console::Narration& narration, const core::HeldFolder& dataFolder,
                const console::LineEditor* editor, bool interactive, const BoardSetup& board) {
  if (interactive) {
    narration.Line(
        "Spinvane Hoster console. Type help for the actions, Tab to complete, quit to end.");
  }
  narration.Line("Data folder: " + dataFolder.Named().string());
  narration.Line(RecoveryNote(dataFolder));
  if (editor != nullptr && !editor->HistoryNote().empty()) narration.Line(editor->HistoryNote());
  if (board.board) narration.Line("Scoreboard: " + board.board->Address());
  for (const std::string& note : board.notes) narration.Line(note);
}

// What the run ended with, said on standard error wherever it is not 0.
int ExitStatus(const console::Trace& trace, const console::Narration& narration, const LoopEnd& end,
               bool interactive, const std::string& tracePath) {
  if (trace.Failed()) {
    std::cerr << "spinvane: cannot write the trace to " << tracePath << '\n';
    return 1;
  }
  if (narration.Failed()) {
    std::cerr << "spinvane: the output was closed\n";
    return 1;
  }
  // A script with a mistake in it fails, so that a tool running it notices.
  if (end.status == 0 && end.refused && !interactive) {
    std::cerr << "spinvane: an action was refused (see the refused lines)\n";
    return 1;
  }
  return end.status;
}

// The progress as the prompt's forms: where the row is short, the time left is left out first.
std::vector<std::string> ProgressPrompts(const std::string& text, const console::Glyphs& glyphs) {
  const std::string mark = " " + std::string(glyphs.mark) + " ";
  const std::string steps = text.substr(0, text.find(" " + std::string(glyphs.dot) + " "));
  return {text + mark, steps + mark};
}

// Where help says the files live.
std::string FilesNote(const core::HeldFolder& dataFolder) {
  return "Settings and recovery files live in " + dataFolder.Named().string() +
         "; the scratch file temp.tmp in the current folder.";
}

// Tells the operator about stops and the snapshot, in the readable output while it works, else
// on standard error.
std::function<void(const std::string&)> TellingOperator(console::Narration& narration) {
  return [&narration](const std::string& text) {
    if (narration.IsOn() && !narration.Failed()) {
      narration.Line(text);
    } else {
      std::cerr << "spinvane: " << text << '\n';
    }
  };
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

  console::Trace trace(setup.traceOut, TraceFlush(setup.traceOut));
  // With the trace on standard output, standard output carries the trace alone.
  std::ostream* humanOut = options.trace == "-" ? nullptr : &std::cout;
  // Colours follow the output alone: a script piped in may still be watched on a terminal.
  console::Narration narration(
      humanOut, glyphs,
      console::Colours::ForOutput(humanOut != nullptr && ::isatty(STDOUT_FILENO) != 0),
      console::LineFlushFor(STDOUT_FILENO));
  // A write that fails ends the command in progress at its next wait, and then the host.
  trace.OnFailure([&stop] { stop.Raise(); });
  narration.OnFailure([&stop] { stop.Raise(); });

  core::SystemClock systemClock(&stop);
  // Under --fast the waits take no time, but a link that stays busy is still given up in real time.
  core::VirtualClock virtualClock(systemClock.SecondsSinceMidnight(),
                                  core::VirtualClock::WaitRecord::Dropped, &systemClock);
  core::Clock& baseClock = options.fast ? static_cast<core::Clock&>(virtualClock) : systemClock;

  // On a terminal the typed line stays whole below the output, and keys are taken during waits.
  core::HostConsole* hostForCompletion = nullptr;
  std::unique_ptr<console::LineEditor> editor;
  std::unique_ptr<console::TypingClock> typingClock;
  const auto printAbove = [&editor](const std::string& text) { editor->PrintAbove(text); };
  console::LineStream helpAbove(printAbove);
  if (terminal) {
    editor = std::make_unique<console::LineEditor>(
        setup.dataFolder, [&hostForCompletion](const std::string& line) {
          return hostForCompletion != nullptr ? console::Completions(*hostForCompletion, line)
                                              : std::vector<std::string>{};
        });
    narration.WriteLinesWith(printAbove);
    BeforeImmediateExit(console::TerminalMode::GiveBack);
    if (!options.fast) {
      typingClock =
          std::make_unique<console::TypingClock>(systemClock, *editor, SignalWakeFd(), stop);
    }
  }
  console::TracedClock clock(typingClock ? static_cast<core::Clock&>(*typingClock) : baseClock,
                             trace, FlushBeforeRealWaits(options.fast, narration, trace));
  console::ProgressLine progress(clock, glyphs, [&editor, &glyphs](const std::string& text) {
    if (editor) editor->SetPrompt(ProgressPrompts(text, glyphs));
  });

  auto boardSetup = SetUpBoard(options, terminal);
  if (const auto* why = std::get_if<std::string>(&boardSetup)) {
    std::cerr << "spinvane: " << *why << '\n';
    return 2;
  }
  BoardSetup& board = std::get<BoardSetup>(boardSetup);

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
  core::HostConsole host(
      core::HostPorts{*link.library, board.HostClock(clock), random, messages, windows,
                      core::Folders{setup.dataFolder, setup.scratchFolder}, &observer,
                      terminal ? &progress : nullptr, &stop, setup.history.get()});
  hostForCompletion = &host;
  core::StartUp(host, hostlink::OpenLink);
  board.Start(host, setup.history.get());

  console::ConsoleSession session(console::SessionParts{host, trace, narration, link.script,
                                                        editor                ? &helpAbove
                                                        : humanOut != nullptr ? humanOut
                                                                              : &std::cerr,
                                                        FilesNote(setup.dataFolder), !interactive,
                                                        PagerFor(terminal)});
  TellBanner(narration, setup.dataFolder, editor.get(), interactive, board);

  const LoopEnd end = RunLines({host, session, trace, narration, editor.get(), glyphs, stop,
                                board.board.get(), interactive, TellingOperator(narration)});

  core::ShutDown(host, hostlink::CloseLink);
  BeforeImmediateExit(nullptr);
  editor.reset();
  // A write that fails only now still makes the run fail.
  FlushOutput(narration, trace);
  return ExitStatus(trace, narration, end, interactive, setup.tracePath);
}

}  // namespace app
