// The standings: the roster in score order, and the listings spoken to the room.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/host_console.h"

namespace players {

// A score as the standings rank it: its number rounded down, 0 for a text that is no number.
std::int64_t WholeScore(std::string_view text);
void SortStandings(core::HostConsole& host);
void ListScores(core::HostConsole& host);          // "List Scores"
void ListTopThreeScores(core::HostConsole& host);  // "List Top 3 Scores"
void ListPlayers(core::HostConsole& host);         // "List Players"

}  // namespace players
