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

using Command = void (*)(core::HostConsole&);

// Button commands by control name.
const std::unordered_map<std::string_view, Command>& Commands() {
  static const std::unordered_map<std::string_view, Command> commands{
      {"Command12", core::FoldSidePanels},
      {"Command11", core::ShowHidePayouts},
      {"Command9", core::ShowBlockedPanel},
      {"Hiddel", core::HideBlockedPanel},
      {"FocusReset", hostlink::Relink},
      {"START", StartCallRegs},
      {"Command2", GetRegs},
      {"Command3", SendFirstSpins},
      {"Command4", GetHolds},
      {"Command7", FixAnchors},
      {"Command8", SendSecondSpins},
      {"Command5", ListTriplesAndDevils},
      {"Command6", NextRound},
      {"ResendAll", ResendAllSpins},
      {"ResendOne", ResendPlayersSpin},
      {"SayTampers", AnnounceTampering},
      {"RestoreSave", store::AttemptRecovery},
      {"Justlistplayers", players::ListPlayers},
      {"Remove", players::DeleteAPlayer},
      {"DPDraw", players::DrawDoorPrize},
      {"DPList", players::ListDoorPrizeWinners},
      {"listallscores", players::ListScores},
      {"Command10", players::ListTopThreeScores},
      {"clrOne", players::UnblockSelected},
      {"clrdel", players::UnblockAll},
      {"SayPayouts", store::SayPayouts},
      {"SavePayouts", store::SavePayouts},
      {"LoadPayouts", store::LoadPayouts},
      {"Command1", SpinReels},
  };
  return commands;
}

// What a check box's click runs once the box has changed.
void AfterCheckBoxClick(core::HostConsole& host, std::string_view name) {
  if (name == "StayOnTop") core::ApplyStayOnTop(host);
}

// mode(N) gives N.
int OptionIndex(std::string_view name) { return name[name.size() - 2] - '0'; }

}  // namespace

ControlUse CheckUsable(const core::HostConsole& host, const core::Control* control) {
  if (control == nullptr) return ControlUse::UnknownControl;
  if (!host.controls.IsVisible(*control)) return ControlUse::Hidden;
  if (!host.controls.IsEnabled(*control)) return ControlUse::Disabled;
  return ControlUse::Done;
}

ControlUse Click(core::HostConsole& host, std::string_view nameOrCaption) {
  const core::Control* control = host.controls.Find(nameOrCaption);
  if (const ControlUse use = CheckUsable(host, control); use != ControlUse::Done) return use;
  const std::string name = control->name;
  switch (control->kind) {
    case core::ControlKind::Button: {
      const auto found = Commands().find(name);
      if (found == Commands().end()) return ControlUse::NotClickable;
      found->second(host);
      return ControlUse::Done;
    }
    case core::ControlKind::OptionButton:
      core::SelectMode(host, OptionIndex(name));
      return ControlUse::Done;
    case core::ControlKind::CheckBox:
      return SetCheck(host, name, !*host.Check(name));
    default:
      return ControlUse::NotClickable;
  }
}

ControlUse SetCheck(core::HostConsole& host, std::string_view nameOrCaption, bool on) {
  const core::Control* control = host.controls.Find(nameOrCaption);
  if (const ControlUse use = CheckUsable(host, control); use != ControlUse::Done) return use;
  if (control->kind != core::ControlKind::CheckBox) return ControlUse::NotClickable;
  const std::string name = control->name;
  *host.Check(name) = on;
  AfterCheckBoxClick(host, name);
  return ControlUse::Done;
}

std::string_view Explain(ControlUse use) {
  switch (use) {
    case ControlUse::Done:
      return "done";
    case ControlUse::UnknownControl:
      return "no control has that name or caption";
    case ControlUse::NotClickable:
      return "that control cannot be used this way";
    case ControlUse::Hidden:
      return "that control is not shown";
    case ControlUse::Disabled:
      return "that control is disabled";
  }
  return "refused";
}

}  // namespace game
