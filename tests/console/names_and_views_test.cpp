// What makes the console forgiving and talkative: names matched whatever their case and blanks,
// fields by their labels, players by name, the confirmations, the private view, the prompt, the
// progress line and Tab completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/completion.h"
#include "console/console_fixture.h"
#include "console/pager.h"
#include "console/program_runner.h"
#include "console/progress_line.h"
#include "console/prompt.h"
#include "core/control_names.h"
#include "core/first_spins.h"
#include "store/recovery.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ConsoleHost;

// Captions match here in other cases and with extra blanks, and a field is reached by its label:
// Cost/Rnd is PayAmmt(17), Start Point is PayAmmt(18) and "round:" is RoundBox(0).
TEST(ForgivingNames, MatchRegardlessOfCaseAndBlanksAndExactNamesWin) {
  ConsoleHost console;
  const std::vector<std::string> taken = {
      "click get regs",   "Click  Get   Regs ",   "CLICK command2",
      "set cost/rnd 250", "set Start Point 6000", "set round: 4",
      "slide hscroll1 3", "check stay on top on", "select PLYRLIST none"};
  for (const std::string& action : taken) {
    const auto events = console.RunJson(action);
    ASSERT_FALSE(events.empty()) << action;
    // A click may trace calls before its acknowledgement, so the verdict is read from the last
    // event. The ASSERT above keeps back() off an empty result.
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
  console.host.plyrlist.AppendAll({"Renée", "Rex"});
  for (const Case c : {
           Case{"click Get Regz", "did you mean \"Get Regs\" (Command2)"},
           Case{"click x", "more than one control has that name; did you mean"},
           Case{"set Cost Rnd 5", "did you mean \"Cost/Rnd\" (PayAmmt(17))"},
           Case{"click zzzzzzzzzzzz", "no control has that name or caption"},
           // Actions, and a caption alone.
           Case{"clik Get Regs", "unknown action; did you mean click Get Regs?"},
           Case{"Get Regz", "unknown action; did you mean \"Get Regs\" (Command2)?"},
           // The beginning of a caption or a label.
           Case{"click list triples", "did you mean \"List Triples / Devils\""},
           Case{"set Cost 5", "did you mean \"Cost/Rnd\" (PayAmmt(17))?"},
           // A label typed wrong, with its text or without.
           Case{"set Strat Point 6000", "did you mean \"Start Point\" (PayAmmt(18))?"},
           Case{"set Strat Point", "did you mean \"Start Point\" (PayAmmt(18))?"},
           // A player's name in another case and without its accent.
           Case{"select plyrlist renee", "did you mean \"Renée\"?"},
           Case{"slide hscrol1 3", "did you mean HScroll1"},
       }) {
    const auto events = console.RunJson(c.action);
    ASSERT_EQ(events.size(), 1u) << c.action;
    EXPECT_THAT(events[0]["error"].get<std::string>(), HasSubstr(c.refusal)) << c.action;
  }
  // Only what the operator could use is suggested: no hidden read-out for a bare "click".
  const std::string bare = console.RunJson("click")[0]["error"];
  EXPECT_EQ(bare, "name a button, option button or check box (help lists the enabled buttons)");
  EXPECT_EQ(console.host.plyrlist.Selected(), -1);
}

// A line that is only a caption or a button's name runs as "click" would run it.
TEST(ForgivingNames, ACaptionAloneClicksItsButton) {
  ConsoleHost console;
  struct Case {
    const char* line;
    const char* outcome;  // "ok", or what the refusal says
  };
  for (const Case c : {Case{"start", "ok"}, Case{"Get Regs", "ok"}, Case{"  get   regs ", "ok"},
                       Case{"Command3", "ok"}, Case{"Next Round", "that control is disabled"},
                       // A check box, a label or a field is no button to press.
                       Case{"Use Recovery File", "unknown action"},
                       Case{"Label4", "unknown action"}, Case{"Get Regs now", "unknown action"}}) {
    const auto events = console.RunJson(c.line);
    ASSERT_FALSE(events.empty()) << c.line;
    if (std::string(c.outcome) == "ok") {
      EXPECT_EQ(events.back(), (console::Json{{"ok", c.line}})) << c.line;
    } else {
      EXPECT_THAT(events.back()["error"].get<std::string>(), HasSubstr(c.outcome)) << c.line;
    }
  }
  // "Command3" is Send 1st Spins: registration came before it.
  EXPECT_FALSE(console.host.controls[core::ctl::kSendFirstSpins].enabled);
  EXPECT_THAT(console.script.Text(), HasSubstr("Keeper: "));
}

// Neither file keeps the round counter: a recovery says what to type to play on.
TEST(Confirmations, ARecoverySaysWhichRoundTheFileHoldsAndWhatToType) {
  ConsoleHost console;
  console.host.plyrlist.AppendAll({"Ann", "Bob"});
  console.host.scorelist.AppendAll({"5000", "4000"});
  console.host.RoundBox[0] = "4";  // "Next Round" has counted on from round 3
  console.host.firstspin = false;
  store::SaveRecovery(console.host);
  console.host.RoundBox[0] = "1";
  console.Run({"click Attempt Recovery"});
  EXPECT_THAT(console.human.str(),
              HasSubstr("\nThe file holds round 3: type \"set Round: 4\" to play on (the counter "
                        "reads 1).\n"));
  console.human.str("");
  console.Run({"set Round: 4", "Attempt Recovery"});
  EXPECT_THAT(console.human.str(),
              HasSubstr("The file holds round 3; the round counter reads 4 already.\n"));
}

// A payout that scoring reads, set to no number, is told at once with what it holds now.
TEST(Confirmations, APayoutThatIsNoNumberIsToldAtOnce) {
  ConsoleHost console;
  console.Run({"set Gold Bar 7,000", "set Cost/Rnd", "set Start Point x", "set Doubles 12"});
  const std::string told = console.human.str();
  EXPECT_THAT(told, HasSubstr("[set] Gold Bar (PayAmmt(5)): \"7000\" -> \"7,000\"\n"
                              "[set] the payout \"Gold Bar\" (PayAmmt(5)) is not a number: "
                              "\"7,000\"; \"Send 2nd Spins\" will refuse it\n"));
  EXPECT_THAT(told, HasSubstr("[set] the payout \"Cost/Rnd\" (PayAmmt(17)) is not a number: "
                              "\"\"; \"Send 2nd Spins\" will refuse it\n"));
  // The Start Point is read by registration, not by scoring; a number draws no warning.
  EXPECT_THAT(told, Not(HasSubstr("(PayAmmt(18)) is not a number")));
  EXPECT_THAT(told, Not(HasSubstr("(PayAmmt(15)) is not a number")));
}

// Positions count from 0, so Bob is item 2, and "1" selects the second item, the player called 7.
// The readable line gives both the position and the name.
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
       {"[set] Cost/Rnd (PayAmmt(17)): \"100\" -> \"250\"\n",
        "[slide] HScroll1: 2 -> 5 (0.5 s delay)\n", "[check] Use Recovery File: off\n",
        "[window] the side panels are folded away\n", "[window] the side panels are shown again\n",
        "[window] the payout panel is shown\n", "[window] the Deleted/Blocked panel is shown\n",
        "[window] the window stays on top\n",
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
  EXPECT_THAT(shown, HasSubstr("Round 1 of 25 - first spin - host Unknown\n"
                               "Mode Wild Reel - wild x1 - devil x1 - delay 0.2 s\n"));
  EXPECT_THAT(shown, HasSubstr("Players (2):"));
  // Each reel's code with its symbol's name.
  EXPECT_THAT(shown,
              HasSubstr("\n   #  name  score  reel 1      reel 2      reel 3       holds\n"
                        "   0  Ann   5000   04 7        --          --           -- -- --\n"
                        "   1  Bob   -12    15 Devil    --          --           -- -- --\n"));
  EXPECT_THAT(shown, HasSubstr("Blocked: Mal\\x1b"));
  EXPECT_THAT(shown, Not(HasSubstr("No first spin")));  // no round in progress
  EXPECT_THAT(shown,
              HasSubstr("\n  WILD        50000      Bell        5000       Cherry      1000\n"));
  EXPECT_THAT(shown, HasSubstr("Cost/Rnd    100\n"));
  EXPECT_THAT(shown, HasSubstr("Start Point 5000\n"));
  EXPECT_TRUE(console.script.Text().empty());
  EXPECT_TRUE(console.RunJson("show everything")[0].contains("error"));
  // From the first spins on, the players whom theirs did not reach are named.
  core::MarkFirstSpinSent(console.host, 1);
  console.host.controls[core::ctl::kResendAll].enabled = true;
  console.human.str("");
  console.Run({"show players"});
  EXPECT_THAT(console.human.str(),
              HasSubstr("   1  Bob   -12    15 Devil    --          --           -- -- --\n"
                        "No first spin this round: Ann\nBlocked:"));
}

// "show" fits a screen of 30 rows and 80 columns, its prompt's included; "show players" lists
// everyone.
TEST(PrivateView, ShowFitsAScreenAndShowPlayersListsEveryone) {
  for (const int players : {15, 16, 500}) {
    SCOPED_TRACE(players);
    ConsoleHost console;
    for (int i = 0; i < players; ++i) {
      console.host.plyrlist.Append("P" + std::to_string(i));
      console.host.dellist.Append("D" + std::to_string(i));
      console.host.winnerlist.Append(std::string(40, 'w'));
    }
    // Past a screen, the line of who has no first spin fits as well.
    console.host.controls[core::ctl::kResendAll].enabled = players == 500;
    console.Run({"show"});
    const auto shown = testing_support::Lines(console.human.str());
    EXPECT_LE(shown.size(), 29u);
    for (const std::string& line : shown) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(shown.back().rfind("  Apple", 0), 0u) << shown.back();
    EXPECT_THAT(console.human.str(), HasSubstr("Blocked: D0, D1, D2, "));
    EXPECT_THAT(console.human.str(),
                HasSubstr("Door-prize winners: wwwwwwwwwwwww..., wwwwwwwwwwwww... and " +
                          std::to_string(players - 2) + " more\n"));
    const std::string more = "more: \"show players\" lists them all";
    EXPECT_EQ(console.human.str().find(more) != std::string::npos, players > 15);
    console.human.str("");
    console.Run({"show players"});
    EXPECT_EQ(testing_support::Lines(console.human.str()).size(),
              static_cast<std::size_t>(players) + (players == 500 ? 5 : 4));
  }
}

// On a terminal a long "show" goes through the pager: $PAGER, else less.
TEST(PrivateView, ALongViewGoesThroughThePager) {
  ConsoleHost console;
  std::vector<std::string> paged;
  console::ConsoleSession session(
      console::SessionParts{console.host, console.trace, console.narration, &console.script,
                            &console.help, "", false, [&paged](const std::string& text) {
                              paged.push_back(text);
                              return true;
                            }});
  console.host.plyrlist.AppendAll({"Ann", "Mal\x1b"});
  session.RunLine("show players");
  ASSERT_EQ(paged.size(), 1u);
  EXPECT_THAT(paged[0], HasSubstr("Mal\\x1b"));  // escaped for the terminal, as on the console
  EXPECT_TRUE(console.human.str().empty());

  const testing_support::TempFolder folder;
  const std::string file = (folder.Path() / "paged.txt").string();
  ASSERT_EQ(::setenv("PAGER", ("cat > '" + file + "'").c_str(), 1), 0);
  const std::optional<std::string> command = console::PagerCommand();
  ::unsetenv("PAGER");
  ASSERT_TRUE(command.has_value());
  EXPECT_TRUE(console::Page(*command, "line 1\nline 2\n"));
  EXPECT_EQ(testing_support::ReadBytes(file), "line 1\nline 2\n");
  // A pager that reads nothing and quits leaves the host whole.
  EXPECT_TRUE(console::Page("true", std::string(1 << 20, 'x')));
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
  // The virtual clock moves when told to sleep, so over a minute of sending is tested without
  // waiting for it.
  core::VirtualClock clock;
  std::vector<std::string> shown;
  console::ProgressLine progress(clock, console::Glyphs::Ascii(),
                                 [&](const std::string& text) { shown.push_back(text); });
  const core::Activity spins{"Sending 1st spins", "first spins"};
  progress.Report(spins, 0, 171);
  // 57 steps in 68.4 seconds are 1.2 seconds each. The 114 steps left would take 136.8 seconds,
  // told as about 2 min. At 0 steps there is no pace to reckon from and at 171 nothing is left, so
  // those two lines carry no estimate.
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
  // A caption alone presses its button.
  EXPECT_THAT(console::Completions(console.host, "get r"), ElementsAre("Get Regs"));
  EXPECT_THAT(console::Completions(console.host, "Ge"), ElementsAre("Get Holds", "Get Regs"));
  EXPECT_THAT(console::Completions(console.host, "STAR"), ElementsAre("START", "START/Call Regs"));
  EXPECT_THAT(console::Completions(console.host, "set cost"), ElementsAre("set Cost/Rnd"));
  EXPECT_THAT(console::Completions(console.host, "select plyrlist re"),
              ElementsAre("select plyrlist Renée", "select plyrlist Rex"));
  EXPECT_THAT(console::Completions(console.host, "show p"),
              ElementsAre("show payouts", "show players"));
}

}  // namespace
