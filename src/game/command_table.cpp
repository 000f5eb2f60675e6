/*
 * Turns a control's name or caption into the action behind it and reports the result as a
 * ControlUse. Click and SetCheck begin alike: finished history writes are told, the control is
 * looked up, and CheckUsable may refuse it before its kind is considered. Buttons then go through
 * the command table, option buttons through their place among the modes, and check boxes pass from
 * Click into SetCheck. Commands run inside the call on the host passed in, so Done comes back
 * after the command has returned.
 */
#include "game/command_table.h"

#include <string>
#include <unordered_map>

#include "core/window_panels.h"
#include "game/round_sequence.h"
#include "game/scoring.h"
#include "game/spin_reels.h"
#include "game/tampering.h"
#include "link/link_session.h"
#include "players/door_prize.h"
#include "players/registration.h"
#include "players/standings.h"
#include "store/payout_settings.h"
#include "store/recovery.h"

namespace game {
namespace {

namespace ctl = core::ctl;

using Command = void (*)(core::HostConsole&);

// Button commands by control name.
const std::unordered_map<std::string_view, Command>& Commands() {
  // Built at the first call and kept from then on. The keys are views that copy no text, so the
  // control names must outlive the table.
  static const std::unordered_map<std::string_view, Command> commands{
      {ctl::kFoldButton.text, core::FoldSidePanels},
      {ctl::kShowHidePayouts.text, core::ShowHidePayouts},
      {ctl::kClearDel.text, core::ShowBlockedPanel},
      {ctl::kHideMenu.text, core::HideBlockedPanel},
      {ctl::kRelink.text, hostlink::Relink},
      {ctl::kStartCallRegs.text, StartCallRegs},
      {ctl::kGetRegs.text, GetRegs},
      {ctl::kSendFirstSpins.text, SendFirstSpins},
      {ctl::kGetHolds.text, GetHolds},
      {ctl::kFixAnchors.text, FixAnchors},
      {ctl::kSendSecondSpins.text, SendSecondSpins},
      {ctl::kListTriples.text, ListTriplesAndDevils},
      {ctl::kNextRound.text, NextRound},
      {ctl::kResendAll.text, ResendAllSpins},
      {ctl::kResendOne.text, ResendPlayersSpin},
      {ctl::kAnnounceTampering.text, AnnounceTampering},
      {ctl::kAttemptRecovery.text, store::AttemptRecovery},
      {ctl::kListPlayers.text, players::ListPlayers},
      {ctl::kDeletePlayer.text, players::DeleteAPlayer},
      {ctl::kDrawDoorPrize.text, players::DrawDoorPrize},
      {ctl::kListDoorPrizeWinners.text, players::ListDoorPrizeWinners},
      {ctl::kListScores.text, players::ListScores},
      {ctl::kListTopThree.text, players::ListTopThreeScores},
      {ctl::kUnblockSelected.text, players::UnblockSelected},
      {ctl::kUnblockAll.text, players::UnblockAll},
      {ctl::kSendPayouts.text, store::SayPayouts},
      {ctl::kSavePayouts.text, store::SavePayouts},
      {ctl::kLoadPayouts.text, store::LoadPayouts},
      {ctl::kSpin.text, SpinReels},
  };
  return commands;
}

// What a check box's click runs once the box has changed.
void AfterCheckBoxClick(core::HostConsole& host, std::string_view name) {
  if (name == ctl::kStayOnTop.text) core::ApplyStayOnTop(host);
}

// The mode that an option button stands for.
int ModeOf(std::string_view name) {
  // A button's place in kMode is its mode number, so reordering kMode changes what a click
  // selects: the text at index 2 gives mode 2.
  for (std::size_t mode = 0; mode < ctl::kMode.size(); ++mode) {
    if (ctl::kMode[mode].text == name) return static_cast<int>(mode);
  }
  return -1;
}

}  // namespace

ControlUse CheckUsable(const core::HostConsole& host, const core::Control* control) {
  // Null comes first because the later checks dereference the control. A control both hidden and
  // disabled is told as Hidden.
  if (control == nullptr) return ControlUse::UnknownControl;
  if (!host.controls.IsVisible(*control)) return ControlUse::Hidden;
  if (!host.controls.IsEnabled(*control)) return ControlUse::Disabled;
  return ControlUse::Done;
}

ControlUse Click(core::HostConsole& host, std::string_view nameOrCaption) {
  // Done before the lookup, so even a click that is then refused tells of finished writes. The
  // history port may be null.
  if (host.ports.history != nullptr) host.ports.history->TellFinishedWrites(host);
  const core::Control* control = host.controls.Find(nameOrCaption);
  if (const ControlUse use = CheckUsable(host, control); use != ControlUse::Done) return use;
  // The caller may have passed a caption, but the command table and ModeOf go by name, so the
  // found control's own name is used from here on.
  const std::string name = control->name;
  switch (control->kind) {
    case core::ControlKind::Button: {
      const auto found = Commands().find(name);
      if (found == Commands().end()) return ControlUse::NotClickable;
      // Cleared after the last refusal: a refused click leaves the last step as it was, and a
      // command does not start with the step of an earlier one.
      host.lastStep.reset();
      try {
        found->second(host);
      } catch (const core::CommandStopped&) {
        // Nothing is rolled back here, and any other exception passes on to the caller.
        return ControlUse::Stopped;
      }
      return ControlUse::Done;
    }
    case core::ControlKind::OptionButton: {
      const int mode = ModeOf(name);
      if (mode < 0) return ControlUse::NotClickable;
      core::SelectMode(host, mode);
      return ControlUse::Done;
    }
    case core::ControlKind::CheckBox:
      // Hands over the opposite of the present state: a box that is on is set to false. SetCheck
      // repeats the lookup and the checks.
      return SetCheck(host, name, !*host.Check(name));
    default:
      return ControlUse::NotClickable;
  }
}

ControlUse SetCheck(core::HostConsole& host, std::string_view nameOrCaption, bool on) {
  if (host.ports.history != nullptr) host.ports.history->TellFinishedWrites(host);
  const core::Control* control = host.controls.Find(nameOrCaption);
  if (const ControlUse use = CheckUsable(host, control); use != ControlUse::Done) return use;
  if (control->kind != core::ControlKind::CheckBox) return ControlUse::NotClickable;
  const std::string name = control->name;
  *host.Check(name) = on;
  // Must follow the assignment, since ApplyStayOnTop works on the box as already changed.
  AfterCheckBoxClick(host, name);
  return ControlUse::Done;
}

std::string_view Explain(ControlUse use) {
  switch (use) {
    case ControlUse::Done:
      return "done";
    case ControlUse::Stopped:
      return "stopped before its end";
    case ControlUse::UnknownControl:
      return "no control has that name or caption";
    case ControlUse::NotClickable:
      return "that control cannot be used this way";
    case ControlUse::Hidden:
      return "that control is not shown";
    case ControlUse::Disabled:
      return "that control is disabled";
  }
  // Reached by a value that has no case above, such as a new enumerator without its own text.
  return "refused";
}

}  // namespace game
