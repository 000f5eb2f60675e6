/*
 * Builds the window's controls as a flat table and answers questions about them by name. The
 * constructor fills a vector in design order, and a map from name to index grows beside it, so the
 * two must stay in step. Nesting exists only as the parent's name in each control, and the
 * visibility and enabled tests follow those names outward until one is empty. A name from the code
 * that is not in the table ends the program, while a search text that matches nothing gives null.
 */
#include "core/controls.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/payout_table.h"

namespace core {
namespace {

using K = ControlKind;

// The code named a control that the window does not have: a fault of the program itself, so it
// stops in every build rather than run on with the wrong control.
[[noreturn]] void Fail(std::string_view what, std::string_view name) {
  std::fprintf(stderr, "spinvane: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

// Payout panel rows: label and field side by side, one row each.
constexpr int kPayRowTop = 300;
constexpr int kPayRowStep = 330;
constexpr int kPayLabelWidth = 1215;
constexpr int kPayFieldOffset = 1260;

}  // namespace

Controls::Controls() {
  auto add = [this](ControlName name, K kind, ControlName parent, std::string caption, int left,
                    int top, int width, int height) {
    Add(Control{std::string(name.text), kind, std::string(parent.text), std::move(caption), true,
                true, left, top, width, height});
  };
  // Hidden controls stay enabled and have no geometry, yet the code and the operator can still
  // find them by name.
  auto hidden = [this](ControlName name, K kind, ControlName parent, std::string caption) {
    Add(Control{std::string(name.text), kind, std::string(parent.text), std::move(caption), true,
                false, 0, 0, 0, 0});
  };
  // Its empty text becomes the empty parent at which IsVisible and IsEnabled stop climbing.
  constexpr ControlName kWindow{};  // the parent of the controls that stand in the window itself

  add(ctl::kModeFrame, K::Frame, kWindow, "Game Mode", 120, 120, 1695, 1455);
  const char* const modeCaptions[] = {"No Specials", "Wild Reel", "Wild + Devils"};
  for (std::size_t mode = 0; mode < ctl::kMode.size(); ++mode) {
    add(ctl::kMode[mode], K::OptionButton, ctl::kModeFrame, modeCaptions[mode], 120,
        360 + static_cast<int>(mode) * 360, 1455, 255);
  }

  add(ctl::kTamperFrame, K::Frame, kWindow, "Machine Tampering", 120, 1680, 1695, 2895);
  add(ctl::kWildMultiplierLabel, K::Label, ctl::kTamperFrame, "Wild Multiplier", 120, 300, 1455,
      255);
  add(ctl::kWildReadout, K::Label, ctl::kTamperFrame, "1", 480, 600, 375, 255);
  add(ctl::kWildTimesLabel, K::Label, ctl::kTamperFrame, "x", 855, 600, 255, 255);
  add(ctl::kWildSlider, K::Slider, ctl::kTamperFrame, "", 120, 900, 1455, 255);
  add(ctl::kDevilMultiplierLabel, K::Label, ctl::kTamperFrame, "Devil Multiplier", 120, 1320, 1455,
      255);
  add(ctl::kDevilReadout, K::Label, ctl::kTamperFrame, "1", 480, 1620, 375, 255);
  add(ctl::kDevilTimesLabel, K::Label, ctl::kTamperFrame, "x", 855, 1620, 255, 255);
  add(ctl::kDevilSlider, K::Slider, ctl::kTamperFrame, "", 120, 1920, 1455, 255);
  add(ctl::kAnnounceTampering, K::Button, ctl::kTamperFrame, "Announce", 120, 2400, 1455, 375);

  add(ctl::kFoldButton, K::Button, kWindow, "<", 1800, 840, 255, 1215);

  add(ctl::kDelayFrame, K::Frame, kWindow, "Speech / ESP Delay", 1920, 120, 4215, 615);
  add(ctl::kDelayReadout, K::Label, ctl::kDelayFrame, "0.2", 120, 270, 375, 255);
  add(ctl::kDelaySecondLabel, K::Label, ctl::kDelayFrame, "Second", 540, 270, 615, 255);
  add(ctl::kDelaySlider, K::Slider, ctl::kDelayFrame, "", 1200, 240, 2895, 255);

  add(ctl::kRoster, K::List, kWindow, "", 2040, 840, 2535, 1230);
  add(ctl::kScores, K::List, kWindow, "", 4560, 840, 1575, 1230);

  add(ctl::kRoundFrame, K::Frame, kWindow, "Main Hosting Section", 1920, 2160, 4215, 2415);
  // Each pair's place in the array is its place in the grid: row 3, column 1 stands at left 120 +
  // 2040 = 2160 and top 300 + 3 * 360 = 1380.
  const std::pair<ControlName, const char*> roundButtons[4][2] = {
      {{ctl::kStartCallRegs, "START/Call Regs"}, {ctl::kGetRegs, "Get Regs"}},
      {{ctl::kSendFirstSpins, "Send 1st Spins"}, {ctl::kGetHolds, "Get Holds"}},
      {{ctl::kFixAnchors, "Fix Anchors"}, {ctl::kSendSecondSpins, "Send 2nd Spins"}},
      {{ctl::kListTriples, "List Triples / Devils"}, {ctl::kNextRound, "Next Round"}},
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 2; ++column) {
      const auto& [name, caption] = roundButtons[row][column];
      add(name, K::Button, ctl::kRoundFrame, caption, 120 + column * 2040, 300 + row * 360, 1935,
          315);
    }
  }
  add(ctl::kMoreLabel, K::Label, ctl::kRoundFrame, " - More - ", 120, 1740, 3975, 255);
  add(ctl::kResendAll, K::Button, ctl::kRoundFrame, "Resend All Spins", 120, 2010, 1935, 315);
  add(ctl::kResendOne, K::Button, ctl::kRoundFrame, "Resend Plyr's Spin", 2160, 2010, 1935, 315);

  add(ctl::kRightColumn, K::Frame, kWindow, "", 6120, 0, 2175, 4695);
  const std::pair<ControlName, const char*> rightColumn[] = {
      {ctl::kStayOnTop, "Stay On Top"},
      {ctl::kRelink, "Re-link Hoster & MW"},
      {ctl::kAttemptRecovery, "Attempt Recovery"},
      {ctl::kUseRecoveryFile, "Use Recovery File"},
      {ctl::kListPlayers, "List Players"},
      {ctl::kDeletePlayer, "Delete A Player"},
      {ctl::kDrawDoorPrize, "Draw DP"},
      {ctl::kListDoorPrizeWinners, "List DP Winners"},
      {ctl::kListScores, "List Scores"},
      {ctl::kListTopThree, "List Top 3 Scores"},
      {ctl::kClearDel, "Clear Del"},
      {ctl::kShowHidePayouts, "Show/Hide Payouts"},
  };
  // Spaced so that the shown "Deleted/Blocked" panel covers the rows from "Draw DP" down whole and
  // no other: "Delete A Player" ends where the panel begins.
  constexpr int kRightRowStep = 345;
  // The sixth row starts at 120 + 5 * 345 = 1845 and ends at 2160, the top of the blocked panel;
  // the seventh starts at 2190.
  int top = 120;
  for (const auto& [name, caption] : rightColumn) {
    const bool isCheckBox =
        name.text == ctl::kStayOnTop.text || name.text == ctl::kUseRecoveryFile.text;
    add(name, isCheckBox ? K::CheckBox : K::Button, ctl::kRightColumn, caption, 120, top, 1935,
        315);
    top += kRightRowStep;
  }

  // The panel's parent is the window, not the right column, so its left is 6120 + 120 = 6240 to
  // line up with the column's buttons. While it is hidden, IsVisible is false for the controls
  // inside it too, though their own flags stay true.
  add(ctl::kBlockedPanel, K::Frame, kWindow, "Deleted/Blocked", 6240, 2160, 1935, 2415);
  (*this)[ctl::kBlockedPanel].visible = false;
  add(ctl::kBlockedList, K::List, ctl::kBlockedPanel, "", 120, 300, 1695, 1215);
  add(ctl::kUnblockSelected, K::Button, ctl::kBlockedPanel, "Unblock Selected", 120, 1560, 1695,
      255);
  add(ctl::kUnblockAll, K::Button, ctl::kBlockedPanel, "Unblock All", 120, 1830, 1695, 255);
  add(ctl::kHideMenu, K::Button, ctl::kBlockedPanel, "Hide Menu", 120, 2100, 1695, 255);

  add(ctl::kPayoutFrame, K::Frame, kWindow, "Payout Settings", 120, 4680, 8055, 3135);
  // Three blocks of rows: label and field side by side, one row each.
  struct PayRow {
    std::size_t label;
    std::size_t field;
  };
  // Rows are sorted into blocks first, because a row's top follows from its position within its
  // block and not from its payout index.
  std::vector<std::vector<PayRow>> blocks(3);
  for (std::size_t row = 0; row < kTripleRows; ++row) {
    blocks[row < 8 ? 0 : 1].push_back({row, row});
  }
  blocks[1].push_back({PayoutLabelOf(kDevilRowField), kDevilRowField});
  for (const std::size_t field : {kDoublesField, kSinglesField, kCostField}) {
    blocks[2].push_back({PayoutLabelOf(field), field});
  }
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    // The blocks start at 120, 2760 and 5400; the start point, round and button rows below begin
    // at the last of these too.
    const int left = 120 + static_cast<int>(block) * 2640;
    for (std::size_t row = 0; row < blocks[block].size(); ++row) {
      const PayRow& pay = blocks[block][row];
      const int rowTop = kPayRowTop + static_cast<int>(row) * kPayRowStep;
      add(ctl::kPayLbl[pay.label], K::Label, ctl::kPayoutFrame,
          std::string(kPayoutLabelCaptions[pay.label]), left, rowTop, kPayLabelWidth, 285);
      // The field is 30 taller than its label and starts 30 higher, so both end on the same line.
      add(ctl::kPayAmmt[pay.field], K::TextField, ctl::kPayoutFrame, "", left + kPayFieldOffset,
          rowTop - 30, kPayLabelWidth, 315);
    }
  }
  // The third block has three rows, so this is its fourth, at 300 + 3 * 330 = 1290. Adding a field
  // to that block would put its row on top of this one.
  const int startRowTop = kPayRowTop + 3 * kPayRowStep;
  add(ctl::kStartPointLabel, K::Label, ctl::kPayoutFrame, "Start Point", 5400, startRowTop,
      kPayLabelWidth, 285);
  add(ctl::kPayAmmt[kStartPointField], K::TextField, ctl::kPayoutFrame, "", 5400 + kPayFieldOffset,
      startRowTop - 30, kPayLabelWidth, 315);
  (*this)[ctl::kPayAmmt[kDevilRowField]].enabled = false;
  add(ctl::kRoundLabel, K::Label, ctl::kPayoutFrame, "Round:", 5400, 1620, 615, 285);
  add(ctl::kRoundBox[0], K::TextField, ctl::kPayoutFrame, "", 6015, 1590, 615, 315);
  add(ctl::kTotalLabel, K::Label, ctl::kPayoutFrame, "Total:", 6690, 1620, 615, 285);
  add(ctl::kRoundBox[1], K::TextField, ctl::kPayoutFrame, "", 7305, 1590, 615, 315);
  add(ctl::kSendPayouts, K::Button, ctl::kPayoutFrame, "Send Payouts Now", 5400, 2010, 2520, 375);
  add(ctl::kSavePayouts, K::Button, ctl::kPayoutFrame, "[ Save ]", 5400, 2520, 1200, 375);
  add(ctl::kLoadPayouts, K::Button, ctl::kPayoutFrame, "[ Load ]", 6720, 2520, 1200, 375);

