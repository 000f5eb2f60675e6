// The odds of one round as the trace writes them.
#pragma once

#include "console/trace.h"
#include "game/odds.h"

namespace console {

Json OddsToJson(const game::RoundOdds& odds);

}  // namespace console
