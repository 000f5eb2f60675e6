/*
 * Runs the panel functions on a freshly started test host and checks the window size and the
 * visibility, position and caption of controls. Folding the side panels and showing the payouts
 * both change the window size, so the tests combine them in different orders and check the size
 * after the steps.
 */
#include "core/window_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::TestHost;

struct Size {
  int width;
  int height;
  // The defaulted comparison lets one expectation check width and height together.
  bool operator==(const Size&) const = default;
};

Size WindowSize(const core::HostConsole& host) { return {host.window.width, host.window.height}; }

class WindowPanels : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  TestHost test;
  core::HostConsole& host = *test.host;
};

TEST_F(WindowPanels, FoldingWithThePayoutPanelShownDropsBothSizes) {
  core::ShowHidePayouts(host);
  EXPECT_EQ(WindowSize(host), (Size{8370, 8295}));
  // Folding also closes the payouts, so the height falls from 8295 to 5040 along with the width.
  core::FoldSidePanels(host);
  EXPECT_EQ(WindowSize(host), (Size{6600, 5040}));
  EXPECT_FALSE(host.controls[core::ctl::kModeFrame].visible);
  EXPECT_FALSE(host.controls[core::ctl::kTamperFrame].visible);
  EXPECT_EQ(host.controls[core::ctl::kFoldButton].caption, ">");
  // The same function unfolds again. The width becomes 8310, not the 8370 from before folding, and
  // the payouts stay closed.
  core::FoldSidePanels(host);
  EXPECT_EQ(WindowSize(host), (Size{8310, 5040}));
  EXPECT_EQ(host.controls[core::ctl::kFoldButton].caption, "<");
}

TEST_F(WindowPanels, ShowingThePayoutsWhileFoldedUnfolds) {
  core::FoldSidePanels(host);
  // Starting from the folded state the window becomes 8310 wide, whereas showing the payouts from
  // the unfolded start gives 8370.
  core::ShowHidePayouts(host);
  EXPECT_EQ(WindowSize(host), (Size{8310, 8295}));
  EXPECT_TRUE(host.controls[core::ctl::kModeFrame].visible);
}

TEST_F(WindowPanels, ShowHideTwiceFromTheStartKeepsTheWidth) {
  core::ShowHidePayouts(host);
  core::ShowHidePayouts(host);
  EXPECT_EQ(WindowSize(host), (Size{8370, 5040}));
}

TEST_F(WindowPanels, FoldingMovesTheSevenControlsByTheModeGroupWidthAndBack) {
  const char* const moved[] = {"Frame1",    "plyrlist",          "scorelist", "Frame2",
                               "Command12", "RightsideControls", "DelFrame"};
  // The places are read before folding because the expected ones are offsets from them: each
  // listed control moves 1695 to the left, while the mode group keeps its own place.
  std::vector<int> before;
  for (const char* name : moved) before.push_back(host.controls[core::ControlName{name}].left);
  const int modeLeft = host.controls[core::ctl::kModeFrame].left;
  core::FoldSidePanels(host);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(host.controls[core::ControlName{moved[i]}].left, before[i] - 1695) << moved[i];
  }
  EXPECT_EQ(host.controls[core::ctl::kModeFrame].left, modeLeft);
  core::FoldSidePanels(host);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(host.controls[core::ControlName{moved[i]}].left, before[i]);
}

TEST_F(WindowPanels, ModeOptionsSetTheTriplesCaption) {
  core::SelectMode(host, core::kWildAndDevils);
  EXPECT_EQ(host.controls[core::ctl::kListTriples].caption, "List Triples / Devils");
  core::SelectMode(host, core::kNoSpecials);
  EXPECT_EQ(host.controls[core::ctl::kListTriples].caption, "List Triples");
  EXPECT_EQ(host.mode, core::kNoSpecials);
}

TEST_F(WindowPanels, StayOnTopFollowsTheCheckBoxEvenWhenNeverOnTop) {
  // The flag is passed on even when it is off and the window was never on top, so the first
  // recorded call is false.
  core::ApplyStayOnTop(host);
  host.StayOnTop = true;
  core::ApplyStayOnTop(host);
  EXPECT_THAT(test.windows.topMostCalls, ElementsAre(false, true));
}

TEST_F(WindowPanels, BlockedPanelShowsAndHides) {
  core::ShowBlockedPanel(host);
  EXPECT_TRUE(host.controls[core::ctl::kBlockedPanel].visible);
  core::HideBlockedPanel(host);
  EXPECT_FALSE(host.controls[core::ctl::kBlockedPanel].visible);
}

}  // namespace
