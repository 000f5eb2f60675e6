// One round of the tournament as the history keeps it: every player's score after the round and
// how the round went for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/round_results.h"

namespace history {

struct PlayerRound {
  std::string player;
  std::string score;                        // after the round, as the host holds it
  std::optional<core::RoundResult> result;  // none for a player the round did not score
  std::string payout;                       // the payout label of a triple ("Gold Bar"), else empty
  std::string reels;  // the final reel codes, "05 05 03"; empty for a player without a spin
  std::string holds;  // the holds, "1 1 0"; empty when none came
};

struct RoundRecord {
  std::int64_t tournament = 0;  // a tournament begins when a round counts from below the last
  std::int64_t round = 0;
  // Recorded after the round of a snapshot that a recovery brought back: not that tournament's.
  bool unknownToRecovery = false;
  std::vector<PlayerRound> players;  // in roster order
};

// The result's word as the history stores it: "triple", "devil", "doubles", "singles", "loss".
std::string_view ResultWord(core::Win win);
std::optional<core::Win> WinOfWord(std::string_view word);

}  // namespace history
