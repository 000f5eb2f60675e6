// The scoreboard as the command line turns it on and off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/program_runner.h"

namespace testing_support {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// A script runs without it unless asked; asked, the banner gives its address.
TEST_F(ProgramRun, AScriptHasAScoreboardOnlyWhenAskedFor) {
  const Outcome plain = Start("--fast --data-dir data", "");
  EXPECT_EQ(plain.status, 0);
  EXPECT_THAT(plain.out, Not(Contains(StartsWith("Scoreboard"))));

  const Outcome asked = Start("--fast --data-dir data --board 127.0.0.1:0", "");
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_THAT(asked.out, Contains(MatchesRegex("Scoreboard: http://127\\.0\\.0\\.1:[0-9]+/")));
  EXPECT_EQ(Start("--fast --data-dir data --board off", "").status, 0);
}

TEST_F(ProgramRun, AnUnusableScoreboardAddressIsRefused) {
  for (const char* board : {"8337", "127.0.0.1:", "127.0.0.1:99999", "example.org:80"}) {
    const Outcome refused = Start(std::string("--data-dir data --board ") + board, "");
    EXPECT_EQ(refused.status, 2) << board;
    EXPECT_THAT(refused.err, AllOf(StartsWith("spinvane: --board"), HasSubstr("\n"))) << board;
  }
}

}  // namespace
}  // namespace testing_support