  // Hidden state of the window: never shown.
  hidden(ctl::kSpinPhaseFrame, K::Frame, kWindow, "Spin #");
  hidden(ctl::kFirstSpin, K::OptionButton, ctl::kSpinPhaseFrame, "1st");
  hidden(ctl::kSecondSpin, K::OptionButton, ctl::kSpinPhaseFrame, "2nd");
  hidden(ctl::kSpin, K::Button, kWindow, "Spin");
  hidden(ctl::kIsResend, K::CheckBox, kWindow, "Resend");
  hidden(ctl::kCalculateScores, K::CheckBox, kWindow, "Scoring");
  hidden(ctl::kChatText, K::TextField, kWindow, "");
  hidden(ctl::kHostName, K::TextField, kWindow, "");
  for (const ControlName slot : ctl::kSlot) hidden(slot, K::TextField, kWindow, "");
  for (const ControlName list :
       {ctl::kReel1L, ctl::kReel2L, ctl::kReel3L, ctl::kHold1List, ctl::kHold2List, ctl::kHold3List,
        ctl::kCandidates, ctl::kAlphabetical, ctl::kDrawPool, ctl::kWinners, ctl::kRoundTriples,
        ctl::kRoundDevils, ctl::kTranscript}) {
    hidden(list, K::List, kWindow, "");
  }
}

// The index stored is the size before the push, which is the place the control is about to take,
// so the map entry has to be made first. That also copies the name before the control is moved
// away. A name already present ends the program.
void Controls::Add(Control control) {
  if (!byName_.emplace(control.name, controls_.size()).second) {
    Fail("a second control named", control.name);
  }
  controls_.push_back(std::move(control));
}

std::size_t Controls::IndexOf(std::string_view name) const {
  const auto found = byName_.find(std::string(name));
  if (found == byName_.end()) Fail("no control named", name);
  return found->second;
}

Control& Controls::operator[](ControlName name) { return controls_[IndexOf(name.text)]; }

const Control& Controls::operator[](ControlName name) const {
  return controls_[IndexOf(name.text)];
}

// The control must have a parent: an empty parent is no name in the table and would end the
// program, so callers test for it first.
const Control& Controls::Parent(const Control& control) const {
  return controls_[IndexOf(control.parent)];
}

// A name wins over a caption, and among equal captions the first in design order wins: "x" gives
// Label8, not Label10. Captions are read as they are now, so a changed read-out is found by its
// new text.
const Control* Controls::Find(std::string_view nameOrCaption) const {
  if (const auto found = byName_.find(std::string(nameOrCaption)); found != byName_.end()) {
    return &controls_[found->second];
  }
  // Many controls have an empty caption, so without this test an empty text would match the first
  // of them, the wild slider.
  if (nameOrCaption.empty()) return nullptr;
  for (const Control& control : controls_) {
    if (control.caption == nameOrCaption) return &control;
  }
  return nullptr;
}

bool Controls::IsVisible(const Control& control) const {
  // The walk goes from the control outward: clrOne has its own flag true, but its parent DelFrame
  // starts with false, so the answer is false. Reaching a control without a parent means that
  // nothing hid it on the way.
  for (const Control* c = &control;; c = &Parent(*c)) {
    if (!c->visible) return false;
    if (c->parent.empty()) return true;
  }
}

bool Controls::IsEnabled(const Control& control) const {
  // The same walk on the other flag; a hidden control can be enabled, so a caller that needs both
  // must ask both.
  for (const Control* c = &control;; c = &Parent(*c)) {
    if (!c->enabled) return false;
    if (c->parent.empty()) return true;
  }
}

}  // namespace core
