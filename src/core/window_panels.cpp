/*
 * The panel commands edit the control and window fields of the host's model; stay-on-top alone is
 * passed straight to a port. No separate flags are kept: the mode frame's visibility tells whether
 * the side panels are folded, and the window's height whether the payouts show. The two are
 * linked, since folding closes the payouts and showing the payouts unfolds the side panels.
 */
#include "core/window_panels.h"

namespace core {
namespace {

// The fold button's caption tells the fold state.
constexpr std::string_view kFoldCaption = "<";
constexpr std::string_view kUnfoldCaption = ">";
constexpr int kFoldedWidth = 6600;
constexpr int kUnfoldedWidth = 8310;
constexpr ControlName kFoldingControls[] = {ctl::kDelayFrame,  ctl::kRoster,     ctl::kScores,
                                            ctl::kRoundFrame,  ctl::kFoldButton, ctl::kRightColumn,
                                            ctl::kBlockedPanel};

void MoveFoldingControls(HostConsole& host, int by) {
  for (const ControlName name : kFoldingControls) host.controls[name].left += by;
}

}  // namespace

void FoldSidePanels(HostConsole& host) {
  const int w = host.controls[ctl::kModeFrame].width;
  if (host.controls[ctl::kModeFrame].visible) {
    host.controls[ctl::kModeFrame].visible = false;
    host.controls[ctl::kTamperFrame].visible = false;
    host.controls[ctl::kFoldButton].caption = std::string(kUnfoldCaption);
    MoveFoldingControls(host, -w);
    // A height of 8295 drops to 5040 here, while a window already at 5040 or less keeps its
    // height.
    if (host.window.height > kPayoutPanelHiddenHeight) {
      host.window.height = kPayoutPanelHiddenHeight;
    }
    host.window.width = kFoldedWidth;
  } else {
    host.controls[ctl::kModeFrame].visible = true;
    host.controls[ctl::kTamperFrame].visible = true;
    host.controls[ctl::kFoldButton].caption = std::string(kFoldCaption);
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
  // FoldSidePanels toggles, so it is called only when the caption says folded. Its unfolding
  // branch leaves the height just set alone.
  if (host.controls[ctl::kFoldButton].caption == kUnfoldCaption) FoldSidePanels(host);
}

void ApplyStayOnTop(HostConsole& host) { host.ports.windows.SetTopMost(host.StayOnTop); }

void SelectMode(HostConsole& host, int mode) {
  host.mode = mode;
  host.controls[ctl::kListTriples].caption =
      std::string(mode == kWildAndDevils ? "List Triples / Devils" : "List Triples");
}

void ShowBlockedPanel(HostConsole& host) { host.controls[ctl::kBlockedPanel].visible = true; }

void HideBlockedPanel(HostConsole& host) { host.controls[ctl::kBlockedPanel].visible = false; }

}  // namespace core
