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

// The two above as one notice in sentences, for the host's end: "Stopped after 4 of 18 first
// spins. The round in progress (round 1) is not in the snapshot; no snapshot was written in this
// run." stopped is the caption of the command that was stopped, if one was; nothing when none
// was and no round is in progress.
std::optional<std::string> EndingNotice(const core::HostConsole& host,
                                        std::optional<std::string_view> stopped);

}  // namespace game
