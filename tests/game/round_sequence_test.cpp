/*
 * Plays slot-machine rounds on a scripted host by calling the round's steps directly:
 * registration, first spins, holds, anchors, second spins and next round. Tests feed chat text
 * into the link and reel draws into the random source, then compare sent lines, waits, stored
 * lists and enabled controls with exact values. Order matters: first spins decide who takes part
 * in the round, hold replies and anchors then settle which reels stay, and second spins score
 * before they send the results. Looking at lines or waits consumes them, so an expectation covers
 * only what happened since the look before.
 */
#include "game/round_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/first_spins.h"
#include "core/round_results.h"
#include "game/scoring.h"
#include "link/read_chat.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestHost;

// The enabled round buttons and sliders, by caption-free control name.
std::vector<std::string> EnabledRoundControls(const core::HostConsole& host) {
  std::vector<std::string> enabled;
  // The result follows this fixed order, not the order in which controls were switched on, so
  // expected lists must use it too: "Command7" comes before "ResendAll", and "Command5" after
  // "ResendOne". A control left out of this list goes unnoticed by the tests that use the helper.
  for (const char* name :
       {"START", "Command2", "Command3", "Command4", "Command7", "Command8", "ResendAll",
        "ResendOne", "Command5", "Command6", "HScroll2", "HScroll3"}) {
    if (host.controls[core::ControlName{name}].enabled) enabled.emplace_back(name);
  }
  return enabled;
}

// GoogleTest builds a new fixture for each test, so queued draws, chat text and message boxes
// never carry over from one test to the next.
class RoundSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    test.Start();
    // QueueSpin lays out its draws for this mode; a test that spins in another mode would need its
    // own draws.
    host.mode = core::kNoSpecials;
  }
  // Skips registration, so no acceptance lines are sent. Only the name and score lists grow here,
  // in step with each other; reel and hold lists are left untouched.
  void Roster(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      host.plyrlist.Append(name);
      host.scorelist.Append("5000");
    }
  }
  // Queues the draws of one "No Specials" spin that gives the three codes.
  void QueueSpin(int a, int b, int c) {
    // Each draw is the middle of one of 14 equal slices of 0 to 1, so rounding cannot push it into
    // a neighbour: code 5 gives 4.5 / 14, about 0.321, and code 14 gives 13.5 / 14, about 0.964.
    // Codes 0 and 15 would fall outside 0 to 1 and cannot be queued this way. Draws are used up in
    // roster order, so queue one spin per player in that order.
    for (const int code : {a, b, c}) test.random.values.push_back((code - 1 + 0.5) / 14.0);
  }
  // What the room heard and what each player was sent since the last look, in order.
  std::vector<std::string> Sent() {
    // The lines are copied out before the calls are cleared. Calling this without using the result
    // drops the lines of the setup steps.
    std::vector<std::string> lines = testing_support::SentLines(test.link.calls);
    test.link.calls.clear();
    return lines;
  }
  // Appends rather than replaces, so several replies can wait for one read; the line end keeps
  // them from running together.
  void Chat(const std::string& text) { test.link.text += text + "\r\n"; }
  std::vector<int> Waits() {
    // The clock keeps its whole history, unlike the link calls that Sent clears, so only the tail
    // is copied: with 7 waits seen and 12 on the clock, the last 5 are returned.
    std::vector<int> waits(test.clock.Waits().begin() + static_cast<std::ptrdiff_t>(waitsSeen),
                           test.clock.Waits().end());
    // Has to follow the copy above, or the new waits would be skipped instead of returned.
    waitsSeen = test.clock.Waits().size();
    return waits;
  }

  TestHost test;
  // Bound while the fixture is being built, before SetUp runs, so test must stay declared above
  // it.
  core::HostConsole& host = *test.host;
  std::size_t waitsSeen = 0;
  // The default amounts in the order of host.PayAmmt: 0 to 14 are the triple rows, 15 is doubles,
  // 16 is singles and 17 is the cost of winning nothing. Index 5, for example, is the 7000 for
  // gold bars.
  const std::string payouts =
      "Payouts:50000:20000:10000:9000:8000:7000:6000:5000:4000:3500:3000:2500:2000:1500:1000:"
      "1000:1000:100";
};

