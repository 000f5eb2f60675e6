// "Announce": the wild and devil appearance rates that the multipliers and the mode give.
#pragma once

#include "core/host_console.h"

namespace game {

void AnnounceTampering(core::HostConsole& host);

}  // namespace game
