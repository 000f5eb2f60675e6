/*
 * Puts the caller's HostConsole into its starting state and takes it down again, keeping no state
 * here and leaving the link itself to the function passed in.
 */
#include "core/lifecycle.h"

#include "core/window_panels.h"

namespace core {

void StartUp(HostConsole& host, LinkStep openLink) {
  // Runs before the clearing below, so anything this step adds to those lists is lost.
  openLink(host);
  // StandardRandom ignores this time when built with a fixed seed, which makes its draws
  // repeatable.
  host.ports.random.Seed(host.ports.clock.SecondsSinceMidnight());
  for (StateList* list : host.RosterLists()) list->Clear();
  for (StateList* list : {&host.avylist, &host.winnerlist, &host.drawlist}) list->Clear();
  ResetRoundControls(host);
  host.window.height = kPayoutPanelHiddenHeight;
}

void ShutDown(HostConsole& host, LinkStep closeLink) {
  host.window.visible = false;
  closeLink(host);
}

// Assigns fixed values whatever the earlier state, so repeating the call is harmless.
void ResetRoundControls(HostConsole& host) {
  for (const ControlName name :
       {ctl::kResendOne, ctl::kResendAll, ctl::kNextRound, ctl::kListTriples, ctl::kSendSecondSpins,
        ctl::kFixAnchors, ctl::kGetHolds}) {
    host.controls[name].enabled = false;
  }
  host.controls[ctl::kDevilSlider].enabled = true;
  host.controls[ctl::kWildSlider].enabled = true;
  host.controls[ctl::kSendFirstSpins].enabled = false;
  host.controls[ctl::kStartCallRegs].enabled = true;
  host.controls[ctl::kGetRegs].enabled = true;
}

}  // namespace core