TEST_F(RoundSequence, StartCallRegsAnnouncesTheRoundAndLearnsTheHostName) {
  // The announcement as the room shows it, placed before the call. The text in front of the colon
  // is where "Your machinekeeper is Keeper" gets its name.
  test.link.text = "Keeper: ***Spinvane by Quellorn v 2.2 ***\r\n";
  host.mode = core::kWildAndDevils;
  game::StartCallRegs(host);
  EXPECT_THAT(Sent(),
              ElementsAre("***Spinvane by Quellorn v 2.2 ***", "We are currently at round 1 of 25",
                          "Your machinekeeper is Keeper",
                          "The Slotmachine is programmed for Free Games! Click 'Free Game' to "
                          "activate your Free-Game-Mode! Ammount of credits you get: 5000",
                          "Wild Reel is Active", "Devil Reel is Active"));
  EXPECT_THAT(Waits(), ElementsAre(200, 200, 500, 200, 200, 200, 200));
  host.mode = core::kNoSpecials;
  game::StartCallRegs(host);
  // Without specials the wild reel line is the last one; no devil line follows it.
  EXPECT_EQ(Sent().back(), "Wild Reel is Disabled");
  EXPECT_THAT(EnabledRoundControls(host), ElementsAre("START", "Command2", "HScroll2", "HScroll3"));
}

TEST_F(RoundSequence, AWholeRoundSendsSpinsCollectsHoldsAndScores) {
  Chat("ESP from Ann: Register me!");
  Chat("ESP from Bob: Register me!");
  // GetRegs reads the waiting chat itself. The 5000 in the FIRST lines further down is the score
  // that registration gave, as this test sets none.
  game::GetRegs(host);
  EXPECT_THAT(Sent(), ElementsAre("ESP to Ann: Registration Accepted",
                                  "ESP to Bob: Registration Accepted"));
  EXPECT_THAT(EnabledRoundControls(host),
              ElementsAre("START", "Command2", "Command3", "HScroll2", "HScroll3"));

  QueueSpin(5, 5, 3);
  QueueSpin(1, 2, 3);
  // Drops the waits of the registration, so that the next look shows those of the first spins
  // alone.
  Waits();
  game::SendFirstSpins(host);
  EXPECT_THAT(Sent(), ElementsAre(payouts, "ESP to Ann: FIRST:xxx05xxx05xxx03:xx5000x",
                                  "ESP to Bob: FIRST:xxx01xxx02xxx03:xx5000x"));
  EXPECT_THAT(Waits(), ElementsAre(200, 1000, 200, 1000, 200));
  // "99" marks a hold flag that has not been answered yet. It is what the later steps look at to
  // tell a missing reply from a "0", which lets the reel spin again.
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("99", "99"));
  EXPECT_THAT(EnabledRoundControls(host), ElementsAre("Command4", "ResendAll", "ResendOne"));
  EXPECT_TRUE(host.firstspin);

  Chat("ESP from Ann: I hold 1 1 0");
  game::GetHolds(host);
  // Bob sent no reply, so he is named and "Command8" stays off until the anchors are fixed.
  EXPECT_THAT(Sent(), ElementsAre("Missing Holds: Bob"));
  EXPECT_THAT(Waits(), ElementsAre(500, 500, 200));
  EXPECT_THAT(EnabledRoundControls(host),
              ElementsAre("Command4", "Command7", "ResendAll", "ResendOne"));

  game::FixAnchors(host);
  EXPECT_THAT(Sent(), ElementsAre("Resolved Anchors."));
  // Only unanswered flags change: Ann keeps the 1 she sent, while Bob's "99" becomes "0", so all
  // his reels spin again.
  EXPECT_THAT(host.Hold2List.Items(), ElementsAre("1", "0"));
  EXPECT_THAT(Waits(), ElementsAre(200));
  EXPECT_THAT(EnabledRoundControls(host),
              ElementsAre("Command4", "Command7", "Command8", "ResendAll", "ResendOne"));

  QueueSpin(9, 9, 5);  // Ann keeps 05 05 and takes 05: a triple
  QueueSpin(4, 6, 7);
  // Held reels use up their draws too. Ann's two 9s are drawn and ignored; if held reels were
  // skipped, her open reel would take the first 9 instead of the 5, and Bob's draws would be out
  // of step.
  game::SendSecondSpins(host);
  // Scoring runs before the results go out, so the FINAL lines carry the new scores: Ann has 5000
  // + 7000 = 12000 and Bob, who won nothing, has 5000 - 100 = 4900.
  EXPECT_THAT(Sent(),
              ElementsAre(payouts, "The hoster is now calculating everyone's scores for the round.",
                          "Scoring Complete.", "ESP to Ann: FINAL:xxx05xxx05xxx05:xx12000x",
                          "ESP to Bob: FINAL:xxx04xxx06xxx07:xx4900x"));
  EXPECT_THAT(Waits(), ElementsAre(200, 200, 500, 200, 200, 200));
  EXPECT_TRUE(host.secondspin);
  EXPECT_FALSE(host.firstspin);
  EXPECT_THAT(EnabledRoundControls(host),
              ElementsAre("Command7", "ResendAll", "ResendOne", "Command5", "Command6"));
  EXPECT_EQ(core::ResultOf(host, 0)->outcome.win, game::Win::Triple);
  EXPECT_EQ(core::ResultOf(host, 0)->change, 7000);
  EXPECT_EQ(core::ResultOf(host, 1)->change, -100);

  game::NextRound(host);
  EXPECT_FALSE(core::ResultOf(host, 0));  // the next round has no results yet
  EXPECT_EQ(host.RoundBox[0], "2");
  EXPECT_FALSE(host.firstspin);
  EXPECT_FALSE(host.secondspin);
  EXPECT_THAT(Sent(), ElementsAre("(Crash Protection) File Saved."));
  EXPECT_THAT(EnabledRoundControls(host), ElementsAre("START", "Command2", "HScroll2", "HScroll3"));
}

