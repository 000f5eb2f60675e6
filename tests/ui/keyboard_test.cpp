// The host window read and worked from the keyboard: Tab goes through the controls as the panels
// read, top to bottom and left to right, passing over what the operator cannot see; Enter presses
// the focused button; every control carries the name a screen reader says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/window_panels.h"
#include "ui/control_widget.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing_support::WindowHost;

// The name of the control whose widget has the focus, or "none".
std::string Focused(const WindowHost& test) {
  const QWidget* focus = QApplication::focusWidget();
  for (const core::Control& control : test.host.controls.All()) {
    if (focus != nullptr && test.Widget(control.name) == focus) return control.name;
  }
  return "none";
}

// The controls Tab goes through, from the one after start round to start.
std::vector<std::string> TabCycle(const WindowHost& test, core::ControlName start) {
  QApplication::setActiveWindow(test.window.get());
  test.Widget(start.text)->setFocus(Qt::TabFocusReason);
  std::vector<std::string> cycle;
  for (int step = 0; step < 200 && (cycle.empty() || cycle.back() != start.text); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    cycle.push_back(Focused(test));
  }
  return cycle;
}

// What a screen reader says for the control.
std::string SpokenName(const WindowHost& test, core::ControlName control) {
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(test.Widget(control.text));
  return shown == nullptr ? "none" : shown->text(QAccessible::Name).toStdString();
}

// Every control the operator works, as the panels read, with the payout panel shown; a stop is
// where Tab goes at the start of a tournament (an option group is one stop, at its selected
// option; a disabled control is none).
struct Worked {
  core::ControlName control;
  const char* name;
  bool stop;
};
const Worked kWorked[] = {
    {ctl::kMode[0], "No Specials", false},
    {ctl::kMode[1], "Wild Reel", true},
    {ctl::kMode[2], "Wild + Devils", false},
    {ctl::kWildSlider, "Wild Multiplier", true},
    {ctl::kDevilSlider, "Devil Multiplier", true},
    {ctl::kAnnounceTampering, "Announce", true},
    {ctl::kFoldButton, "<", true},
    {ctl::kDelaySlider, "Speech / ESP Delay", true},
    {ctl::kRoster, "Players", true},
    {ctl::kScores, "Scores", false},
    {ctl::kStartCallRegs, "START/Call Regs", true},
    {ctl::kGetRegs, "Get Regs", true},
    {ctl::kSendFirstSpins, "Send 1st Spins", false},
    {ctl::kGetHolds, "Get Holds", false},
    {ctl::kFixAnchors, "Fix Anchors", false},
    {ctl::kSendSecondSpins, "Send 2nd Spins", false},
    {ctl::kListTriples, "List Triples / Devils", false},
    {ctl::kNextRound, "Next Round", false},
    {ctl::kResendAll, "Resend All Spins", false},
    {ctl::kResendOne, "Resend Plyr's Spin", false},
    {ctl::kStayOnTop, "Stay On Top", true},
    {ctl::kRelink, "Re-link Hoster & MW", true},
    {ctl::kAttemptRecovery, "Attempt Recovery", true},
    {ctl::kUseRecoveryFile, "Use Recovery File", true},
    {ctl::kListPlayers, "List Players", true},
    {ctl::kDeletePlayer, "Delete A Player", true},
    {ctl::kDrawDoorPrize, "Draw DP", true},
    {ctl::kListDoorPrizeWinners, "List DP Winners", true},
    {ctl::kListScores, "List Scores", true},
    {ctl::kListTopThree, "List Top 3 Scores", true},
    {ctl::kClearDel, "Clear Del", true},
    {ctl::kShowHidePayouts, "Show/Hide Payouts", true},
    {ctl::kBlockedList, "Deleted/Blocked", false},  // hidden until "Clear Del"
    {ctl::kUnblockSelected, "Unblock Selected", false},
    {ctl::kUnblockAll, "Unblock All", false},
    {ctl::kHideMenu, "Hide Menu", false},
    {ctl::kPayAmmt[0], "WILD", true},
    {ctl::kPayAmmt[1], "7", true},
    {ctl::kPayAmmt[2], "Bar", true},
    {ctl::kPayAmmt[3], "$", true},
    {ctl::kPayAmmt[4], "Gem", true},
    {ctl::kPayAmmt[5], "Gold Bar", true},
    {ctl::kPayAmmt[6], "Apple", true},
    {ctl::kPayAmmt[7], "Bell", true},
    {ctl::kPayAmmt[8], "Star", true},
    {ctl::kPayAmmt[9], "Lemon", true},
    {ctl::kPayAmmt[10], "Heart", true},
    {ctl::kPayAmmt[11], "Sun", true},
    {ctl::kPayAmmt[12], "Diamond", true},
    {ctl::kPayAmmt[13], "Grape", true},
    {ctl::kPayAmmt[14], "Cherry", true},
    {ctl::kPayAmmt[19], "Devil", false},  // never enabled
    {ctl::kPayAmmt[15], "Doubles", true},
    {ctl::kPayAmmt[16], "Singles", true},
    {ctl::kPayAmmt[17], "Cost/Rnd", true},
    {ctl::kPayAmmt[18], "Start Point", true},
    {ctl::kRoundBox[0], "Round:", true},
    {ctl::kRoundBox[1], "Total:", true},
    {ctl::kSendPayouts, "Send Payouts Now", true},
    {ctl::kSavePayouts, "[ Save ]", true},
    {ctl::kLoadPayouts, "[ Load ]", true},
};

