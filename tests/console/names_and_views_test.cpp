// What makes the console forgiving and talkative: names matched whatever their case and blanks,
// fields by their labels, players by name, the confirmations, the private view, the prompt, the
// progress line and Tab completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/completion.h"
#include "console/console_fixture.h"
#include "console/progress_line.h"
#include "console/prompt.h"
#include "core/control_names.h"
#include "core/first_spins.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ConsoleHost;

TEST(ForgivingNames, MatchRegardlessOfCaseAndBlanksAndExactNamesWin) {
  ConsoleHost console;
  const std::vector<std::string> taken = {
      "click get regs",   "Click  Get   Regs ",   "CLICK command2",
      "set cost/rnd 250", "set Start Point 6000", "set round: 4",
      "slide hscroll1 3", "check stay on top on", "select PLYRLIST none"};
  for (const std::string& action : taken) {
    const auto events = console.RunJson(action);
    ASSERT_FALSE(events.empty()) << action;
    EXPECT_TRUE(events.back().contains("ok")) << action << ": " << events.back();
  }
  EXPECT_EQ(console.host.PayAmmt[17], "250");
  EXPECT_EQ(console.host.PayAmmt[18], "6000");
  EXPECT_EQ(console.host.RoundBox[0], "4");
  // An exact name keeps its text to the letter: what follows its single space is the text.
  console.Run({"set PayAmmt(3)  x "});
  EXPECT_EQ(console.host.PayAmmt[3], " x ");
}

TEST(ForgivingNames, ANameOfNothingOrOfSeveralControlsGetsTheNearest) {
  ConsoleHost console;
  struct Case {
    const char* action;
    const char* refusal;
  };
  for (const Case c : {Case{"click Get Regz", "did you mean \"Get Regs\" (Command2)"},
                       Case{"click x", "more than one control has that name; did you mean"},
                       Case{"set Cost Rnd 5", "did you mean"},
                       Case{"click zzzzzzzzzzzz", "no control has that name or caption"}}) {
    const auto events = console.RunJson(c.action);
    ASSERT_EQ(events.size(), 1u) << c.action;
    EXPECT_THAT(events[0]["error"].get<std::string>(), HasSubstr(c.refusal)) << c.action;
  }
}

TEST(ForgivingNames, SelectTakesAPlayersNameAsWellAsAPosition) {
  ConsoleHost console;
  console.host.plyrlist.AppendAll({"Ann", "7", "Bob"});
  console.Run({"select plyrlist Bob"});
  EXPECT_EQ(console.host.plyrlist.Selected(), 2);
  console.Run({"select plyrlist 1"});  // a number is a position first
  EXPECT_EQ(console.host.plyrlist.Selected(), 1);
  EXPECT_THAT(console.RunJson("select plyrlist Zed")[0]["error"].get<std::string>(),
              HasSubstr("no item at that position or of that name"));
  EXPECT_THAT(console.human.str(), HasSubstr("[select] plyrlist: 2 (Bob)\n"));
}

// Each change says what it changed, in one line; window-only buttons say what they did.
TEST(Confirmations, SayWhatEachActionChanged) {
  ConsoleHost console;
  console.Run({"set PayAmmt(17) 250", "slide HScroll1 5", "check RecCheck off", "click <",
               "click Show/Hide Payouts", "click Clear Del", "click Stay On Top", "mode 2"});
  const std::string told = console.human.str();
  for (const char* line :
       {"[set] PayAmmt(17): \"100\" -> \"250\"\n", "[slide] HScroll1: 2 -> 5 (0.5 s delay)\n",
        "[check] Use Recovery File: off\n", "[window] the side panels are folded away\n",
        "[window] the side panels are shown again\n", "[window] the payout panel is shown\n",
        "[window] the Deleted/Blocked panel is shown\n", "[window] the window stays on top\n",
        "[mode] Wild + Devils; the triples button reads \"List Triples / "
        "Devils\"\n"}) {
    EXPECT_THAT(told, HasSubstr(line));
  }
}