TEST_F(RoundSequence, HoldRepliesInEveryShapeAndFromEveryone) {
  // Ann is on the roster twice, at places 0 and 3, to show which of the two a reply is credited
  // to.
  Roster({"Ann", "Bob", "Cy", "Ann"});
  for (int i = 0; i < 4; ++i) QueueSpin(1, 1, 1);
  game::SendFirstSpins(host);
  Chat("ESP from Bob: I hold 1 1 1");         // an early reply
  Chat("Cy: ESP from Cy: I hold 1 1 1");      // quoted in speech: not an ESP
  Chat("ESP from Zed: I hold 1 1 1");         // not on the roster
  Chat("ESP from Ann: I hold:0,1,0");         // answers for the later Ann
  Chat("   ESP from Bob: so I hold 0 1 x");   // not a usable reply: Bob keeps his flags
  Chat("ESP from Bob: I hold 2 0 3 thanks");  // the later reply counts
  game::GetHolds(host);
  // Each list holds one reel's flag for all four places, so a player reads downwards: Bob has 2,
  // 0, 3 and the later Ann 0, 1, 0. The first Ann and Cy stay at "99" and are the two reported
  // missing. Flags above 1 are stored as sent.
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("99", "2", "99", "0"));
  EXPECT_THAT(host.Hold2List.Items(), ElementsAre("99", "0", "99", "1"));
  EXPECT_THAT(host.Hold3List.Items(), ElementsAre("99", "3", "99", "0"));
  EXPECT_THAT(Sent(), ElementsAre(payouts, "ESP to Ann: FIRST:xxx01xxx01xxx01:xx5000x",
                                  "ESP to Bob: FIRST:xxx01xxx01xxx01:xx5000x",
                                  "ESP to Cy: FIRST:xxx01xxx01xxx01:xx5000x",
                                  "ESP to Ann: FIRST:xxx01xxx01xxx01:xx5000x", "Missing Holds: Ann",
                                  "Missing Holds: Cy"));
}

