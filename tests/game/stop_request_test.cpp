// A stop request (a signal, or the window closed during a command) ends the command at its next
// wait; the host stays usable and says how far the command came.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/first_spins.h"
#include "game/command_table.h"
#include "game/stop_notices.h"
#include "players/registration.h"
#include "support/test_host.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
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

// A first spin that did not go out this round, stopped or given up, leaves its player out of the
// round until "Send 1st Spins" serves them: no hold of theirs is read and nothing is scored on the
// reels of the round before. Round 1 gives everyone 07 07 07 (a Heart triple, 5000 + 3000) and a
// hold reply of 1 1 1 that stays in the transcript; round 2's first spins are 01 01 01 (a Bell
// triple, + 5000), so a score on the old reels would read 11000 instead of 13000.
class UnsentFirstSpins : public StopRequest {
 protected:
  void SetUp() override {
    StopRequest::SetUp();
    for (const char* name : {"Ann", "Bob", "Cy", "Dee", "Eve"}) Say(name, "I hold 1 1 1");
    for (const char* button : {"Send 1st Spins", "Get Holds", "Send 2nd Spins", "Next Round"}) {
      ASSERT_EQ(game::Click(host, button), game::ControlUse::Done) << button;
    }
    ASSERT_THAT(host.scorelist.Items(), Each(std::string("8000")));
    test.random.values.assign(100, 0.1);
    ASSERT_EQ(game::Click(host, "Get Regs"), game::ControlUse::Done);
    ForgetSent();
  }
  void Say(const std::string& name, const std::string& text) {
    test.link.text += "ESP from " + name + ": " + text + "\r\n";
  }
  // The players sent an ESP that starts with this since the last look.
  std::vector<std::string> SentTo(std::string_view lead) {
    std::vector<std::string> names;
    for (const testing_support::LinkCall& call : test.link.calls) {
      if (call.args.size() == 4 && call.args[1] == "2" && call.args[3].starts_with(lead)) {
        names.push_back(call.args[2]);
      }
    }
    return names;
  }
  void ForgetSent() { test.link.calls.clear(); }
  [[nodiscard]] bool Enabled(core::ControlName name) const { return host.controls[name].enabled; }
};

struct StoppedSend {
  int stopAtSend;  // the payout line is the first send
  game::ControlUse use;
  std::vector<std::string> served;
};
const std::vector<std::string> kEveryone{"Ann", "Bob", "Cy", "Dee", "Eve"};

class FinishedSend : public UnsentFirstSpins, public ::testing::WithParamInterface<StoppedSend> {};

TEST_P(FinishedSend, ServesThoseLeftAndScoresEveryoneOnTheReelsSentThisRound) {
  const StoppedSend& c = GetParam();
  StopAtSend(c.stopAtSend);
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), c.use);
  EXPECT_EQ(SentTo("FIRST:"), c.served);
  EXPECT_EQ(core::FirstSpinsSent(host), static_cast<std::ptrdiff_t>(c.served.size()));
  const bool unserved = c.served.size() < kEveryone.size();
  EXPECT_EQ(Enabled(core::ctl::kSendFirstSpins), unserved);
  EXPECT_TRUE(Enabled(core::ctl::kGetHolds));
  stop.Clear();
  test.link.afterCommunicate = nullptr;
  if (unserved) {
    ForgetSent();
    progress.steps.clear();
    EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
    const std::vector<std::string> rest(
        kEveryone.begin() + static_cast<std::ptrdiff_t>(c.served.size()), kEveryone.end());
    EXPECT_EQ(SentTo("FIRST:"), rest);
    EXPECT_EQ(progress.steps.back(), "Sending 1st spins " + std::to_string(rest.size()) + "/" +
                                         std::to_string(rest.size()));
    EXPECT_FALSE(Enabled(core::ctl::kSendFirstSpins));
  }
  // Round 1's replies count for everyone, who now has this round's first spin.
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Get Holds"), game::ControlUse::Done);
  EXPECT_THAT(testing_support::SentLines(test.link.calls),
              ElementsAre("All Holds have been recieved."));
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 2nd Spins"), game::ControlUse::Done);
  EXPECT_EQ(SentTo("FINAL:xxx01xxx01xxx01:xx13000x"), kEveryone);
  EXPECT_THAT(host.scorelist.Items(), Each(std::string("13000")));
  EXPECT_THAT(test.messages.boxes, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(StoppedInsideTheNthSend, FinishedSend,
                         ::testing::Values(StoppedSend{1, game::ControlUse::Stopped, {}},
                                           StoppedSend{2, game::ControlUse::Stopped, {"Ann"}},
                                           StoppedSend{
                                               4, game::ControlUse::Stopped, {"Ann", "Bob", "Cy"}},
                                           StoppedSend{6, game::ControlUse::Done, kEveryone}));

TEST_F(UnsentFirstSpins, PlayersWithoutOneHaveNoHoldsReadAndSitTheRoundOut) {
  StopAtSend(3);  // Ann's and Bob's spins go out
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Stopped);
  stop.Clear();
  test.link.afterCommunicate = nullptr;
  Say("Ann", "I hold 0 0 0");  // Ann answers this round; Cy's answer cannot count
  Say("Cy", "I hold 0 1 0");
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Get Holds"), game::ControlUse::Done);
  EXPECT_THAT(testing_support::SentLines(test.link.calls),
              ElementsAre("All Holds have been recieved."));
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("0", "1", "99"));
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("No first spin went out to these players in this round, so their "
                          "holds are not read: Cy, Dee, Eve"));
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Resend All Spins"), game::ControlUse::Done);
  EXPECT_THAT(SentTo("FIRST:"), ElementsAre("Ann", "Bob"));

  // Ann respins all three reels; Bob keeps his 01s; the others keep their round 1 score.
  test.random.values.assign(100, 0.5);
  test.messages.boxes.clear();
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 2nd Spins"), game::ControlUse::Done);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("No first spin went out to these players in this round, so they sit "
                          "it out: Cy, Dee, Eve"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("11000", "13000", "8000", "8000", "8000"));
  EXPECT_THAT(SentTo("FINAL:"), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(host.thisroundtriples.Items(),
              ElementsAre("Ann - Triple Heart's", "Bob - Triple Bell's"));
  EXPECT_FALSE(Enabled(core::ctl::kSendFirstSpins));
}

