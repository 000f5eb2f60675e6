/*
 * Builds the window's controls from two fixed tables and answers look-ups on them. The constructor
 * feeds the shown rows and then the hidden ones to Add, which puts each control in a vector and
 * its position in a map by name. Look-ups by ControlName go through that map; Find tries it first
 * and then the captions. A control knows its frame by name alone, so the visible and enabled
 * checks climb from the control through its parents. A name given twice, or one that operator[]
 * cannot find, ends the program, while Find answers null.
 */
#include "core/controls.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/game_modes.h"
#include "core/payout_table.h"

namespace core {
namespace {

using K = ControlKind;

// The code named a control that the window does not have: a fault of the program itself, so it
// stops in every build rather than run on with the wrong control.
[[noreturn]] void Fail(std::string_view what, std::string_view name) {
  // A string_view need not end in a zero byte, so each is printed by its length, and the precision
  // of %.*s must be an int, hence the casts. A look-up of Foo prints "spinvane: no control named
  // Foo".
  std::fprintf(stderr, "spinvane: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(name.size()), name.data());
  // IndexOf relies on this call not returning: it would otherwise go on to read through the end
  // iterator.
  std::abort();
}

// A control of the window as designed: its place and size in twips within its parent.
struct Row {
  // Nothing but place ties a payout label to its field, and the indices part at label 15:
  // PayLbl(15) stands beside PayAmmt(19), and PayLbl(16) to PayLbl(18) beside PayAmmt(15) to
  // PayAmmt(17). PayAmmt(18) is the Start Point, with a label of its own outside the PayLbl array.
  ControlName name;
  ControlKind kind;
  // Empty for a control that stands in the window itself; otherwise it must be the name of another
  // row, since Parent stops the program on a name it cannot find. The constructor does not check
  // it, so a wrong parent shows only when a visible or enabled check climbs to it.
  ControlName parent;
  // The text at the start; the constructor copies it, so later changes to a control leave the
  // table as it was. Empty for the sliders, lists and text fields, and for the frame of the
  // right-hand column.
  std::string_view caption;
  // The four numbers are given by position and share a type, so the compiler does not notice two
  // that are swapped.
  int left;
  // Tops of controls in different frames compare only after the frame's own top is added. "Delete
  // A Player" ends at 1845 + 315 = 2160 in a column whose top is 0, just where the
  // "Deleted/Blocked" panel begins, and "Draw DP" starts below that at 2190.
  int top;
  int width;
  // A payout label is 30 twips shorter than its field and starts 30 lower, so that both end on one
  // line: 300 + 285 and 270 + 315 are both 585.
  int height;
};

// The parent of the controls that stand in the window itself.
constexpr ControlName kWindow{};

// Every shown control, in design order.
constexpr Row kShownRows[] = {
    // "Game Mode".
    {ctl::kModeFrame, K::Frame, kWindow, "Game Mode", 120, 120, 1695, 1455},
    {ctl::kMode[0], K::OptionButton, ctl::kModeFrame, kModeCaptions[0], 120, 360, 1455, 255},
    {ctl::kMode[1], K::OptionButton, ctl::kModeFrame, kModeCaptions[1], 120, 720, 1455, 255},
    {ctl::kMode[2], K::OptionButton, ctl::kModeFrame, kModeCaptions[2], 120, 1080, 1455, 255},
    // "Machine Tampering".
    {ctl::kTamperFrame, K::Frame, kWindow, "Machine Tampering", 120, 1680, 1695, 2895},
    {ctl::kWildMultiplierLabel, K::Label, ctl::kTamperFrame, "Wild Multiplier", 120, 300, 1455,
     255},
    {ctl::kWildReadout, K::Label, ctl::kTamperFrame, "1", 480, 600, 375, 255},
    {ctl::kWildTimesLabel, K::Label, ctl::kTamperFrame, "x", 855, 600, 255, 255},
    {ctl::kWildSlider, K::Slider, ctl::kTamperFrame, "", 120, 900, 1455, 255},
    {ctl::kDevilMultiplierLabel, K::Label, ctl::kTamperFrame, "Devil Multiplier", 120, 1320, 1455,
     255},
    {ctl::kDevilReadout, K::Label, ctl::kTamperFrame, "1", 480, 1620, 375, 255},
    {ctl::kDevilTimesLabel, K::Label, ctl::kTamperFrame, "x", 855, 1620, 255, 255},
    {ctl::kDevilSlider, K::Slider, ctl::kTamperFrame, "", 120, 1920, 1455, 255},
    {ctl::kAnnounceTampering, K::Button, ctl::kTamperFrame, "Announce", 120, 2400, 1455, 375},
    // The button that folds the side panels away.
    {ctl::kFoldButton, K::Button, kWindow, "<", 1800, 840, 255, 1215},
    // "Speech / ESP Delay".
    {ctl::kDelayFrame, K::Frame, kWindow, "Speech / ESP Delay", 1920, 120, 4215, 615},
    {ctl::kDelayReadout, K::Label, ctl::kDelayFrame, "0.2", 120, 270, 375, 255},
    {ctl::kDelaySecondLabel, K::Label, ctl::kDelayFrame, "Second", 540, 270, 615, 255},
    {ctl::kDelaySlider, K::Slider, ctl::kDelayFrame, "", 1200, 240, 2895, 255},
    // The roster and its scores.
    {ctl::kRoster, K::List, kWindow, "", 2040, 840, 2535, 1230},
    {ctl::kScores, K::List, kWindow, "", 4560, 840, 1575, 1230},
    // "Main Hosting Section": the round buttons, two a row.
    {ctl::kRoundFrame, K::Frame, kWindow, "Main Hosting Section", 1920, 2160, 4215, 2415},
    {ctl::kStartCallRegs, K::Button, ctl::kRoundFrame, "START/Call Regs", 120, 300, 1935, 315},
    {ctl::kGetRegs, K::Button, ctl::kRoundFrame, "Get Regs", 2160, 300, 1935, 315},
    {ctl::kSendFirstSpins, K::Button, ctl::kRoundFrame, "Send 1st Spins", 120, 660, 1935, 315},
    {ctl::kGetHolds, K::Button, ctl::kRoundFrame, "Get Holds", 2160, 660, 1935, 315},
    {ctl::kFixAnchors, K::Button, ctl::kRoundFrame, "Fix Anchors", 120, 1020, 1935, 315},
    {ctl::kSendSecondSpins, K::Button, ctl::kRoundFrame, "Send 2nd Spins", 2160, 1020, 1935, 315},
    {ctl::kListTriples, K::Button, ctl::kRoundFrame, "List Triples / Devils", 120, 1380, 1935, 315},
    {ctl::kNextRound, K::Button, ctl::kRoundFrame, "Next Round", 2160, 1380, 1935, 315},
    {ctl::kMoreLabel, K::Label, ctl::kRoundFrame, " - More - ", 120, 1740, 3975, 255},
    {ctl::kResendAll, K::Button, ctl::kRoundFrame, "Resend All Spins", 120, 2010, 1935, 315},
    {ctl::kResendOne, K::Button, ctl::kRoundFrame, "Resend Plyr's Spin", 2160, 2010, 1935, 315},
    // The right-hand column, spaced so that the shown "Deleted/Blocked" panel covers the rows
    // from "Draw DP" down whole and no other: "Delete A Player" ends where the panel begins.
    {ctl::kRightColumn, K::Frame, kWindow, "", 6120, 0, 2175, 4695},
    {ctl::kStayOnTop, K::CheckBox, ctl::kRightColumn, "Stay On Top", 120, 120, 1935, 315},
    {ctl::kRelink, K::Button, ctl::kRightColumn, "Re-link Hoster & MW", 120, 465, 1935, 315},
    {ctl::kAttemptRecovery, K::Button, ctl::kRightColumn, "Attempt Recovery", 120, 810, 1935, 315},
    {ctl::kUseRecoveryFile, K::CheckBox, ctl::kRightColumn, "Use Recovery File", 120, 1155, 1935,
     315},
    {ctl::kListPlayers, K::Button, ctl::kRightColumn, "List Players", 120, 1500, 1935, 315},
    {ctl::kDeletePlayer, K::Button, ctl::kRightColumn, "Delete A Player", 120, 1845, 1935, 315},
    {ctl::kDrawDoorPrize, K::Button, ctl::kRightColumn, "Draw DP", 120, 2190, 1935, 315},
    {ctl::kListDoorPrizeWinners, K::Button, ctl::kRightColumn, "List DP Winners", 120, 2535, 1935,
     315},
    {ctl::kListScores, K::Button, ctl::kRightColumn, "List Scores", 120, 2880, 1935, 315},
    {ctl::kListTopThree, K::Button, ctl::kRightColumn, "List Top 3 Scores", 120, 3225, 1935, 315},
    {ctl::kClearDel, K::Button, ctl::kRightColumn, "Clear Del", 120, 3570, 1935, 315},
    {ctl::kShowHidePayouts, K::Button, ctl::kRightColumn, "Show/Hide Payouts", 120, 3915, 1935,
     315},
    // "Deleted/Blocked", hidden until "Clear Del" shows it.
    {ctl::kBlockedPanel, K::Frame, kWindow, "Deleted/Blocked", 6240, 2160, 1935, 2415},
    {ctl::kBlockedList, K::List, ctl::kBlockedPanel, "", 120, 300, 1695, 1215},
    {ctl::kUnblockSelected, K::Button, ctl::kBlockedPanel, "Unblock Selected", 120, 1560, 1695,
     255},
    {ctl::kUnblockAll, K::Button, ctl::kBlockedPanel, "Unblock All", 120, 1830, 1695, 255},
    {ctl::kHideMenu, K::Button, ctl::kBlockedPanel, "Hide Menu", 120, 2100, 1695, 255},
    // "Payout Settings": three blocks of rows, each a label and its field side by side.
    {ctl::kPayoutFrame, K::Frame, kWindow, "Payout Settings", 120, 4680, 8055, 3135},
    {ctl::kPayLbl[0], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[0], 120, 300, 1215, 285},
    {ctl::kPayAmmt[0], K::TextField, ctl::kPayoutFrame, "", 1380, 270, 1215, 315},
    {ctl::kPayLbl[1], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[1], 120, 630, 1215, 285},
    {ctl::kPayAmmt[1], K::TextField, ctl::kPayoutFrame, "", 1380, 600, 1215, 315},
    {ctl::kPayLbl[2], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[2], 120, 960, 1215, 285},
    {ctl::kPayAmmt[2], K::TextField, ctl::kPayoutFrame, "", 1380, 930, 1215, 315},
    {ctl::kPayLbl[3], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[3], 120, 1290, 1215, 285},
    {ctl::kPayAmmt[3], K::TextField, ctl::kPayoutFrame, "", 1380, 1260, 1215, 315},
    {ctl::kPayLbl[4], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[4], 120, 1620, 1215, 285},
    {ctl::kPayAmmt[4], K::TextField, ctl::kPayoutFrame, "", 1380, 1590, 1215, 315},
    {ctl::kPayLbl[5], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[5], 120, 1950, 1215, 285},
    {ctl::kPayAmmt[5], K::TextField, ctl::kPayoutFrame, "", 1380, 1920, 1215, 315},
    {ctl::kPayLbl[6], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[6], 120, 2280, 1215, 285},
    {ctl::kPayAmmt[6], K::TextField, ctl::kPayoutFrame, "", 1380, 2250, 1215, 315},
    {ctl::kPayLbl[7], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[7], 120, 2610, 1215, 285},
    {ctl::kPayAmmt[7], K::TextField, ctl::kPayoutFrame, "", 1380, 2580, 1215, 315},
    {ctl::kPayLbl[8], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[8], 2760, 300, 1215, 285},
    {ctl::kPayAmmt[8], K::TextField, ctl::kPayoutFrame, "", 4020, 270, 1215, 315},
    {ctl::kPayLbl[9], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[9], 2760, 630, 1215, 285},
    {ctl::kPayAmmt[9], K::TextField, ctl::kPayoutFrame, "", 4020, 600, 1215, 315},
    {ctl::kPayLbl[10], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[10], 2760, 960, 1215, 285},
    {ctl::kPayAmmt[10], K::TextField, ctl::kPayoutFrame, "", 4020, 930, 1215, 315},
    {ctl::kPayLbl[11], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[11], 2760, 1290, 1215,
     285},
    {ctl::kPayAmmt[11], K::TextField, ctl::kPayoutFrame, "", 4020, 1260, 1215, 315},
    {ctl::kPayLbl[12], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[12], 2760, 1620, 1215,
     285},
    {ctl::kPayAmmt[12], K::TextField, ctl::kPayoutFrame, "", 4020, 1590, 1215, 315},
    {ctl::kPayLbl[13], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[13], 2760, 1950, 1215,
     285},
    {ctl::kPayAmmt[13], K::TextField, ctl::kPayoutFrame, "", 4020, 1920, 1215, 315},
    {ctl::kPayLbl[14], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[14], 2760, 2280, 1215,
     285},
    {ctl::kPayAmmt[14], K::TextField, ctl::kPayoutFrame, "", 4020, 2250, 1215, 315},
    {ctl::kPayLbl[15], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[15], 2760, 2610, 1215,
     285},
    {ctl::kPayAmmt[19], K::TextField, ctl::kPayoutFrame, "", 4020, 2580, 1215, 315},
    {ctl::kPayLbl[16], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[16], 5400, 300, 1215, 285},
    {ctl::kPayAmmt[15], K::TextField, ctl::kPayoutFrame, "", 6660, 270, 1215, 315},
    {ctl::kPayLbl[17], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[17], 5400, 630, 1215, 285},
    {ctl::kPayAmmt[16], K::TextField, ctl::kPayoutFrame, "", 6660, 600, 1215, 315},
    {ctl::kPayLbl[18], K::Label, ctl::kPayoutFrame, kPayoutLabelCaptions[18], 5400, 960, 1215, 285},
    {ctl::kPayAmmt[17], K::TextField, ctl::kPayoutFrame, "", 6660, 930, 1215, 315},
    // The Start Point and the round fields, below the third block.
    {ctl::kStartPointLabel, K::Label, ctl::kPayoutFrame, "Start Point", 5400, 1290, 1215, 285},
    {ctl::kPayAmmt[18], K::TextField, ctl::kPayoutFrame, "", 6660, 1260, 1215, 315},
    {ctl::kRoundLabel, K::Label, ctl::kPayoutFrame, "Round:", 5400, 1620, 615, 285},
    {ctl::kRoundBox[0], K::TextField, ctl::kPayoutFrame, "", 6015, 1590, 615, 315},
    {ctl::kTotalLabel, K::Label, ctl::kPayoutFrame, "Total:", 6690, 1620, 615, 285},
    {ctl::kRoundBox[1], K::TextField, ctl::kPayoutFrame, "", 7305, 1590, 615, 315},
    {ctl::kSendPayouts, K::Button, ctl::kPayoutFrame, "Send Payouts Now", 5400, 2010, 2520, 375},
    {ctl::kSavePayouts, K::Button, ctl::kPayoutFrame, "[ Save ]", 5400, 2520, 1200, 375},
    {ctl::kLoadPayouts, K::Button, ctl::kPayoutFrame, "[ Load ]", 6720, 2520, 1200, 375},
};

// The window's hidden state: controls that are never shown and have no place.
struct HiddenRow {
  ControlName name;
  // The kind still matters without a place on the window: these rows hold lists, text fields and
  // check boxes that serve as storage.
  ControlKind kind;
  ControlName parent;
  std::string_view caption;
};
// These rows follow the shown ones in the vector, so a search by caption reaches them last.
constexpr HiddenRow kHiddenRows[] = {
    {ctl::kSpinPhaseFrame, K::Frame, kWindow, "Spin #"},
    {ctl::kFirstSpin, K::OptionButton, ctl::kSpinPhaseFrame, "1st"},
    {ctl::kSecondSpin, K::OptionButton, ctl::kSpinPhaseFrame, "2nd"},
    {ctl::kSpin, K::Button, kWindow, "Spin"},
    {ctl::kIsResend, K::CheckBox, kWindow, "Resend"},
    {ctl::kCalculateScores, K::CheckBox, kWindow, "Scoring"},
    {ctl::kChatText, K::TextField, kWindow, ""},
    {ctl::kHostName, K::TextField, kWindow, ""},
    {ctl::kSlot[0], K::TextField, kWindow, ""},
    {ctl::kSlot[1], K::TextField, kWindow, ""},
    {ctl::kSlot[2], K::TextField, kWindow, ""},
    {ctl::kReel1L, K::List, kWindow, ""},
    {ctl::kReel2L, K::List, kWindow, ""},
    {ctl::kReel3L, K::List, kWindow, ""},
    {ctl::kHold1List, K::List, kWindow, ""},
    {ctl::kHold2List, K::List, kWindow, ""},
    {ctl::kHold3List, K::List, kWindow, ""},
    {ctl::kCandidates, K::List, kWindow, ""},
    {ctl::kAlphabetical, K::List, kWindow, ""},
    {ctl::kDrawPool, K::List, kWindow, ""},
    {ctl::kWinners, K::List, kWindow, ""},
    {ctl::kRoundTriples, K::List, kWindow, ""},
    {ctl::kRoundDevils, K::List, kWindow, ""},
    {ctl::kTranscript, K::List, kWindow, ""},
};

}  // namespace

// The two changes at the end must follow both loops, because operator[] stops the program on a
// name not yet added. Only the "Deleted/Blocked" frame is hidden, not its contents: they keep
// their own visible flag, so setting the frame's flag brings the whole panel up.
Controls::Controls() {
  for (const Row& row : kShownRows) {
    // The values follow the order of Control's members; the two flags are enabled, then visible.
    Add(Control{std::string(row.name.text), row.kind, std::string(row.parent.text),
                std::string(row.caption), true, true, row.left, row.top, row.width, row.height});
  }
  for (const HiddenRow& row : kHiddenRows) {
    // Hidden controls start enabled but not visible, with zeros for place and size. IsEnabled can
    // thus be true for a control that IsVisible refuses.
    Add(Control{std::string(row.name.text), row.kind, std::string(row.parent.text),
                std::string(row.caption), true, false, 0, 0, 0, 0});
  }
  (*this)[ctl::kBlockedPanel].visible = false;
  (*this)[ctl::kPayAmmt[kDevilRowField]].enabled = false;
}

// Takes the control by value so that it can be moved into the vector. Only the constructor calls
// it, so the set of controls is fixed from then on.
void Controls::Add(Control control) {
  // The size before the push is the position that the control is about to take: 0 for the first, 1
  // for the second. On a duplicate, emplace inserts nothing and reports false. The map keeps its
  // own copy of the name, which has to be made before the control is moved away below.
  if (!byName_.emplace(control.name, controls_.size()).second) {
    Fail("a second control named", control.name);
  }
  // Growth may move the controls in memory, which is why the map holds positions and not pointers.
  controls_.push_back(std::move(control));
}

// Names match byte for byte, so "start" does not find "START". The empty name belongs to no
// control and fails like an unknown one.
std::size_t Controls::IndexOf(std::string_view name) const {
  const auto found = byName_.find(name);
  if (found == byName_.end()) Fail("no control named", name);
  return found->second;
}

// The caller may change the control through this reference, but not its name: the map would keep
// the old one, and the contents of a frame would still name it as their parent.
Control& Controls::operator[](ControlName name) { return controls_[IndexOf(name.text)]; }

const Control& Controls::operator[](ControlName name) const {
  return controls_[IndexOf(name.text)];
}

// Call it only for a control whose parent is not empty; the window has no entry of its own, so an
// empty parent would end the program.
const Control& Controls::Parent(const Control& control) const {
  return controls_[IndexOf(control.parent)];
}

// Hidden controls are found too, so a result may be one that the user cannot see; IsVisible tells
// them apart. The pointer leads into the vector and is not the caller's to free.
const Control* Controls::Find(std::string_view nameOrCaption) const {
  if (const auto found = byName_.find(nameOrCaption); found != byName_.end()) {
    return &controls_[found->second];
  }
  // Sliders and lists have empty captions, so without this line an empty text would match the
  // first of them.
  if (nameOrCaption.empty()) return nullptr;
  // Captions are compared as they stand now, and the first match in design order wins: "x" gives
  // the label of the wild multiplier, not the devil one that shares it.
  for (const Control& control : controls_) {
    if (control.caption == nameOrCaption) return &control;
  }
  return nullptr;
}

// A child of the "Deleted/Blocked" panel has its own flag set, yet the answer is false while the
// panel is hidden, because the climb reaches the frame's cleared flag.
bool Controls::IsVisible(const Control& control) const {
  // The loop ends only at a cleared flag or an empty parent, so parents must not form a ring. In
  // the tables each frame stands in the window itself, which makes two steps the longest climb.
  for (const Control* c = &control;; c = &Parent(*c)) {
    if (!c->visible) return false;
    // Tested before the step to the parent, which would fail on an empty name.
    if (c->parent.empty()) return true;
  }
}

// The same climb over the enabled flags: disabling a frame disables what it contains without
// touching the flags inside, so they hold again once the frame is enabled.
bool Controls::IsEnabled(const Control& control) const {
  for (const Control* c = &control;; c = &Parent(*c)) {
    if (!c->enabled) return false;
    if (c->parent.empty()) return true;
  }
}

}  // namespace core
