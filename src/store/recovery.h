// The crash-protection snapshot of the roster, scores, candidates and door-prize lists.
#pragma once

#include <string_view>

#include "core/host_console.h"

namespace store {

inline constexpr std::string_view kRecoveryFileName = "vantorhoster.ini";

// Writes the snapshot to the recovery file in one replacement, then tells the room.
void SaveRecovery(core::HostConsole& host);
// "Attempt Recovery": brings the snapshot back into the five lists.
void AttemptRecovery(core::HostConsole& host);

}  // namespace store
