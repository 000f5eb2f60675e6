// The only senders of chat: a line spoken in the room, and one ESP to one avatar.
#pragma once

#include <string_view>

#include "core/host_console.h"

namespace hostlink {

// A line is given up after this many busy answers in a row, or this long busy in a row, on the
// host's clock or in real time.
inline constexpr int kBusyAnswerLimit = 10000;
inline constexpr int kBusyTimeLimitMs = 10000;

void SayToRoom(core::HostConsole& host, std::string_view text);
// Returns whether the line went out: false when the link answered this line with anything but
// "0", or was given up on while it stayed busy.
bool SendEsp(core::HostConsole& host, std::string_view avatar, std::string_view text);

}  // namespace hostlink
