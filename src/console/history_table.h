// The history as a person reads it: each round under its heading, a row for each player, names
// shown as the console shows room text.
#pragma once

#include <string>
#include <vector>

#include "history/round_record.h"

namespace console {

std::string HistoryTable(const std::vector<history::RoundRecord>& rounds);

}  // namespace console
