// The program chooses its front-end: the console for a script on standard input or without a
// display, the window where one can be had; a window that cannot be had says why in one line and
// the console runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "console/program_runner.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing_support::Outcome;
using testing_support::ProgramRun;

constexpr const char* kSave = R"({"ok":"click [ Save ]"})";

TEST_F(ProgramRun, AScriptOnStandardInputRunsTheConsoleEvenWithADisplay) {
  const Outcome run =
      StartProgram("DISPLAY=:0 QT_QPA_PLATFORM=offscreen '" SPINVANE_PROGRAM "'",
                   "--link script --fast --trace - --data-dir .", "click [ Save ]\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, Contains(kSave));
  EXPECT_THAT(run.err, Not(HasSubstr("window")));
}

TEST_F(ProgramRun, AWindowThatCannotBeHadSaysWhyAndTheConsoleRuns) {
  struct Case {
    const char* environment;
    const char* why;
  };
  for (const Case c :
       {Case{"env -u DISPLAY -u WAYLAND_DISPLAY", "no display"},
        // A display that nobody serves: Qt would end the process inside QApplication.
        Case{"env -u WAYLAND_DISPLAY DISPLAY=:987 QT_QPA_PLATFORM=xcb", "could not connect"}}) {
    SCOPED_TRACE(c.environment);
    const Outcome run =
        StartProgram(std::string(c.environment) + " '" SPINVANE_PROGRAM "'",
                     "--window --link script --fast --trace - --data-dir .", "click [ Save ]\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, Contains(kSave));
    EXPECT_THAT(run.err, HasSubstr(c.why));
    EXPECT_THAT(run.err, HasSubstr("; running the console\n"));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(ProgramRun, ConsoleAndWindowExcludeEachOther) {
  const Outcome run = Start("--console --window --link script", "");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("excludes"));
}

// The window itself, offscreen: started, then ended by SIGTERM once it is up, it shuts down as
// the console does.
TEST_F(ProgramRun, TheWindowEndedByASignalShutsDownAndSaysSo) {
  const Outcome run = StartProgram(
      "QT_QPA_PLATFORM=offscreen DISPLAY=:0 sh -c '\"$0\" \"$@\" & host=$!; "
      "for i in $(seq 400); do grep -q DapiRegister trace.jsonl 2>/dev/null && break; "
      "sleep 0.05; done; kill -TERM $host; wait $host' '" SPINVANE_PROGRAM "'",
      "--window --link script --fast --trace trace.jsonl --data-dir .", "");
  EXPECT_EQ(run.status, 143) << run.err;
  EXPECT_THAT(testing_support::Lines(testing_support::ReadBytes(folder.Path() / "trace.jsonl")),
              testing::ElementsAre(R"({"call":"InitDDE","args":["Spinvane Hoster"]})",
                                   R"({"call":"DapiRegister","args":["Spinvane Hoster"]})",
                                   R"({"call":"DapiUnregister","args":["Spinvane Hoster"]})",
                                   R"({"call":"KillDDE","args":[]})"));
}

}  // namespace
