// The window's own behaviour on the model: folding, the payout panel, stay-on-top, captions.
#pragma once

#include "core/host_console.h"

namespace core {

inline constexpr int kPayoutPanelShownHeight = 8295;
inline constexpr int kPayoutPanelHiddenHeight = 5040;

void FoldSidePanels(HostConsole& host);        // "<" / ">"
void ShowHidePayouts(HostConsole& host);       // "Show/Hide Payouts"
void ApplyStayOnTop(HostConsole& host);        // after the check box has changed
void SelectMode(HostConsole& host, int mode);  // an option button click
void ShowBlockedPanel(HostConsole& host);      // "Clear Del"
void HideBlockedPanel(HostConsole& host);      // "Hide Menu"

}  // namespace core
