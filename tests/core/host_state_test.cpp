/*
 * Checks the host's state as a whole: its values after start-up, the order of steps in start-up
 * and shut-down, the reset of the round buttons, the sliders with their read-outs, and the lookup
 * of fields by name. Each test makes its own TestHost, whose link and random source record what
 * the host asks of them. Tests that need a started host call Start() first; the start-up test
 * calls core::StartUp itself so that it can see the state before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/lifecycle.h"
#include "link/link_session.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::LinkCall;
using testing_support::TestHost;

TEST(HostState, StartsWithEveryFieldAtItsInitialValue) {
  TestHost test;
  test.Start();
  const core::HostConsole& host = *test.host;
  // list.member is a pointer to a member of HostConsole, so one loop reaches every list in the
  // table.
  for (const core::NamedList& list : core::NamedLists()) {
    EXPECT_EQ((host.*list.member).Count(), 0) << list.name;
  }
  EXPECT_EQ(host.worldsawaytext.Text(), "Text1");
  EXPECT_EQ(host.hostieName, "Unknown");
  EXPECT_EQ(host.LinkStatus, "");
  EXPECT_THAT(host.Slot, ElementsAre("0", "0", "0"));
  EXPECT_THAT(host.RoundBox, ElementsAre("1", "25"));
  EXPECT_THAT(host.PayAmmt, ElementsAre("50000", "20000", "10000", "9000", "8000", "7000", "6000",
                                        "5000", "4000", "3500", "3000", "2500", "2000", "1500",
                                        "1000", "1000", "1000", "100", "5000", " : ("));
  EXPECT_EQ(host.mode, core::kWildReel);
  // Label6 shows a tenth of this slider, so the start value 2 reads "0.2" below.
  EXPECT_EQ(host.HScroll1().value, 2);
  EXPECT_EQ(host.HScroll2().value, 1);
  EXPECT_EQ(host.HScroll3().value, 1);
  EXPECT_EQ(host.Label6(), "0.2");
  EXPECT_EQ(host.WildLbl(), "1");
  EXPECT_EQ(host.DevilLbl(), "1");
  EXPECT_TRUE(host.firstspin);
  EXPECT_FALSE(host.secondspin);
  EXPECT_FALSE(host.IsResend);
  EXPECT_FALSE(host.CalculateScores);
  EXPECT_TRUE(host.RecCheck);
  EXPECT_FALSE(host.StayOnTop);
  EXPECT_EQ(host.window.width, 8370);
  EXPECT_EQ(host.window.height, 5040);
  EXPECT_EQ(host.controls[core::ctl::kListTriples].caption, "List Triples / Devils");
  EXPECT_FALSE(host.controls[core::ctl::kBlockedPanel].visible);
  EXPECT_FALSE(host.controls[core::ctl::kPayAmmt[core::kDevilRowField]].enabled);
}

// The callback given to core::StartUp captures nothing, so it reaches the test's host and its
// record of steps through these two globals. The pointer is good only while that test runs.
TestHost* startingHost = nullptr;
std::vector<std::string> startUpSteps;

TEST(HostState, StartUpOpensTheLinkSeedsOnceClearsResetsAndFoldsTheWindow) {
  TestHost test;
  core::HostConsole& host = *test.host;
  // The window begins unfolded at 7785 and must end at 5040, so the later height check proves that
  // start-up folded it.
  EXPECT_EQ(host.window.height, 7785);
  // Leftovers are planted in two lists and on a button, so that the checks after start-up show
  // real clearing and not just untouched initial values.
  host.plyrlist.Append("stale");
  host.Reel3L.Append("04");
  host.controls[core::ctl::kNextRound].enabled = true;
  startingHost = &test;
  startUpSteps.clear();
  core::StartUp(host, [](core::HostConsole& opened) {
    hostlink::OpenLink(opened);
    // Runs inside start-up, right after the link opens: no seed may have been drawn yet. The
    // single entry expected below also shows that the callback ran once.
    startUpSteps.push_back(startingHost->random.seeds.empty() ? "link before seed" : "late");
  });
  EXPECT_THAT(startUpSteps, ElementsAre("link before seed"));
  EXPECT_THAT(test.link.calls, ElementsAre(LinkCall{"InitDDE", {"Spinvane Hoster"}},
                                           LinkCall{"DapiRegister", {"Spinvane Hoster"}}));
  EXPECT_THAT(test.random.seeds, ElementsAre(43200.5));
  EXPECT_EQ(host.plyrlist.Count(), 0);
  EXPECT_EQ(host.Reel3L.Count(), 0);
  EXPECT_FALSE(host.controls[core::ctl::kNextRound].enabled);
  EXPECT_EQ(host.window.height, 5040);
  EXPECT_EQ(host.window.width, 8370);
}

TEST(HostState, ShutDownHidesTheWindowThenUnregistersAndClosesTheLink) {
  TestHost test;
  test.Start();
  core::ShutDown(*test.host, hostlink::CloseLink);
  EXPECT_FALSE(test.host->window.visible);
  // The match is exact, so the record must hold nothing from Start(). Unregistering comes before
  // KillDDE.
  EXPECT_THAT(test.link.calls, ElementsAre(LinkCall{"DapiUnregister", {"Spinvane Hoster"}},
                                           LinkCall{"KillDDE", {}}));
}

TEST(HostState, ResetRoundControlsLeavesOnlyStartAndGetRegsOfTheRoundButtons) {
  TestHost test;
  test.Start();
  core::HostConsole& host = *test.host;
  for (const char* name : {"START", "Command2", "Command3", "Command4", "Command7", "Command8",
                           "Command5", "Command6", "ResendAll", "ResendOne"}) {
    // Every button is turned on and both sliders off, the opposite of most of what the reset
    // should leave, so a control that it skips shows up in the result.
    host.controls[core::ControlName{name}].enabled = true;
  }
  host.controls[core::ctl::kDevilSlider].enabled = false;
  host.controls[core::ctl::kWildSlider].enabled = false;
  core::ResetRoundControls(host);
  std::vector<std::string> enabled;
  for (const char* name :
       {"START", "Command2", "Command3", "Command4", "Command7", "Command8", "Command5", "Command6",
        "ResendAll", "ResendOne", "HScroll2", "HScroll3"}) {
    // Reads the control's own flag, not IsEnabled, so the state of a surrounding frame plays no
    // part.
    if (host.controls[core::ControlName{name}].enabled) enabled.emplace_back(name);
  }
  EXPECT_THAT(enabled, ElementsAre("START", "Command2", "HScroll2", "HScroll3"));
}

TEST(HostState, SliderReadOutsFollowEveryChangeAndOutOfRangeValuesAreRefused) {
  TestHost test;
  core::HostConsole& host = *test.host;
  struct Case {
    const char* slider;
    int value;
    bool accepted;
    const char* label6;
    const char* wild;
    const char* devil;
  };
  // The rows run in order on one host and build on each other. After HScroll1 is set to 7, the
  // refused 0 and 11 must leave "0.7" standing, and later rows for other sliders still expect it.
  // HScroll2 drives the devil read-out and takes 0 to 9, HScroll3 drives the wild one and refuses
  // 0. Label6 is no slider, so setting it is refused.
  const Case cases[] = {
      {"HScroll1", 10, true, "1", "1", "1"},    {"HScroll1", 1, true, "0.1", "1", "1"},
      {"HScroll1", 7, true, "0.7", "1", "1"},   {"HScroll1", 0, false, "0.7", "1", "1"},
      {"HScroll1", 11, false, "0.7", "1", "1"}, {"HScroll2", 0, true, "0.7", "1", "0"},
      {"HScroll2", 9, true, "0.7", "1", "9"},   {"HScroll2", 10, false, "0.7", "1", "9"},
      {"HScroll3", 5, true, "0.7", "5", "9"},   {"HScroll3", 14, true, "0.7", "14", "9"},
      {"HScroll3", 0, false, "0.7", "14", "9"}, {"Label6", 3, false, "0.7", "14", "9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.SetSlider(c.slider, c.value), c.accepted) << c.slider << " " << c.value;
    EXPECT_EQ(host.Label6(), c.label6);
    EXPECT_EQ(host.WildLbl(), c.wild);
    EXPECT_EQ(host.DevilLbl(), c.devil);
  }
}

TEST(HostState, NamesReachTheirFieldsListsAndChecks) {
  TestHost test;
  core::HostConsole& host = *test.host;
  // Comparing addresses proves that the name leads to the host's own field, not to a copy.
  EXPECT_EQ(host.TextField("PayAmmt(17)"), &host.PayAmmt[17]);
  EXPECT_EQ(host.TextField("RoundBox(1)"), &host.RoundBox[1]);
  EXPECT_EQ(host.TextField("Slot(2)"), &host.Slot[2]);
  // PayAmmt has 20 entries, 0 to 19, so 20 is the first index past the end. The rest are a
  // negative or missing index, an unclosed bracket and wrong case.
  for (const char* bad : {"PayAmmt(20)", "PayAmmt(-1)", "PayAmmt()", "PayAmmt(1", "Payammt(1)"}) {
    EXPECT_EQ(host.TextField(bad), nullptr) << bad;
  }
  EXPECT_EQ(host.List("WAList"), &host.WAList);
  EXPECT_EQ(host.List("walist"), nullptr);
  EXPECT_EQ(host.Check("RecCheck"), &host.RecCheck);
}

}  // namespace
