// The standings: the roster in score order, and the listings spoken to the room.
#pragma once

#include "core/host_console.h"

namespace players {

void SortStandings(core::HostConsole& host);
void ListScores(core::HostConsole& host);          // "List Scores"
void ListTopThreeScores(core::HostConsole& host);  // "List Top 3 Scores"
void ListPlayers(core::HostConsole& host);         // "List Players"

}  // namespace players