// Replies in any order from a roster with names twice on it, players without a first spin, and
// senders not on it, many more than are looked up together: each player keeps the flags of the
// last usable reply of the name's later place, as reading the replies one by one gives.
TEST_F(RoundSequence, HoldRepliesInAnyOrderCountAsReadOneByOne) {
  // A fixed seed makes a failure repeatable. The standard fixes the output of mt19937, so the same
  // names and replies come up on each platform.
  std::mt19937 random(21);
  std::vector<std::string> names;
  // 300 names from 250 possible ones force at least 50 repeats.
  for (int i = 0; i < 300; ++i) names.push_back("p" + std::to_string(random() % 250));
  std::vector<bool> served(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    host.plyrlist.Append(names[i]);
    for (core::StateList* holds : {&host.Hold1List, &host.Hold2List, &host.Hold3List}) {
      holds->Append("99");
    }
    served[i] = random() % 5 != 0;
    // About one player in five is left without a first spin; replies to those places must change
    // nothing.
    if (served[i]) core::MarkFirstSpinSent(host, static_cast<std::ptrdiff_t>(i));
  }
  std::vector<std::array<std::string, 3>> expected(names.size(), {"99", "99", "99"});
  for (int reply = 0; reply < 2000; ++reply) {
    // Senders run up to p279 while roster names end at p249, so p250 to p279 are strangers to the
    // roster.
    const std::string sender = "p" + std::to_string(random() % 280);
    // Elements of a braced list are evaluated from left to right, so the three draws have a fixed
    // order. As function arguments they would not.
    const std::array<std::string, 3> flags{
        std::to_string(random() % 3), std::to_string(random() % 3), std::to_string(random() % 3)};
    const bool usable = random() % 6 != 0;
    Chat("ESP from " + sender + ": I hold " + flags[0] + " " + flags[1] + " " +
         (usable ? flags[2] : "x"));
    // Searching from the back finds the later of two equal names, the place that a reply counts
    // for.
    const auto last = std::find(names.rbegin(), names.rend(), sender);
    if (!usable || last == names.rend()) continue;
    // Turns the reverse position into a normal index: with 300 names, a match at rbegin gives 300
    // - 0 - 1 = 299.
    const auto player = static_cast<std::size_t>(names.rend() - last - 1);
    // A reply for an unserved later place is dropped; it does not fall back to an earlier place of
    // the same name. Otherwise a later reply overwrites an earlier one.
    if (served[player]) expected[player] = flags;
  }
  // CollectHolds works on chat that has already been read, so ReadChat has to come first. GetHolds
  // needs no such call.
  hostlink::ReadChat(host);
  game::CollectHolds(host);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    ASSERT_EQ(host.Hold1List.View(at), expected[i][0]) << i;
    ASSERT_EQ(host.Hold2List.View(at), expected[i][1]) << i;
    ASSERT_EQ(host.Hold3List.View(at), expected[i][2]) << i;
  }
}

TEST_F(RoundSequence, AnEmptyRosterSpeaksOnlyThePayoutLineAndHasNoMissingHolds) {
  game::SendFirstSpins(host);
  game::GetHolds(host);
  EXPECT_THAT(Sent(), ElementsAre(payouts, "All Holds have been recieved."));
  // With nobody's hold missing, GetHolds opens the second spins by itself and FixAnchors is not
  // needed.
  EXPECT_TRUE(host.controls[core::ctl::kSendSecondSpins].enabled);
}

TEST_F(RoundSequence, APayoutThatIsNotANumberStopsTheSecondSpinsUntilMended) {
  Roster({"Ann"});
  QueueSpin(1, 2, 3);
  game::SendFirstSpins(host);
  game::FixAnchors(host);
  Sent();
  // The comma is what makes the field unusable; "7000" below is accepted.
  host.PayAmmt[5] = "7,000";
  game::SendSecondSpins(host);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("The payout \"Gold Bar\" is not a number: \"7,000\". Correct it, then "
                          "press \"Send 2nd Spins\" again."));
  EXPECT_THAT(Sent(), IsEmpty());
  // A refused call leaves the round as it was: nothing is sent, the reel still shows the first
  // spin and the button stays on for another try.
  EXPECT_TRUE(host.controls[core::ctl::kSendSecondSpins].enabled);
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("01"));
  host.PayAmmt[5] = "7000";
  // Queued only after the refusal. FixAnchors has set Ann's missing holds to "0", so all three
  // reels take the new draws.
  QueueSpin(4, 4, 4);
  game::SendSecondSpins(host);
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("04"));
}

