// Door prizes drawn among the players who have not won one yet.
#pragma once

#include "core/host_console.h"

namespace players {

void DrawDoorPrize(core::HostConsole& host);         // "Draw DP"
void ListDoorPrizeWinners(core::HostConsole& host);  // "List DP Winners"

}  // namespace players
