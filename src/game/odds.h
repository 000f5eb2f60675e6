// The exact chances and expected score change of one round, for three ways of holding reels.
#pragma once

#include <array>
#include <cstdint>

#include "core/host_console.h"
#include "game/spin_reels.h"

namespace game {

// The chance of each way a round ends, and the expected change of the score.
struct StrategyOdds {
  double devil = 0;
  std::array<double, 15> triple{};  // by payout row
  double doubles = 0;
  double singles = 0;
  double loss = 0;
  double ev = 0;
};

struct RoundOdds {
  int mode = core::kWildReel;
  std::int64_t wild = 1;   // the multiplier k
  std::int64_t devil = 0;  // the multiplier d
  std::int64_t score = 0;
  StrategyOdds never;  // holds no reel: the final reels are a fresh spin
  StrategyOdds all;    // holds all three: the final reels are the first spin
  // After each first spin, holds the reels whose holding gives the highest expected score
  // change; equal expectations go to holding fewer reels, then to the lower bitmask (reel 1 is
  // bit 0), so that holding nothing is preferred.
  StrategyOdds best;
};

// The chance of each code 0..15 on one reel of a spin in this mode, worked out from the draws.
std::array<double, 16> ReelChances(int mode, Multipliers multipliers);

// The odds of one round for the payout fields, mode and multipliers now, for a player whose
// score is `score`.
RoundOdds ComputeOdds(const core::HostConsole& host, std::int64_t score);

}  // namespace game
