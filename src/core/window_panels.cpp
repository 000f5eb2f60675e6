#include "core/window_panels.h"

namespace core {
namespace {

constexpr int kFoldedWidth = 6600;
constexpr int kUnfoldedWidth = 8310;
constexpr const char* kFoldingControls[] = {"Frame1",    "plyrlist",          "scorelist", "Frame2",
                                            "Command12", "RightsideControls", "DelFrame"};

void MoveFoldingControls(HostConsole& host, int by) {
  for (const char* name : kFoldingControls) host.controls[name].left += by;
}

}  // namespace

void FoldSidePanels(HostConsole& host) {
  const int w = host.controls["modefrm"].width;
  if (host.controls["modefrm"].visible) {
    host.controls["modefrm"].visible = false;
    host.controls["tamperFrm"].visible = false;
    host.controls["Command12"].caption = ">";
    MoveFoldingControls(host, -w);
    if (host.window.height > kPayoutPanelHiddenHeight) {
      host.window.height = kPayoutPanelHiddenHeight;
    }
    host.window.width = kFoldedWidth;
  } else {
    host.controls["modefrm"].visible = true;
    host.controls["tamperFrm"].visible = true;
    host.controls["Command12"].caption = "<";
    MoveFoldingControls(host, w);
    host.window.width = kUnfoldedWidth;
  }
}

void ShowHidePayouts(HostConsole& host) {
  if (host.window.height == kPayoutPanelShownHeight) {
    host.window.height = kPayoutPanelHiddenHeight;
    return;
  }
  host.window.height = kPayoutPanelShownHeight;
  if (host.controls["Command12"].caption == ">") FoldSidePanels(host);
}

void ApplyStayOnTop(HostConsole& host) { host.ports.windows.SetTopMost(host.StayOnTop); }

void SelectMode(HostConsole& host, int mode) {
  host.mode = mode;
  host.controls["Command5"].caption =
      mode == kWildAndDevils ? "List Triples / Devils" : "List Triples";
}

void ShowBlockedPanel(HostConsole& host) { host.controls["DelFrame"].visible = true; }

void HideBlockedPanel(HostConsole& host) { host.controls["DelFrame"].visible = false; }

}  // namespace core
