// Each player's result of this round as scoring reckoned it: how the round ended for them and by
// how much their score changed. Kept in a round list (HostConsole::roundResults), so it follows
// the roster through removals, sorts and recoveries, and is cleared at "Next Round".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/host_console.h"

namespace core {

// How a round ends, in order of precedence: a devil cancels every win.
enum class Win { Devil, Triple, Doubles, Singles, Loss };
struct Outcome {
  Win win;
  int tripleRow;  // the payout row (PayAmmt and PayLbl) of a Triple, else -1
};

struct RoundResult {
  Outcome outcome;
  std::int64_t change = 0;  // the new score less the old one
};

// The result scoring recorded for the player at this roster position, or none for a player it
// did not score (not yet scored, or sitting the round out).
[[nodiscard]] std::optional<RoundResult> ResultOf(const HostConsole& host, std::ptrdiff_t player);
// The same read from an entry of that list.
[[nodiscard]] std::optional<RoundResult> ResultOfEntry(std::string_view entry);
void RecordResult(HostConsole& host, std::ptrdiff_t player, RoundResult result);

}  // namespace core
