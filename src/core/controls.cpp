#include "core/controls.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using K = ControlKind;

std::string Indexed(std::string_view name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

// Payout panel rows: label and field side by side, one row each.
constexpr int kPayRowTop = 300;
constexpr int kPayRowStep = 330;
constexpr int kPayLabelWidth = 1215;
constexpr int kPayFieldOffset = 1260;

}  // namespace

Controls::Controls() {
  auto add = [this](std::string name, K kind, std::string parent, std::string caption, int left,
                    int top, int width, int height) {
    Add(Control{std::move(name), kind, std::move(parent), std::move(caption), true, true, left, top,
                width, height});
  };
  auto hidden = [this](std::string name, K kind, std::string parent, std::string caption) {
    Add(Control{std::move(name), kind, std::move(parent), std::move(caption), true, false, 0, 0, 0,
                0});
  };

  add("modefrm", K::Frame, "", "Game Mode", 120, 120, 1695, 1455);
  add("mode(0)", K::OptionButton, "modefrm", "No Specials", 120, 360, 1455, 255);
  add("mode(1)", K::OptionButton, "modefrm", "Wild Reel", 120, 720, 1455, 255);
  add("mode(2)", K::OptionButton, "modefrm", "Wild + Devils", 120, 1080, 1455, 255);

  add("tamperFrm", K::Frame, "", "Machine Tampering", 120, 1680, 1695, 2895);
  add("Label5", K::Label, "tamperFrm", "Wild Multiplier", 120, 300, 1455, 255);
  add("WildLbl", K::Label, "tamperFrm", "1", 480, 600, 375, 255);
  add("Label8", K::Label, "tamperFrm", "x", 855, 600, 255, 255);
  add("HScroll3", K::Slider, "tamperFrm", "", 120, 900, 1455, 255);
  add("Label9", K::Label, "tamperFrm", "Devil Multiplier", 120, 1320, 1455, 255);
  add("DevilLbl", K::Label, "tamperFrm", "1", 480, 1620, 375, 255);
  add("Label10", K::Label, "tamperFrm", "x", 855, 1620, 255, 255);
  add("HScroll2", K::Slider, "tamperFrm", "", 120, 1920, 1455, 255);
  add("SayTampers", K::Button, "tamperFrm", "Announce", 120, 2400, 1455, 375);

  add("Command12", K::Button, "", "<", 1800, 840, 255, 1215);

  add("Frame1", K::Frame, "", "Speech / ESP Delay", 1920, 120, 4215, 615);
  add("Label6", K::Label, "Frame1", "0.2", 120, 270, 375, 255);
  add("Label7", K::Label, "Frame1", "Second", 540, 270, 615, 255);
  add("HScroll1", K::Slider, "Frame1", "", 1200, 240, 2895, 255);

  add("plyrlist", K::List, "", "", 2040, 840, 2535, 1230);
  add("scorelist", K::List, "", "", 4560, 840, 1575, 1230);

  add("Frame2", K::Frame, "", "Main Hosting Section", 1920, 2160, 4215, 2415);
  const std::pair<const char*, const char*> roundButtons[4][2] = {
      {{"START", "START/Call Regs"}, {"Command2", "Get Regs"}},
      {{"Command3", "Send 1st Spins"}, {"Command4", "Get Holds"}},
      {{"Command7", "Fix Anchors"}, {"Command8", "Send 2nd Spins"}},
      {{"Command5", "List Triples / Devils"}, {"Command6", "Next Round"}},
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 2; ++column) {
      const auto& [name, caption] = roundButtons[row][column];
      add(name, K::Button, "Frame2", caption, 120 + column * 2040, 300 + row * 360, 1935, 315);
    }
  }
  add("Label4", K::Label, "Frame2", " - More - ", 120, 1740, 3975, 255);
  add("ResendAll", K::Button, "Frame2", "Resend All Spins", 120, 2010, 1935, 315);
  add("ResendOne", K::Button, "Frame2", "Resend Plyr's Spin", 2160, 2010, 1935, 315);

  add("RightsideControls", K::Frame, "", "", 6120, 0, 2175, 4695);
  const std::pair<const char*, const char*> rightColumn[] = {
      {"StayOnTop", "Stay On Top"},
      {"FocusReset", "Re-link Hoster & MW"},
      {"RestoreSave", "Attempt Recovery"},
      {"RecCheck", "Use Recovery File"},
      {"Justlistplayers", "List Players"},
      {"Remove", "Delete A Player"},
      {"DPDraw", "Draw DP"},
      {"DPList", "List DP Winners"},
      {"listallscores", "List Scores"},
      {"Command10", "List Top 3 Scores"},
      {"Command9", "Clear Del"},
      {"Command11", "Show/Hide Payouts"},
  };
  int top = 120;
  for (const auto& [name, caption] : rightColumn) {
    const bool isCheckBox =
        std::string_view(name) == "StayOnTop" || std::string_view(name) == "RecCheck";
    add(name, isCheckBox ? K::CheckBox : K::Button, "RightsideControls", caption, 120, top, 1935,
        315);
    top += 360;
  }

  add("DelFrame", K::Frame, "", "Deleted/Blocked", 6240, 2160, 1935, 2415);
  (*this)["DelFrame"].visible = false;
  add("dellist", K::List, "DelFrame", "", 120, 300, 1695, 1215);
  add("clrOne", K::Button, "DelFrame", "Unblock Selected", 120, 1560, 1695, 255);
  add("clrdel", K::Button, "DelFrame", "Unblock All", 120, 1830, 1695, 255);
  add("Hiddel", K::Button, "DelFrame", "Hide Menu", 120, 2100, 1695, 255);

  add("PayoutsFrm", K::Frame, "", "Payout Settings", 120, 4680, 8055, 3135);
  const char* const symbolLabels[] = {"WILD",     "7",     "Bar",     "$",     "Gem",
                                      "Gold Bar", "Apple", "Bell",    "Star",  "Lemon",
                                      "Heart",    "Sun",   "Diamond", "Grape", "Cherry"};
  // Three blocks of rows: (label index, label caption, field index).
  struct PayRow {
    int label;
    std::string caption;
    int field;
  };
  std::vector<std::vector<PayRow>> blocks(3);
  for (int i = 0; i <= 14; ++i) blocks[i < 8 ? 0 : 1].push_back({i, symbolLabels[i], i});
  blocks[1].push_back({15, "Devil", 19});
  blocks[2].push_back({16, "Doubles", 15});
  blocks[2].push_back({17, "Singles", 16});
  blocks[2].push_back({18, "Cost/Rnd", 17});
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    const int left = 120 + static_cast<int>(block) * 2640;
    for (std::size_t row = 0; row < blocks[block].size(); ++row) {
      const PayRow& pay = blocks[block][row];
      const int rowTop = kPayRowTop + static_cast<int>(row) * kPayRowStep;
      add(Indexed("PayLbl", pay.label), K::Label, "PayoutsFrm", pay.caption, left, rowTop,
          kPayLabelWidth, 285);
      add(Indexed("PayAmmt", pay.field), K::TextField, "PayoutsFrm", "", left + kPayFieldOffset,
          rowTop - 30, kPayLabelWidth, 315);
    }
  }
  const int startRowTop = kPayRowTop + 3 * kPayRowStep;
  add("Label1", K::Label, "PayoutsFrm", "Start Point", 5400, startRowTop, kPayLabelWidth, 285);
  add("PayAmmt(18)", K::TextField, "PayoutsFrm", "", 5400 + kPayFieldOffset, startRowTop - 30,
      kPayLabelWidth, 315);
  (*this)["PayAmmt(19)"].enabled = false;
  add("Label2", K::Label, "PayoutsFrm", "Round:", 5400, 1620, 615, 285);
  add("RoundBox(0)", K::TextField, "PayoutsFrm", "", 6015, 1590, 615, 315);
  add("Label3", K::Label, "PayoutsFrm", "Total:", 6690, 1620, 615, 285);
  add("RoundBox(1)", K::TextField, "PayoutsFrm", "", 7305, 1590, 615, 315);
  add("SayPayouts", K::Button, "PayoutsFrm", "Send Payouts Now", 5400, 2010, 2520, 375);
  add("SavePayouts", K::Button, "PayoutsFrm", "[ Save ]", 5400, 2520, 1200, 375);
  add("LoadPayouts", K::Button, "PayoutsFrm", "[ Load ]", 6720, 2520, 1200, 375);

  // Hidden state of the window: never shown.
  hidden("Frame3", K::Frame, "", "Spin #");
  hidden("firstspin", K::OptionButton, "Frame3", "1st");
  hidden("secondspin", K::OptionButton, "Frame3", "2nd");
  hidden("Command1", K::Button, "", "Spin");
  hidden("IsResend", K::CheckBox, "", "Resend");
  hidden("CalculateScores", K::CheckBox, "", "Scoring");
  hidden("worldsawaytext", K::TextField, "", "");
  hidden("hostieName", K::TextField, "", "");
  for (int i = 0; i < 3; ++i) hidden(Indexed("Slot", i), K::TextField, "", "");
  for (const char* list :
       {"Reel1L", "Reel2L", "Reel3L", "Hold1List", "Hold2List", "Hold3List", "avylist", "alphalist",
        "drawlist", "winnerlist", "thisroundtriples", "thisrounddevils", "WAList"}) {
    hidden(list, K::List, "", "");
  }
}