TEST(PrivateView, ShowsTheRosterPayoutsAndSettingsAndSaysNothingInTheRoom) {
  ConsoleHost console;
  console.host.plyrlist.AppendAll({"Ann", "Bob"});
  console.host.scorelist.AppendAll({"5000", "-12"});
  console.host.Reel1L.AppendAll({"04", "15"});
  console.host.dellist.Append("Mal\x1b");
  EXPECT_THAT(console.Run({"show"}), ElementsAre(R"({"ok":"show"})"));
  const std::string shown = console.human.str();
  EXPECT_THAT(shown, HasSubstr("Round 1 of 25 - first spin - mode Wild Reel - wild x1 - devil "
                               "x1 - delay 0.2 s"));
  EXPECT_THAT(shown, HasSubstr("Players (2):"));
  EXPECT_THAT(shown, HasSubstr("   1  Bob   -12         15 -- --  -- -- --"));
  EXPECT_THAT(shown, HasSubstr("Blocked: Mal\\x1b"));
  EXPECT_THAT(shown, Not(HasSubstr("No first spin")));  // no round in progress
  EXPECT_THAT(shown, HasSubstr("  Cost/Rnd    100"));
  EXPECT_THAT(shown, HasSubstr("  Start Point 5000"));
  EXPECT_TRUE(console.script.Text().empty());
  EXPECT_TRUE(console.RunJson("show everything")[0].contains("error"));
  // From the first spins on, the players whom theirs did not reach are named.
  core::MarkFirstSpinSent(console.host, 1);
  console.host.controls[core::ctl::kResendAll].enabled = true;
  console.human.str("");
  console.Run({"show players"});
  EXPECT_THAT(console.human.str(), HasSubstr("   1  Bob   -12         15 -- --  -- -- --\n"
                                             "No first spin this round: Ann\nBlocked:"));
}

TEST(Prompt, NamesTheRoundsPhaseAndWhatComesNext) {
  ConsoleHost console;
  const console::Glyphs ascii = console::Glyphs::Ascii();
  EXPECT_EQ(console::Prompt(console.host, ascii),
            "round 1 - between rounds - next: START/Call Regs or Get Regs > ");
  console.Run({"click Get Regs"});
  EXPECT_EQ(console::Prompt(console.host, ascii), "round 1 - registered - next: Send 1st Spins > ");
  console.host.LinkStatus = "6";
  console.host.controls[core::ctl::kGetHolds].enabled = true;
  console.host.controls[core::ctl::kFixAnchors].enabled = true;
  EXPECT_EQ(console::Prompt(console.host, console::Glyphs::Unicode()),
            "round 1 \u00b7 holds missing \u00b7 link busy \u00b7 next: Get Holds or Fix Anchors "
            "\u203a ");
  console.host.LinkStatus = "0";
  // A first spin that did not go out: "Send 1st Spins" stays enabled and comes first.
  console.host.plyrlist.AppendAll({"Ann", "Bob"});
  core::MarkFirstSpinSent(console.host, 0);
  console.host.controls[core::ctl::kSendFirstSpins].enabled = true;
  EXPECT_EQ(console::Prompt(console.host, ascii),
            "round 1 - first spins: 1 of 2 sent - holds missing - next: Send 1st Spins or Get "
            "Holds or Fix Anchors > ");
  console.host.controls[core::ctl::kFixAnchors].enabled = false;
  EXPECT_EQ(console::Prompt(console.host, ascii),
            "round 1 - first spins: 1 of 2 sent - next: Send 1st Spins or Get Holds > ");
}

TEST(ProgressLine, CountsTheStepsAndTheTimeLeft) {
  core::VirtualClock clock;
  std::vector<std::string> shown;
  console::ProgressLine progress(clock, console::Glyphs::Ascii(),
                                 [&](const std::string& text) { shown.push_back(text); });
  const core::Activity spins{"Sending 1st spins", "first spins"};
  progress.Report(spins, 0, 171);
  clock.Sleep(1200 * 57);
  progress.Report(spins, 57, 171);
  progress.Report(spins, 171, 171);
  EXPECT_THAT(shown,
              ElementsAre("Sending 1st spins 0/171", "Sending 1st spins 57/171 - about 2 min left",
                          "Sending 1st spins 171/171"));
}

TEST(Completion, CompletesActionsNamesCaptionsAndPlayers) {
  ConsoleHost console;
  console.host.plyrlist.AppendAll({"Renée", "Rex", "Ann"});
  EXPECT_THAT(console::Completions(console.host, "cl"), ElementsAre("click "));
  EXPECT_THAT(console::Completions(console.host, "click get r"), ElementsAre("click Get Regs"));
  EXPECT_THAT(console::Completions(console.host, "set cost"), ElementsAre("set Cost/Rnd"));
  EXPECT_THAT(console::Completions(console.host, "select plyrlist re"),
              ElementsAre("select plyrlist Renée", "select plyrlist Rex"));
  EXPECT_THAT(console::Completions(console.host, "show p"),
              ElementsAre("show payouts", "show players"));
}

}  // namespace
