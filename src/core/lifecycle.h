// Start-up, shut-down and the start-of-round state of the round buttons.
#pragma once

#include "core/host_console.h"

namespace core {

using LinkStep = void (*)(HostConsole&);

// Opens the link through openLink, seeds the random source from the time of day, clears the
// lists, resets the round controls and folds the window down to hide the payout panel.
void StartUp(HostConsole& host, LinkStep openLink);
// Hides the window, then withdraws and closes the link through closeLink.
void ShutDown(HostConsole& host, LinkStep closeLink);
// Only "START/Call Regs" and "Get Regs" of the round buttons enabled; both multipliers enabled.
void ResetRoundControls(HostConsole& host);

}  // namespace core
