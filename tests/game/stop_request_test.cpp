// A stop request (a signal, or the window closed during a command) ends the command at its next
// wait; the host stays usable and says how far the command came.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command_table.h"
#include "game/stop_notices.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::TestHost;

class RecordingProgress final : public core::Progress {
 public:
  void Report(const core::Activity& activity, std::ptrdiff_t done, std::ptrdiff_t total) override {
    steps.push_back(std::string(activity.doing) + " " + std::to_string(done) + "/" +
                    std::to_string(total));
  }
  std::vector<std::string> steps;
};

class StopRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    test.Start();
    host.ports.stop = &stop;
    host.ports.progress = &progress;
    for (const char* name : {"Ann", "Bob", "Cy", "Dee", "Eve"}) {
      host.plyrlist.Append(name);
      host.scorelist.Append("5000");
    }
    host.controls[core::ctl::kSendFirstSpins].enabled = true;
    for (int i = 0; i < 100; ++i) test.random.values.push_back(0.5);
  }
  // Raises the stop inside the nth send, as a signal arriving then would.
  void StopAtSend(int nth) {
    test.link.afterCommunicate = [this, nth, sends = 0]() mutable {
      if (++sends == nth) stop.Raise();
    };
  }
  TestHost test;
  core::HostConsole& host = *test.host;
  core::StopRequest stop;
  RecordingProgress progress;
};

TEST_F(StopRequest, EndsFirstSpinsAtTheNextWaitAndSaysHowFarTheyCame) {
  StopAtSend(3);  // the payout line, then Ann's and Bob's spins
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Stopped);
  EXPECT_THAT(progress.steps, ElementsAre("Sending 1st spins 0/5", "Sending 1st spins 1/5",
                                          "Sending 1st spins 2/5"));
  EXPECT_EQ(game::StoppedCommandNotice(host, "Send 1st Spins"),
            "stopped after 2 of 5 first spins; no snapshot was written in this run");
  EXPECT_EQ(game::UnsavedRoundNotice(host),
            "the round in progress (round 1) is not in the snapshot");
  EXPECT_EQ(game::EndingNotice(host, "Send 1st Spins"),
            "Stopped after 2 of 5 first spins. The round in progress (round 1) is not in the "
            "snapshot; no snapshot was written in this run.");
  EXPECT_EQ(game::EndingNotice(host, std::nullopt),
            "The round in progress (round 1) is not in the snapshot; no snapshot was written in "
            "this run.");
  // The players who got a spin have one; the others sit out until the spins are resent.
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("07", "07"));
  stop.Clear();
  test.link.afterCommunicate = nullptr;
  EXPECT_EQ(game::Click(host, "Resend All Spins"), game::ControlUse::Done);
}

TEST_F(StopRequest, ACommandWithoutCountedStepsIsNamedAndTheSnapshotToldByItsRound) {
  host.snapshotRound = "3";
  StopAtSend(1);
  EXPECT_EQ(game::Click(host, "START/Call Regs"), game::ControlUse::Stopped);
  EXPECT_EQ(game::StoppedCommandNotice(host, "click START/Call Regs"),
            "stopped \"click START/Call Regs\" before its end; the last snapshot is from round 3");
  EXPECT_EQ(game::UnsavedRoundNotice(host), std::nullopt);
  EXPECT_EQ(game::EndingNotice(host, "START/Call Regs"),
            "Stopped \"START/Call Regs\" before its end. The last snapshot is from round 3.");
  EXPECT_EQ(game::EndingNotice(host, std::nullopt), std::nullopt);
}

// A link that answers busy forever is retried only until the stop comes.
TEST_F(StopRequest, EndsTheBusyRetry) {
  test.link.statuses = {"6"};
  test.link.reportForever = true;
  StopAtSend(5);
  EXPECT_EQ(game::Click(host, "Send Payouts Now"), game::ControlUse::Stopped);
  EXPECT_EQ(test.link.calls.size(), 5u);
}

}  // namespace
