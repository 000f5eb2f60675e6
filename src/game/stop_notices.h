// What the operator is told when a command is stopped or the host ends: how far the command came
// and what the last snapshot holds, so that nothing is believed saved that is not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host_console.h"

namespace game {

// "stopped after 7 of 20 first spins; the last snapshot is from round 3", or for a command
// without counted steps "stopped "START/Call Regs" before its end; no snapshot was written in
// this run".
std::string StoppedCommandNotice(const core::HostConsole& host, std::string_view caption);

// From "Send 1st Spins" until "Next Round" a round is in progress, and no snapshot holds it:
// "the round in progress (round 4) is not in the snapshot". Nothing between rounds.
std::optional<std::string> UnsavedRoundNotice(const core::HostConsole& host);

}  // namespace game
