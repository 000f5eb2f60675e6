// The commands that drive a round, from the opening announcements to the next round.
#pragma once

#include "core/host_console.h"

namespace game {

void StartCallRegs(core::HostConsole& host);      // "START/Call Regs"
void GetRegs(core::HostConsole& host);            // "Get Regs"
void SendFirstSpins(core::HostConsole& host);     // "Send 1st Spins"
void GetHolds(core::HostConsole& host);           // "Get Holds"
void FixAnchors(core::HostConsole& host);         // "Fix Anchors"
void SendSecondSpins(core::HostConsole& host);    // "Send 2nd Spins"
void ResendAllSpins(core::HostConsole& host);     // "Resend All Spins"
void ResendPlayersSpin(core::HostConsole& host);  // "Resend Plyr's Spin"
void NextRound(core::HostConsole& host);          // "Next Round"

// Stores each roster player's latest hold reply found in the transcript.
void CollectHolds(core::HostConsole& host);

}  // namespace game
