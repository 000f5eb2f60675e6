// How the real program ends: on a signal in the middle of a paced command, on a second host in
// its data folder, on a trace it cannot write and on an output that was closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/program_runner.h"
#include "store/data_folder_lock.h"

namespace {

using ::testing::HasSubstr;
using testing_support::Lines;
using testing_support::Outcome;
using testing_support::ProgramRun;
using testing_support::ReadBytes;

// A signal in the fourth send (Ann's first spin, after two acknowledgements and the payout
// line) ends the spins at their next wait; then the shut-down runs and the status tells which.
TEST_F(ProgramRun, ASignalEndsTheCommandAtItsNextWaitThenShutsDown) {
  struct Case {
    int signal;
    int status;
  };
  for (const Case c : {Case{15, 143}, Case{1, 129}, Case{2, 130}}) {
    SCOPED_TRACE(c.signal);
    const Outcome run = StartProgram(
        "SPINVANE_TEST_SIGNAL=" + std::to_string(c.signal) + "@4 '" SPINVANE_PROGRAM "'",
        "--link lib:" SPINVANE_TEST_LINK_SIGNAL " --fast --data-dir . --trace trace.jsonl",
        "click Get Regs\nclick Send 1st Spins\nclick Get Holds\n");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_THAT(run.out,
                ::testing::IsSupersetOf(
                    {"stopped after 1 of 2 first spins; no snapshot was written in this run",
                     "the round in progress (round 1) is not in the snapshot"}));
    // What the command wrote before the signal is out, though a file takes its lines gathered.
    EXPECT_THAT(run.out, ::testing::Contains(::testing::StartsWith("[esp to Ann] FIRST:")));
    const auto trace = Lines(ReadBytes(folder.Path() / "trace.jsonl"));
    ASSERT_GE(trace.size(), 3u);
    // Ann's spin went out; the wait before Bob's ended the command instead of being waited.
    EXPECT_THAT(
        trace[trace.size() - 3],
        ::testing::StartsWith(R"({"call":"DapiCommunicate","args":["Spinvane Hoster",2,"Ann")"));
    EXPECT_EQ(trace.back(), R"({"call":"KillDDE","args":[]})");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), R"({"ok":"click Send 1st Spins"})"), 0);
  }
}

TEST_F(ProgramRun, ASecondHostOnTheSameDataFolderExitsWithTwo) {
  const auto held = store::DataFolderLock::Take(testing_support::Held(folder.Path()));
  ASSERT_TRUE(std::holds_alternative<store::DataFolderLock>(held));
  const Outcome run = Start("--link script --fast --data-dir .", "click [ Save ]\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "spinvane: another host is using the data folder " + folder.Path().string() +
                         "; give this one a folder of its own with --data-dir\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "vantorSettings.ini"));
}

TEST_F(ProgramRun, ATraceThatCannotBeWrittenEndsWithStatusOne) {
  const Outcome run = Start("--link script --fast --data-dir . --trace /dev/full", "dump\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "spinvane: cannot write the trace to /dev/full\n");
}

TEST_F(ProgramRun, AClosedOutputEndsTheHostThroughItsShutDownWithStatusOne) {
  testing_support::WriteBytes(folder.Path() / "in.txt",
                              ReadBytes(std::string(SPINVANE_EXAMPLES) + "/tournament.txt"));
  testing_support::WriteBytes(folder.Path() / "run.sh",
                              "cd \"$1\" && \"$2\" --fast --data-dir . --trace trace.jsonl "
                              "<in.txt 2>err.txt | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}\n");
  const int status = std::system(("bash '" + (folder.Path() / "run.sh").string() + "' '" +
                                  folder.Path().string() + "' '" SPINVANE_PROGRAM "'")
                                     .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(ReadBytes(folder.Path() / "err.txt"), HasSubstr("spinvane: the output was closed\n"));
  EXPECT_EQ(Lines(ReadBytes(folder.Path() / "trace.jsonl")).back(),
            R"({"call":"KillDDE","args":[]})");
}

}  // namespace
