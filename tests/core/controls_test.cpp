/*
 * Checks the table of window controls: where they stand, how they are found, and how a frame
 * affects what it holds. Lookup by core::ControlName is for names fixed in the code and ends the
 * program on a miss, while Find takes any text and returns null.
 */
#include "core/controls.h"

#include <gtest/gtest.h>

namespace {

struct Place {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const Place&) const = default;
};

TEST(Controls, GroupsStandAtTheirDesignPlaces) {
  const core::Controls controls;
  // Each place is left, top, width, height. The empty parent checked below marks a control that
  // stands in no frame.
  const std::pair<const char*, Place> groups[] = {
      {"modefrm", {120, 120, 1695, 1455}},    {"tamperFrm", {120, 1680, 1695, 2895}},
      {"Command12", {1800, 840, 255, 1215}},  {"Frame1", {1920, 120, 4215, 615}},
      {"plyrlist", {2040, 840, 2535, 1230}},  {"scorelist", {4560, 840, 1575, 1230}},
      {"Frame2", {1920, 2160, 4215, 2415}},   {"RightsideControls", {6120, 0, 2175, 4695}},
      {"DelFrame", {6240, 2160, 1935, 2415}}, {"PayoutsFrm", {120, 4680, 8055, 3135}},
  };
  for (const auto& [name, place] : groups) {
    const core::Control& c = controls[core::ControlName{name}];
    EXPECT_EQ((Place{c.left, c.top, c.width, c.height}), place) << name;
    EXPECT_EQ(c.parent, "") << name;
  }
}

TEST(Controls, EveryChildLiesInsideItsFrame) {
  const core::Controls controls;
  for (const core::Control& c : controls.All()) {
    // Looks at the control's own flag only, so a child marked visible inside a hidden frame is
    // still checked. A child's position counts from its frame's corner, hence the bounds 0 and the
    // frame's width and height.
    if (c.parent.empty() || !c.visible) continue;
    const core::Control& frame = controls[core::ControlName{c.parent}];
    EXPECT_GE(c.left, 0) << c.name;
    EXPECT_GE(c.top, 0) << c.name;
    EXPECT_LE(c.left + c.width, frame.width) << c.name;
    EXPECT_LE(c.top + c.height, frame.height) << c.name;
  }
}

// Both name and caption must match exactly, case included, and empty text finds nothing.
TEST(Controls, FindsByNameFirstThenByCaption) {
  const core::Controls controls;
  EXPECT_EQ(controls.Find("Command3")->caption, "Send 1st Spins");
  EXPECT_EQ(controls.Find("Send 1st Spins")->name, "Command3");
  EXPECT_EQ(controls.Find("Re-link Hoster & MW")->name, "FocusReset");
  EXPECT_EQ(controls.Find("send 1st spins"), nullptr);
  EXPECT_EQ(controls.Find(""), nullptr);
}

// The flags of the button itself are never touched here; changing the frame alone changes the
// answer of IsVisible and IsEnabled.
TEST(Controls, VisibilityAndEnablingIncludeTheFramesAround) {
  core::Controls controls;
  EXPECT_FALSE(controls.IsVisible(controls[core::ctl::kUnblockSelected]));
  controls[core::ctl::kBlockedPanel].visible = true;
  EXPECT_TRUE(controls.IsVisible(controls[core::ctl::kUnblockSelected]));
  controls[core::ctl::kRoundFrame].enabled = false;
  EXPECT_FALSE(controls.IsEnabled(controls[core::ctl::kStartCallRegs]));
  EXPECT_FALSE(controls.IsVisible(controls[core::ctl::kFirstSpin]));
}

// A control name in the code that the window lacks is a fault of the program: it stops at once
// in every build instead of working on some other control.
TEST(ControlsDeathTest, AnUnknownNameInTheCodeStopsTheProgram) {
  const core::Controls controls;
  // The trailing blank alone makes the name unknown. EXPECT_DEATH runs the lookup in a child
  // process and searches its error output for the message.
  EXPECT_DEATH((void)controls[core::ControlName{"Command3 "}], "no control named Command3 ");
}

}  // namespace