void Controls::Add(Control control) {
  byName_.emplace(control.name, controls_.size());
  controls_.push_back(std::move(control));
}

std::size_t Controls::IndexOf(std::string_view name) const {
  const auto found = byName_.find(std::string(name));
  assert(found != byName_.end());
  return found->second;
}

Control& Controls::operator[](std::string_view name) { return controls_[IndexOf(name)]; }

const Control& Controls::operator[](std::string_view name) const {
  return controls_[IndexOf(name)];
}

const Control* Controls::Find(std::string_view nameOrCaption) const {
  if (const auto found = byName_.find(std::string(nameOrCaption)); found != byName_.end()) {
    return &controls_[found->second];
  }
  if (nameOrCaption.empty()) return nullptr;
  for (const Control& control : controls_) {
    if (control.caption == nameOrCaption) return &control;
  }
  return nullptr;
}

bool Controls::IsVisible(const Control& control) const {
  for (const Control* c = &control;; c = &(*this)[c->parent]) {
    if (!c->visible) return false;
    if (c->parent.empty()) return true;
  }
}

bool Controls::IsEnabled(const Control& control) const {
  for (const Control* c = &control;; c = &(*this)[c->parent]) {
    if (!c->enabled) return false;
    if (c->parent.empty()) return true;
  }
}

}  // namespace core
