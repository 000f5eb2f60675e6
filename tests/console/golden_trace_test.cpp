// The traces of the examples, checked in and compared byte for byte, so that no change of a text
// the host sends or of a wait goes unnoticed. SPINVANE_REWRITE_GOLDEN=1 rewrites them instead,
// for a change that is meant; CI refuses that switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/program_runner.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::filesystem::path kExamples = SPINVANE_EXAMPLES;

bool Rewriting() {
  const char* rewrite = std::getenv("SPINVANE_REWRITE_GOLDEN");
  return rewrite != nullptr && std::string(rewrite) == "1";
}

TEST(GoldenTraces, AreNeverRewrittenInCI) {
  EXPECT_FALSE(Rewriting() && std::getenv("CI") != nullptr)
      << "SPINVANE_REWRITE_GOLDEN is on in CI: the golden traces would be rewritten, not checked";
}

// The tournament and then the restart on the folder it leaves, as the README runs them.
TEST_F(ProgramRun, TheExamplesTraceExactlyAsRecorded) {
  struct Example {
    const char* script;
    int seed;
  };
  for (const Example example : {Example{"tournament", 9}, Example{"recover", 10}}) {
    SCOPED_TRACE(example.script);
    const auto run = Start("--link sim --fast --seed " + std::to_string(example.seed) +
                               " --data-dir data --trace trace.jsonl",
                           ReadBytes(kExamples / (std::string(example.script) + ".txt")));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string trace = ReadBytes(folder.Path() / "trace.jsonl");
    const auto golden = kExamples / "golden" / (std::string(example.script) + ".jsonl");
    if (Rewriting()) {
      WriteBytes(golden, trace);
      continue;
    }
    // Compared line by line first, so that a difference names the first line that differs.
    const auto traceLines = testing_support::Lines(trace);
    const auto goldenLines = testing_support::Lines(ReadBytes(golden));
    for (std::size_t i = 0; i < std::min(traceLines.size(), goldenLines.size()); ++i) {
      ASSERT_EQ(traceLines[i], goldenLines[i]) << "line " << i + 1 << " of " << golden;
    }
    EXPECT_EQ(trace, ReadBytes(golden)) << golden;
  }
}

}  // namespace
