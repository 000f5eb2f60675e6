/*
 * Feeds typed lines to the console session and checks what each one leaves behind: JSON trace
 * lines, readable narration, help text and the host's own fields. Every test builds its own
 * ConsoleHost, so values such as slider 2 or mode 1 are the state just after start-up. A line that
 * runs ends its trace with an "ok" event after whatever it caused, while a refused line yields a
 * single "error" event that repeats the line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "console/console_fixture.h"
#include "console/program_runner.h"
#include "game/odds.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ConsoleHost;

TEST(ConsoleSession, SkipsBlankAndCommentLinesAndAcknowledgesEachAction) {
  ConsoleHost console;
  // Five lines give two events: the empty line, the blanks and the note leave nothing in the
  // trace.
  EXPECT_THAT(console.Run({"", "   ", "# a note", "slide HScroll1 5", "mode 2"}),
              ElementsAre(R"({"ok":"slide HScroll1 5"})", R"({"ok":"mode 2"})"));
  // The label follows the slider in tenths: it reads "0.2" while the slider is at its starting 2,
  // and "0.5" at 5.
  EXPECT_EQ(console.host.Label6(), "0.5");
  EXPECT_EQ(console.host.controls[core::ctl::kListTriples].caption, "List Triples / Devils");
}

TEST(ConsoleSession, RefusesWhatAMouseOrKeyboardCouldNotDo) {
  ConsoleHost console;
  const char* const refused[] = {
      "click Send 1st Spins",   // disabled at the start of a round
      "click Unblock All",      // its panel is hidden
      "click firstspin",        // hidden state
      "click Label4",           // a label
      "click Nothing Here",     // unknown
      "click send 1st spins",   // captions match exactly
      "slide HScroll1 11",      // outside the range
      "slide HScroll1 x",       // not a number
      "slide Label6 3",         // not a slider
      "set PayAmmt(19) 5",      // always disabled
      "set worldsawaytext x",   // hidden
      "set Command3 x",         // not a text field
      "select plyrlist 0",      // no such item
      "select dellist none",    // its panel is hidden
      "select scorelist 0",     // nothing reads its selection
      "check StayOnTop maybe",  // neither on nor off
      "mode 3",                 // no such mode
      "chatraw not json",       // not a JSON string
      "odds 12.5",              // not a whole score
      "frobnicate",             // no such action
  };
  for (const char* action : refused) {
    const auto events = console.RunJson(action);
    // Exactly one event means that the refused line caused no traced call and got no "ok" besides
    // its error.
    ASSERT_EQ(events.size(), 1u) << action;
    EXPECT_TRUE(events[0].contains("error")) << action;
    EXPECT_EQ(events[0]["action"], action);
  }
  // The slider was offered 11 and "x", and the field was offered 5; both still hold what they
  // started with.
  EXPECT_EQ(console.host.HScroll1().value, 2);
  EXPECT_EQ(console.host.PayAmmt[19], " : (");
  EXPECT_THAT(console.human.str(), HasSubstr("[refused] frobnicate: "));
}

TEST(ConsoleSession, NamesReachControlsByNameOrCaption) {
  ConsoleHost console;
  // The order matters: dellist takes a selection only while its panel is shown, and a fresh host
  // refuses the same line. The trace is not looked at here, so a refused click shows only through
  // the end state below.
  console.Run({"click Clear Del", "select dellist none", "click Hiddel", "click Command12",
               "click >", "click Show/Hide Payouts"});
  EXPECT_FALSE(console.host.controls[core::ctl::kBlockedPanel].visible);
  // A fresh window is 8370 by 5040, as the dump test shows, so both sizes prove that the clicks
  // took effect.
  EXPECT_EQ(console.host.window.width, 8310);
  EXPECT_EQ(console.host.window.height, 8295);
}

TEST(ConsoleSession, SetTakesEverythingAfterTheSingleSpaceThatFollowsTheName) {
  ConsoleHost console;
  // The first blank after the name only separates. "PayAmmt(17)  250 " therefore keeps its second
  // blank and the trailing one, giving " 250 ". RoundBox(0) has a separator with nothing after it
  // and RoundBox(1) has no separator at all; both set the field to empty text.
  console.Run({"set PayAmmt(17)  250 ", "set RoundBox(0) ", "set RoundBox(1)"});
  EXPECT_EQ(console.host.PayAmmt[17], " 250 ");
  EXPECT_EQ(console.host.RoundBox[0], "");
  EXPECT_EQ(console.host.RoundBox[1], "");
}

TEST(ConsoleSession, CheckSetsTheBoxAndRunsItsClickEvenWhenUnchanged) {
  ConsoleHost console;
  // Each line must give its own SetWindowPos call ahead of its "ok". The last one is a click,
  // which flips the box that the line before switched on, so the call is HWND_NOTOPMOST again.
  EXPECT_THAT(
      console.Run({"check StayOnTop off", "check Stay On Top on", "click StayOnTop"}),
      ElementsAre(
          R"({"call":"SetWindowPos","args":["HWND_NOTOPMOST",0,0,0,0,"SWP_NOMOVE|SWP_NOSIZE"]})",
          R"({"ok":"check StayOnTop off"})",
          R"({"call":"SetWindowPos","args":["HWND_TOPMOST",0,0,0,0,"SWP_NOMOVE|SWP_NOSIZE"]})",
          R"({"ok":"check Stay On Top on"})",
          R"({"call":"SetWindowPos","args":["HWND_NOTOPMOST",0,0,0,0,"SWP_NOMOVE|SWP_NOSIZE"]})",
          R"({"ok":"click StayOnTop"})"));
  // RecCheck starts out on, so false here can only come from this line.
  console.Run({"check RecCheck off"});
  EXPECT_FALSE(console.host.RecCheck);
}

TEST(ConsoleSession, RelinkTracesItsCallsWaitAndSpeech) {
  ConsoleHost console;
  // The two statuses queue up, one for each send. The first try takes 6 and the message is tried
  // again; the second takes 0 and is through. That is why the same DapiCommunicate call stands
  // twice.
  EXPECT_THAT(
      console.Run({"status 6", "status 0", "click Re-link Hoster & MW"}),
      ElementsAre(
          R"({"ok":"status 6"})", R"({"ok":"status 0"})",
          R"({"call":"DapiUnregister","args":["Spinvane Hoster"]})",
          R"({"call":"KillDDE","args":[]})", R"({"call":"InitDDE","args":["Spinvane Hoster"]})",
          R"({"call":"DapiRegister","args":["Spinvane Hoster"]})", R"({"wait":200})",
          R"({"call":"DapiCommunicate","args":["Spinvane Hoster",0,"","(Crash Protection) Focus Reset."]})",
          R"({"call":"DapiCommunicate","args":["Spinvane Hoster",0,"","(Crash Protection) Focus Reset."]})",
          R"({"ok":"click Re-link Hoster & MW"})"));
  // The script link's window gains a line on each try, even the one reported as busy, so the text
  // stands twice here but once in the narration.
  EXPECT_EQ(
      console.script.Text(),
      "Keeper: (Crash Protection) Focus Reset.\r\nKeeper: (Crash Protection) Focus Reset.\r\n");
  // A line sent to a busy link shows once, when it goes out, with its number of tries.
  EXPECT_THAT(console.human.str(),
              HasSubstr("[room] (Crash Protection) Focus Reset. (sent after 2 tries)\n"));
  EXPECT_THAT(console.human.str(), ::testing::Not(HasSubstr("[busy]")));
}

TEST(ConsoleSession, ALinkNoticeIsTracedAndToldToThePerson) {
  ConsoleHost console;
  console.traceText.str("");
  // The observer is called directly, with no line run, so the trace holds the notice alone and no
  // "ok" follows it.
  console.observer.OnLinkNotice("disconnected: the server closed the connection");
  EXPECT_EQ(console.traceText.str(), R"({"link":"disconnected: the server closed the connection"})"
                                     "\n");
  EXPECT_THAT(console.human.str(),
              HasSubstr("[link] disconnected: the server closed the connection\n"));
}

TEST(ConsoleSession, ChatAndChatrawShapeTheWindowTextExactly) {
  ConsoleHost console;
  console.Run({"chat Renée: hi", "chat  "});
  // The UTF-8 é of the typed line arrives as the single byte E9. The literal is split after it
  // because the next letter, e, is also a hex digit and would be read as part of the escape. The
  // second line, "chat  ", loses one blank as the separator and sends the other.
  EXPECT_EQ(console.script.Text(),
            "Ren\xe9"
            "e: hi\r\n \r\n");
  console.Run({R"(chatraw "a\nb\r\n  \r\nc\u00e9")"});
  // Unlike chat, chatraw replaces the earlier text and adds no line end: its breaks stay as the
  // JSON string gave them.
  EXPECT_EQ(console.script.Text(), "a\nb\r\n  \r\nc\xe9");
}

TEST(ConsoleSession, DumpHoldsEveryListFieldAndControl) {
  ConsoleHost console;
  console.Run({"chat Ann: ***Spinvane by Quellorn v 2.2 ***", "select plyrlist none"});
  const auto events = console.RunJson("dump");
  // The state comes first and the acknowledgement second, so index 0 is the dump itself.
  ASSERT_EQ(events.size(), 2u);
  const console::Json& state = events[0]["state"];
  EXPECT_EQ(state["lists"].size(), 16u);
  EXPECT_EQ(state["lists"]["WAList"], console::Json::array());
  // No selection is written as -1, not left out.
  EXPECT_EQ(state["selected"], (console::Json{{"plyrlist", -1}, {"dellist", -1}}));
  EXPECT_EQ(state["fields"]["worldsawaytext"], "Text1");
  EXPECT_EQ(state["fields"]["PayAmmt"].size(), 20u);
  EXPECT_EQ(state["fields"]["Label6"], "0.2");
  EXPECT_EQ(state["mode"], 1);
  EXPECT_EQ(state["sliders"], (console::Json{{"HScroll1", 2}, {"HScroll2", 1}, {"HScroll3", 1}}));
  EXPECT_EQ(state["checks"]["RecCheck"], true);
  EXPECT_EQ(state["controls"]["START"], (console::Json{{"caption", "START/Call Regs"},
                                                       {"enabled", true},
                                                       {"visible", true},
                                                       {"left", 120},
                                                       {"top", 300},
                                                       {"width", 1935},
                                                       {"height", 315}}));
  EXPECT_EQ(state["controls"]["Command3"]["enabled"], false);
  EXPECT_EQ(state["controls"]["DelFrame"]["visible"], false);
  EXPECT_EQ(state["window"]["width"], 8370);
  EXPECT_EQ(state["window"]["height"], 5040);
  EXPECT_EQ(events[1], (console::Json{{"ok", "dump"}}));
  // The readable output pretty-prints what the trace keeps on one line.
  EXPECT_THAT(console.human.str(), HasSubstr("[state] {\n          \"lists\": {\n"));
}

// "dump PART" holds that part alone, under the keys of the whole state.
TEST(ConsoleSession, DumpOfAPartHoldsThatPartUnderTheSameKeys) {
  ConsoleHost console;
  console.host.plyrlist.AppendAll({"Ann"});
  // The whole state is the yardstick for each part below, so it is taken after the list is filled
  // and nothing may change the host in between.
  const console::Json whole = console.RunJson("dump")[0]["state"];
  struct Case {
    const char* part;
    console::Json expected;
  };
  // In these braces, a list made only of pairs that begin with a string becomes a JSON object,
  // while {"Ann"} becomes an array of one. "FIELDS" and "Get Regs" show that a part matches
  // whatever its case and also by caption, yet the keys written stay "fields" and "Command2".
  for (const Case& c : std::vector<Case>{
           {"lists", {{"lists", whole["lists"]}}},
           {"controls", {{"controls", whole["controls"]}}},
           {"FIELDS", {{"fields", whole["fields"]}}},
           // A name gives every entry of it: the list, its selection and its control.
           {"plyrlist",
            {{"lists", {{"plyrlist", {"Ann"}}}},
             {"selected", {{"plyrlist", -1}}},
             {"controls", {{"plyrlist", whole["controls"]["plyrlist"]}}}}},
           {"PayAmmt", {{"fields", {{"PayAmmt", whole["fields"]["PayAmmt"]}}}}},
           {"Get Regs", {{"controls", {{"Command2", whole["controls"]["Command2"]}}}}},
       }) {
    const auto events = console.RunJson(std::string("dump ") + c.part);
    ASSERT_EQ(events.size(), 2u) << c.part;
    EXPECT_EQ(events[0]["state"], c.expected) << c.part;
  }
  const auto refused = console.RunJson("dump plyrlst");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_THAT(refused[0]["error"].get<std::string>(), HasSubstr("did you mean plyrlist"));
}

// Returns the keys in the order the object holds them. The odds test compares that order, and
// "mode, wild, devil" is not alphabetical, so Json must keep the order of insertion.
std::vector<std::string> Keys(const console::Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(ConsoleSession, OddsAreForTheStartPointOrTheScoreGiven) {
  ConsoleHost console;
  // PayAmmt(18) is the Start Point. Its 1234.9 counts as 1234, whereas a fraction typed after
  // "odds" itself is refused. The slider moved to 3 is the wild factor; the devil factor keeps its
  // starting 1.
  console.Run({"set PayAmmt(18) 1234.9", "mode 2", "slide HScroll3 3"});
  const auto events = console.RunJson("odds");
  ASSERT_EQ(events.size(), 2u);
  const console::Json& odds = events[0]["odds"];
  EXPECT_THAT(Keys(odds), ElementsAre("mode", "wild", "devil", "score", "never", "all", "best"));
  EXPECT_EQ(odds["mode"], 2);
  EXPECT_EQ(odds["wild"], 3);
  EXPECT_EQ(odds["devil"], 1);
  EXPECT_EQ(odds["score"], 1234);
  for (const char* strategy : {"never", "all", "best"}) {
    EXPECT_THAT(Keys(odds[strategy]),
                ElementsAre("devil", "triple", "doubles", "singles", "loss", "ev"));
    EXPECT_EQ(odds[strategy]["triple"].size(), 15u);
  }
  // Written to full precision.
  const auto computed = game::ComputeOdds({console.host.PayAmmt, 2, {3, 1}, 1234});
  // Compared for exact equality, so a number rounded on its way into the trace would fail.
  // std::get throws if ComputeOdds returned something other than odds.
  EXPECT_EQ(odds["best"]["ev"].get<double>(), std::get<game::RoundOdds>(computed).best.ev);
  EXPECT_EQ(events[1], (console::Json{{"ok", "odds"}}));
  // The readable output is the table of "spinvane odds", each line within 80 columns.
  const std::string shown = console.human.str();
  EXPECT_THAT(shown, HasSubstr("[odds] Odds of one round at score 1234: mode \"Wild + Devils\", "
                               "wild x3, devil x1\n"));
  EXPECT_THAT(shown, HasSubstr("holds none     holds all    holds best\n       devil   "));
  EXPECT_THAT(shown, HasSubstr("\n       triple WILD     "));
  EXPECT_THAT(shown, HasSubstr("\n       score change    "));
  // size() counts bytes, so a character outside ASCII would count for more than the one column it
  // may fill.
  for (const std::string& line : testing_support::Lines(shown)) EXPECT_LE(line.size(), 80u) << line;

  // A negative score is a whole number too and is accepted.
  EXPECT_EQ(console.RunJson("odds -7")[0]["odds"]["score"], -7);
  console.Run({"set PayAmmt(18) lots"});
  EXPECT_EQ(console.RunJson("odds")[0],
            (console::Json{{"error", "the Start Point is not a number"}, {"action", "odds"}}));
  // A payout that scoring would refuse is named, not taken as 0.
  console.Run({"set PayAmmt(5) 7,000"});
  // The Start Point still reads "lots", but a score given with the action takes its place, so the
  // error reported is the one about the payout.
  EXPECT_EQ(
      console.RunJson("odds 10")[0],
      (console::Json{{"error", R"(the payout "Gold Bar" (PayAmmt(5)) is not a number: "7,000")"},
                     {"action", "odds 10"}}));
}

TEST(ConsoleSession, HelpListsTheActionsTheEnabledButtonsAndWhereFilesLive) {
  ConsoleHost console;
  console.Run({"help"});
  // The list is compared as one literal text, so a changed word, blank or order of actions fails
  // here.
  EXPECT_THAT(
      console.help.str(),
      ::testing::StartsWith(
          "Actions, one a line (names and captions match whatever their case and blanks):\n"
          "  click NAME            press a button, option button or check box (name or "
          "caption)\n"
          "  set NAME TEXT         type TEXT into a text field, by name or label: set "
          "Cost/Rnd 250\n"
          "  slide NAME VALUE      move HScroll1 (1-10), HScroll2 (0-9) or HScroll3 (1-14)\n"
          "  mode N                choose game mode 0, 1 or 2\n"
          "  check NAME on|off     set a check box and run its click\n"
          "  select LIST N|NAME|none  select an item of plyrlist or dellist\n"
          "  show [players|payouts|settings]  the tournament as only you see it\n"
          "  chat TEXT             script link: the chat window gains a line\n"
          "  chatraw JSON          script link: the chat window's whole text becomes a "
          "JSON string\n"
          "  status TEXT           script link: the next send reports this link status\n"
          "  dump [PART]           write the state, or a part: lists, fields, controls, "
          "plyrlist, ...\n"
          "  odds [SCORE]          the odds of one round at SCORE (the Start Point if left "
          "out)\n"
          "  help                  this list\n"
          "  quit                  shut the host down\n"
          "  CAPTION               a button's caption or name alone presses it: Get Regs\n"
          "A line that is neither an action nor a button is refused.\n"
          "Buttons enabled now:"));
  // A button is listed as its caption with its name in brackets. "Send 1st Spins" is disabled
  // until a round is under way, so it must be missing. "files note" is the text the fixture handed
  // to the session.
  EXPECT_THAT(console.help.str(), HasSubstr("START/Call Regs (START)"));
  EXPECT_THAT(console.help.str(), ::testing::Not(HasSubstr("Send 1st Spins")));
  EXPECT_THAT(console.help.str(), HasSubstr("files note"));
}

TEST(ConsoleSession, EachLineSaysWhatItCameTo) {
  ConsoleHost console;
  // Quit is only reported to the caller: the session still takes the lines below, so whoever reads
  // the input has to stop.
  EXPECT_EQ(console.session.RunLine("quit"), console::LineOutcome::Quit);
  EXPECT_EQ(console.session.RunLine("# note"), console::LineOutcome::Done);
  EXPECT_EQ(console.session.RunLine("mode 0"), console::LineOutcome::Done);
  EXPECT_EQ(console.session.RunLine("mode 7"), console::LineOutcome::Refused);
  // Mode 0 differs from the starting mode 1, and the refused 7 has not replaced it.
  EXPECT_EQ(console.host.mode, 0);
}

}  // namespace