TEST_F(RoundSequence, ResendsSendTheStoredSpinsWithoutSpinning) {
  Roster({"Ann", "Bob"});
  QueueSpin(1, 2, 3);
  QueueSpin(4, 5, 6);
  game::SendFirstSpins(host);
  Sent();
  Waits();
  // Changed after the first send, so the resend shows that it takes the score from the list as it
  // stands now, while the reels come from the stored spin.
  host.scorelist.Set(1, "777");
  game::ResendAllSpins(host);
  EXPECT_THAT(Sent(), ElementsAre("Resending All Spins", payouts,
                                  "ESP to Ann: FIRST:xxx01xxx02xxx03:xx5000x",
                                  "ESP to Bob: FIRST:xxx04xxx05xxx06:xx777x"));
  EXPECT_THAT(Waits(), ElementsAre(200, 200, 200, 200));
  EXPECT_FALSE(host.IsResend);

  // No row is selected yet, so this asks for a selection and sends nothing; the single FIRST line
  // checked below comes from the second call.
  game::ResendPlayersSpin(host);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("You must select a player first by clicking their name on the "
                          "registered list."));
  host.plyrlist.Select(0);
  game::ResendPlayersSpin(host);
  EXPECT_THAT(Sent(), ElementsAre("ESP to Ann: FIRST:xxx01xxx02xxx03:xx5000x"));

  game::FixAnchors(host);
  QueueSpin(7, 7, 7);
  QueueSpin(8, 8, 8);
  game::SendSecondSpins(host);
  Sent();
  game::ResendPlayersSpin(host);
  // After the second spins a resend switches from FIRST to FINAL. Code 7 pays row 10, so Ann has
  // 5000 + 3000 = 8000; code 8 pays row 4, so Bob has 777 + 8000 = 8777.
  EXPECT_THAT(Sent(), ElementsAre("ESP to Ann: FINAL:xxx07xxx07xxx07:xx8000x"));
  const auto enabled = EnabledRoundControls(host);
  game::ResendAllSpins(host);
  // No payout line goes with resent finals, and the scores are the same as before: a resend does
  // not score the round again.
  EXPECT_THAT(Sent(),
              ElementsAre("Resending All Spins", "ESP to Ann: FINAL:xxx07xxx07xxx07:xx8000x",
                          "ESP to Bob: FINAL:xxx08xxx08xxx08:xx8777x"));
  EXPECT_EQ(EnabledRoundControls(host), enabled);
  EXPECT_TRUE(host.secondspin);
}

TEST_F(RoundSequence, APlayerWhoJoinedAfterTheFirstSpinsSitsTheRoundOut) {
  Roster({"Ann"});
  QueueSpin(1, 2, 3);
  game::SendFirstSpins(host);
  host.plyrlist.Append("Late");
  host.scorelist.Append("5000");
  for (auto* list : {&host.Reel1L, &host.Reel2L, &host.Reel3L, &host.Hold1List, &host.Hold2List,
                     &host.Hold3List}) {
    // Gives the late player an empty row in each list, so that the rows stay in step with the
    // roster.
    list->Append("");
  }
  Chat("ESP from Late: I hold 1 1 1");
  Sent();
  game::GetHolds(host);
  // Only Ann is missing. Late's reply is not stored, and Late is not asked for one, because no
  // first spin went out to that place.
  EXPECT_THAT(Sent(), ElementsAre("Missing Holds: Ann"));
  game::FixAnchors(host);
  // An empty flag is not an unanswered one: Ann's "99" turns into "0" and Late's row stays empty.
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("0", ""));
  QueueSpin(4, 5, 6);
  game::SendSecondSpins(host);
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("4900", "5000"));
  EXPECT_EQ(Sent().back(), "ESP to Ann: FINAL:xxx04xxx05xxx06:xx4900x");
  // One spin was queued and used up, so no draws went to Late.
  EXPECT_TRUE(test.random.values.empty());
}

TEST_F(RoundSequence, NextRoundCountsOnFromAWholeNumberAndRefusesTextOrHugeNumbers) {
  // Fractions are rounded down before 1 is added: 7.6 becomes 7 and then 8, and -1.5 becomes -2
  // and then -1. Cutting toward zero would give 0 for the last. "25" shows that counting goes on
  // past the announced number of rounds, and the last case reaches 2 to the power of 53.
  const std::pair<const char*, const char*> cases[] = {{"7", "8"},
                                                       {"7.6", "8"},
                                                       {"25", "26"},
                                                       {"-1.5", "-1"},
                                                       {"1e15", "1000000000000001"},
                                                       {"9007199254740991", "9007199254740992"}};
  for (const auto& [before, after] : cases) {
    host.RoundBox[0] = before;
    game::NextRound(host);
    EXPECT_EQ(host.RoundBox[0], after) << before;
  }
  Sent();
  // Switched on by hand, so that the check below shows a refusal leaving the button usable.
  host.controls[core::ctl::kNextRound].enabled = true;
  host.RoundBox[0] = "seven";
  game::NextRound(host);
  EXPECT_EQ(host.RoundBox[0], "seven");
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_TRUE(host.controls[core::ctl::kNextRound].enabled);
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_EQ(test.messages.boxes[0],
            "The round number \"seven\" is not a number. Correct it, then press \"Next Round\" "
            "again.");
  // This does parse as a number, so it gets a different message from "seven"; the box keeps its
  // text in both cases.
  host.RoundBox[0] = "1e300";
  game::NextRound(host);
  EXPECT_EQ(host.RoundBox[0], "1e300");
  EXPECT_EQ(test.messages.boxes.back(),
            "The round number \"1e300\" is too large to count on. Correct it, then press "
            "\"Next Round\" again.");
}

}  // namespace
