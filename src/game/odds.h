// The exact chances and expected score change of one round, for three ways of holding reels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "core/game_modes.h"
#include "core/host_console.h"
#include "core/payout_table.h"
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
  int mode = core::kStartMode;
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

// What the odds of one round are computed for; at first the values of a window just opened.
struct OddsSettings {
  core::PayoutFields payouts = core::StartPayouts();  // as typed into PayAmmt(0)..PayAmmt(19)
  int mode = core::kStartMode;
  Multipliers multipliers{core::kWildSliderStart.value, core::kDevilSliderStart.value};
  std::int64_t score = 0;  // the player's
};

// The odds of one round, or, where a payout field that scoring reads is not a number, the text
// that says which (NotANumberText): the odds are never computed on a field taken as 0.
std::variant<RoundOdds, std::string> ComputeOdds(const OddsSettings& settings);

}  // namespace game