// A send given up on a link that stayed busy leaves its player without a first spin.
TEST_F(UnsentFirstSpins, ASendGivenUpAfterTheBusyBoundIsSentAgainByTheNextPress) {
  test.link.afterCommunicate = [this] {
    const bool toBob = test.link.calls.back().args[2] == "Bob";
    test.link.statuses = {toBob ? "6" : "0"};
    if (toBob) test.realTime.Sleep(1000);  // busy for ten seconds of real time
  };
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_THAT(test.messages.boxes[0], StartsWith("The chat link stayed busy, so this line was "
                                                 "not sent to Bob:\nFIRST:"));
  EXPECT_EQ(core::FirstSpinsSent(host), 4);
  EXPECT_THAT(core::NamesWithoutFirstSpin(host), ElementsAre("Bob"));
  EXPECT_TRUE(Enabled(core::ctl::kSendFirstSpins));
  test.link.afterCommunicate = nullptr;
  test.link.statuses.clear();
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  EXPECT_THAT(SentTo("FIRST:"), ElementsAre("Bob"));
  EXPECT_EQ(core::FirstSpinsSent(host), 5);
  EXPECT_FALSE(Enabled(core::ctl::kSendFirstSpins));
}

// A link that answers a first spin with anything but "0" did not send it: that player is not
// served, whatever an earlier call answered, and the next press serves them.
TEST_F(UnsentFirstSpins, ASpinTheLinkAnswersNotSentIsSentAgainByTheNextPress) {
  test.link.afterCommunicate = [this] {
    const bool toCy = test.link.calls.back().args[2] == "Cy";
    test.link.statuses = {toCy ? "1" : "0"};  // not connected
  };
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  EXPECT_THAT(core::NamesWithoutFirstSpin(host), ElementsAre("Cy"));
  EXPECT_TRUE(Enabled(core::ctl::kSendFirstSpins));
  test.link.afterCommunicate = nullptr;
  test.link.statuses.clear();  // a link that answers nothing has sent it, whatever came before
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  EXPECT_THAT(SentTo("FIRST:"), ElementsAre("Cy"));
  EXPECT_THAT(core::NamesWithoutFirstSpin(host), IsEmpty());
}

// The marks stay with their players when the roster is sorted, a player deleted or the snapshot
// of round 1 restored, and the next round starts with none.
TEST_F(UnsentFirstSpins, TheMarksFollowThePlayersAndAreClearedByTheNextRound) {
  StopAtSend(3);  // Ann's and Bob's spins go out
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Stopped);
  stop.Clear();
  test.link.afterCommunicate = nullptr;
  for (const auto& [player, score] :
       {std::pair{0, "8500"}, {1, "8400"}, {2, "8300"}, {3, "8200"}, {4, "9000"}}) {
    host.scorelist.Set(player, score);
  }
  EXPECT_EQ(game::Click(host, "List Scores"), game::ControlUse::Done);
  ASSERT_THAT(host.plyrlist.Items(), ElementsAre("Eve", "Ann", "Bob", "Cy", "Dee"));
  host.plyrlist.Select(1);
  players::DeleteAPlayer(host);
  EXPECT_THAT(core::NamesWithoutFirstSpin(host), ElementsAre("Eve", "Cy", "Dee"));
  EXPECT_EQ(game::Click(host, "Attempt Recovery"), game::ControlUse::Done);
  ASSERT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy", "Dee", "Eve"));
  EXPECT_THAT(core::NamesWithoutFirstSpin(host), ElementsAre("Ann", "Cy", "Dee", "Eve"));

  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  EXPECT_THAT(SentTo("FIRST:"), ElementsAre("Ann", "Cy", "Dee", "Eve"));
  for (const char* button : {"Get Holds", "Send 2nd Spins", "Next Round"}) {
    EXPECT_EQ(game::Click(host, button), game::ControlUse::Done) << button;
  }
  EXPECT_EQ(core::FirstSpinsSent(host), 0);
}

// A stopped "Resend All Spins" leaves no resend behind for the next "Send 1st Spins".
TEST_F(UnsentFirstSpins, AStoppedResendIsNoResendAnyMore) {
  StopAtSend(3);
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Stopped);
  stop.Clear();
  StopAtSend(3);  // "Resending All Spins", the payout line, Ann's resent spin
  EXPECT_EQ(game::Click(host, "Resend All Spins"), game::ControlUse::Stopped);
  EXPECT_FALSE(host.IsResend);
  stop.Clear();
  test.link.afterCommunicate = nullptr;
  ForgetSent();
  EXPECT_EQ(game::Click(host, "Send 1st Spins"), game::ControlUse::Done);
  EXPECT_THAT(SentTo("FIRST:"), ElementsAre("Cy", "Dee", "Eve"));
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