TEST(Keyboard, TabGoesThroughTheControlsAsThePanelsReadAndEachHasItsName) {
  WindowHost test;
  test.Click(ctl::kShowHidePayouts.text);
  std::vector<std::string> stops;
  for (const Worked& worked : kWorked) {
    EXPECT_EQ(SpokenName(test, worked.control), worked.name) << worked.control.text;
    if (worked.stop && worked.control.text != ctl::kMode[1].text) {
      stops.emplace_back(worked.control.text);
    }
  }
  stops.emplace_back(ctl::kMode[1].text);  // and round again
  EXPECT_EQ(TabCycle(test, ctl::kMode[1]), stops);
}

// Labels and captioned frames are read by their captions too; the right-hand column alone is a
// bare container with nothing to say.
TEST(Keyboard, EveryShownControlHasANameAScreenReaderSays) {
  WindowHost test;
  for (const core::Control& control : test.host.controls.All()) {
    if (!ui::HasOnScreenForm(control) || control.name == ctl::kRightColumn.text) continue;
    EXPECT_THAT(SpokenName(test, core::ControlName{control.name}), testing::Not(testing::IsEmpty()))
        << control.name;
  }
}

TEST(Keyboard, TabPassesOverWhatTheWindowHides) {
  struct Case {
    const char* state;
    std::vector<core::ControlName> clicks;
    core::ControlName start;
    std::vector<core::ControlName> reached;
    std::vector<core::ControlName> passed;
  };
  const std::vector<Case> cases = {
      {"payout panel below the window's foot",
       {},
       ctl::kMode[1],
       {ctl::kShowHidePayouts},
       {ctl::kPayAmmt[0], ctl::kRoundBox[1], ctl::kSendPayouts, ctl::kLoadPayouts}},
      {"side panels folded",
       {ctl::kFoldButton},
       ctl::kFoldButton,
       {ctl::kDelaySlider},
       {ctl::kMode[1], ctl::kWildSlider, ctl::kAnnounceTampering}},
      {"the Deleted/Blocked panel shown",
       {ctl::kClearDel},
       ctl::kMode[1],
       {ctl::kListPlayers, ctl::kDeletePlayer, ctl::kBlockedList, ctl::kUnblockSelected,
        ctl::kHideMenu},
       {ctl::kDrawDoorPrize, ctl::kListTopThree, ctl::kClearDel, ctl::kShowHidePayouts}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    WindowHost test;
    for (const core::ControlName click : c.clicks) test.Click(click.text);
    const std::vector<std::string> cycle = TabCycle(test, c.start);
    EXPECT_EQ(cycle.back(), c.start.text) << "Tab comes round";
    for (const core::ControlName control : c.reached) {
      EXPECT_THAT(cycle, testing::Contains(std::string(control.text)));
    }
    for (const core::ControlName control : c.passed) {
      EXPECT_THAT(cycle, testing::Not(testing::Contains(std::string(control.text))));
    }
  }
}

TEST(Keyboard, EnterPressesTheFocusedButton) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    WindowHost test;
    QWidget* button = test.Widget(ctl::kShowHidePayouts.text);
    QApplication::setActiveWindow(test.window.get());
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, key);
    EXPECT_EQ(test.host.window.height, core::kPayoutPanelShownHeight) << key;
  }
}

}  // namespace
