#include "core/lifecycle.h"

#include "core/window_panels.h"

namespace core {

void StartUp(HostConsole& host, LinkStep openLink) {
  openLink(host);
  host.ports.random.Seed(host.ports.clock.SecondsSinceMidnight());
  for (StateList* list : {&host.avylist, &host.plyrlist, &host.scorelist, &host.winnerlist,
                          &host.drawlist, &host.Hold1List, &host.Hold2List, &host.Hold3List,
                          &host.Reel1L, &host.Reel2L, &host.Reel3L}) {
    list->Clear();
  }
  ResetRoundControls(host);
  host.window.height = kPayoutPanelHiddenHeight;
}

void ShutDown(HostConsole& host, LinkStep closeLink) {
  host.window.visible = false;
  closeLink(host);
}

void ResetRoundControls(HostConsole& host) {
  for (const char* name :
       {"ResendOne", "ResendAll", "Command6", "Command5", "Command8", "Command7", "Command4"}) {
    host.controls[name].enabled = false;
  }
  host.controls["HScroll2"].enabled = true;
  host.controls["HScroll3"].enabled = true;
  host.controls["Command3"].enabled = false;
  host.controls["START"].enabled = true;
  host.controls["Command2"].enabled = true;
}

}  // namespace core
