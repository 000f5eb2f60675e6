// The odds of one round as a table for a person: what "spinvane odds" prints and the console's
// "odds" shows, each line short enough for an 80-column terminal.
#pragma once

#include <string>

#include "game/odds.h"

namespace console {

// Lines ended by '\n': the settings, a row for each way a round ends, the score change, a note.
std::string OddsTable(const game::RoundOdds& odds);

}  // namespace console
