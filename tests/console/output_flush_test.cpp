// When the console's lines reach their reader: a terminal line by line; a file or a pipe at each
// moment the host waits (for its input, for the real clock) and at its end, so that a reader
// still sees each action as it ends.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "console/console_ports.h"
#include "console/line_sink.h"
#include "console/narration.h"
#include "console/piped_program.h"
#include "console/program_runner.h"
#include "console/trace.h"
#include "core/clocks.h"
#include "support/test_host.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Lines;
using testing_support::PipedProgram;
using testing_support::ProgramRun;
using testing_support::ReadBytes;

// A pipe whose read end never blocks, written through a stream as the console writes its output.
class Pipe {
 public:
  Pipe() {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe");
    read_ = ends[0];
    write_ = ends[1];
    stream_.open("/dev/fd/" + std::to_string(write_), std::ios::binary);
  }
  ~Pipe() {
    stream_.close();
    ::close(read_);
    ::close(write_);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  std::ostream& Stream() { return stream_; }
  // What a reader can read now.
  std::string Readable() {
    std::string text;
    char bytes[4096];
    for (ssize_t got = 0; (got = ::read(read_, bytes, sizeof bytes)) > 0;) {
      text.append(bytes, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int read_ = -1;
  int write_ = -1;
  std::ofstream stream_;
};

TEST(LineSink, GatheredLinesReachAPipeAtTheFlushEachLineOnesAtOnce) {
  Pipe gathered;
  console::Narration narration(&gathered.Stream(), console::Glyphs::Ascii(),
                               console::Colours::None(), console::LineFlush::Gathered);
  console::Trace trace(&gathered.Stream(), console::LineFlush::Gathered);
  narration.Line("one");
  trace.Ok("two");
  EXPECT_EQ(gathered.Readable(), "");
  narration.Flush();
  EXPECT_EQ(gathered.Readable(), "one\n{\"ok\":\"two\"}\n");

  Pipe eachLine;
  console::Narration shown(&eachLine.Stream());
  shown.Line("one");
  EXPECT_EQ(eachLine.Readable(), "one\n");
  console::Trace traced(&eachLine.Stream());
  traced.Wait(5);
  EXPECT_EQ(eachLine.Readable(), "{\"wait\":5}\n");
}

// A line gathered is only written at the flush: a write that fails there fails the output as one
// that fails at once does, and says so once.
TEST(LineSink, AWriteThatFailsAtTheFlushFailsTheOutputOnce) {
  for (const console::LineFlush flush :
       {console::LineFlush::EachLine, console::LineFlush::Gathered}) {
    SCOPED_TRACE(static_cast<int>(flush));
    std::ofstream full("/dev/full", std::ios::binary);
    int failures = 0;
    console::LineSink sink(&full, flush);
    sink.OnFailure([&failures] { ++failures; });
    sink.Line("a line");
    EXPECT_EQ(sink.Failed(), flush == console::LineFlush::EachLine);
    sink.Flush();
    sink.Line("another");
    sink.Flush();
    EXPECT_TRUE(sink.Failed());
    EXPECT_EQ(failures, 1);
  }
}

TEST(LineSink, OnlyATerminalTakesEachLineAtOnce) {
  int terminal = -1;
  int side = -1;
  ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(console::LineFlushFor(side), console::LineFlush::EachLine);
  ::close(terminal);
  ::close(side);
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_EQ(console::LineFlushFor(ends[1]), console::LineFlush::Gathered);
  ::close(ends[0]);
  ::close(ends[1]);
  const testing_support::TempFolder folder;
  const int file = ::open((folder.Path() / "out.txt").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_EQ(console::LineFlushFor(file), console::LineFlush::Gathered);
  ::close(file);
}

// The front-end flushes where a wait takes real time: the wait's own event is out by then, and
// the wait has not begun.
TEST(TracedClock, RunsWhatComesBeforeAWaitOnceItIsTracedAndBeforeItIsWaited) {
  std::ostringstream text;
  console::Trace trace(&text);
  core::VirtualClock inner;
  std::vector<std::string> seen;
  console::TracedClock clock(inner, trace, [&] {
    seen.push_back(text.str() + " waited " + std::to_string(inner.Waits().size()));
  });
  clock.Sleep(250);
  clock.Sleep(0);
  EXPECT_THAT(seen,
              ElementsAre("{\"wait\":250}\n waited 0", "{\"wait\":250}\n{\"wait\":0}\n waited 1"));
  EXPECT_THAT(inner.Waits(), ElementsAre(250, 0));
}

// A tool that writes one action and reads its lines before it writes the next.
TEST_F(PipedProgram, AReaderSeesEachActionsLinesBeforeTheHostReadsTheNext) {
  Start({"--link", "script", "--fast", "--data-dir", ".", "--trace", "trace.jsonl"});
  Write("click Re-link Hoster & MW\n");
  ASSERT_TRUE(ReadUntil("[room] (Crash Protection) Focus Reset."))
      << ::testing::PrintToString(LinesRead());
  EXPECT_THAT(Lines(ReadBytes(folder.Path() / "trace.jsonl")),
              Contains(R"({"ok":"click Re-link Hoster & MW"})"));
  Write("slide HScroll1 5\n");
  ASSERT_TRUE(ReadUntil("[slide] HScroll1: 2 -> 5 (0.5 s delay)"));
  CloseInput();
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_EQ(Lines(ReadBytes(folder.Path() / "trace.jsonl")).back(),
            R"({"call":"KillDDE","args":[]})");
}

// Without --fast each line is out before the real wait that follows it: the banner's first line is
// read while the command still has seconds of waits before it, and a SIGTERM ends the command at
// one of them; every line said before, the notice of the stop and the shut-down's trace are out.
TEST_F(PipedProgram, EachLineIsOutBeforeARealWaitAndTheRestOnASignalsWayOut) {
  Start({"--link", "script", "--data-dir", ".", "--trace", "trace.jsonl"});
  Write("slide HScroll1 10\nclick START/Call Regs\n");
  ASSERT_TRUE(ReadUntil("[room] ***Spinvane by Quellorn v 2.2 ***"));
  Signal(SIGTERM);
  EXPECT_EQ(ExitStatus(), 143);
  EXPECT_EQ(
      LinesRead().back(),
      "stopped \"click START/Call Regs\" before its end; no snapshot was written in this run");
  const auto trace = Lines(ReadBytes(folder.Path() / "trace.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), R"({"call":"KillDDE","args":[]})");
  for (const std::string& event : trace) {
    const console::Json call = console::Json::parse(event);
    if (call.value("call", "") != "DapiCommunicate") continue;
    EXPECT_THAT(LinesRead(), Contains("[room] " + call["args"][3].get<std::string>()));
  }
}

// The test link kills the host inside its fourth send, after the spins' payout line: on a terminal
// that line is out, as each line is once written; in a pipe the lines since the host last waited
// for its input are lost with the process, as they would be to any crash.
class AKilledHost
    : public PipedProgram,
      public ::testing::WithParamInterface<std::pair<testing_support::ProgramOutput, const char*>> {
};

TEST_P(AKilledHost, HasWrittenEachLineOnATerminalAndInAPipeWhatCameBeforeItsLastInput) {
  const std::string link = std::string("lib:") + SPINVANE_TEST_LINK_SIGNAL;
  Start({"--link", link, "--fast", "--data-dir", "."}, GetParam().first,
        {"SPINVANE_TEST_SIGNAL=9@4"});
  Write("click Get Regs\nclick Send 1st Spins\nclick Get Holds\n");
  CloseInput();
  EXPECT_EQ(ExitStatus(), -1);
  ASSERT_FALSE(LinesRead().empty());
  EXPECT_THAT(LinesRead().back(), HasSubstr(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Outputs, AKilledHost,
                         ::testing::Values(std::pair{testing_support::ProgramOutput::Terminal,
                                                     "[room] Payouts:50000:"},
                                           std::pair{testing_support::ProgramOutput::Pipe,
                                                     "[esp to Bob] Registration Accepted"}));

// Standard error is flushed after standard output: with the trace on standard output and both
// in one file, the notice of the unsaved round stands after the actions and before the shut-down.
TEST_F(ProgramRun, StandardErrorNeverOvertakesTheGatheredOutput) {
  const testing_support::Outcome run =
      StartProgram("sh -c '\"$0\" \"$@\" 2>&1' '" SPINVANE_PROGRAM "'",
                   "--link lib:" SPINVANE_TEST_LINK_SIGNAL " --fast --data-dir . --trace -",
                   "click Get Regs\nclick Send 1st Spins\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.out.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(run.out.end() - 4, run.out.end()),
              ElementsAre(R"({"ok":"click Send 1st Spins"})",
                          "spinvane: the round in progress (round 1) is not in the snapshot",
                          R"({"call":"DapiUnregister","args":["Spinvane Hoster"]})",
                          R"({"call":"KillDDE","args":[]})"));
}

}  // namespace
