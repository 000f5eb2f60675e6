// One spin of the three reels by the game mode and the two multipliers.
#pragma once

#include <cstdint>

#include "core/host_console.h"

namespace game {

// The wild multiplier k and the devil multiplier d as the read-outs WildLbl and DevilLbl show
// them now, rounded down. The read-outs mirror the sliders; a read-out that is not a number
// counts as the slider's lowest setting (k = 1, d = 0), and one outside the slider's range as
// the nearest end of that range, so the arithmetic on them stays within bounds.
struct Multipliers {
  std::int64_t wild;
  std::int64_t devil;
};
Multipliers ReadMultipliers(const core::HostConsole& host);

// Draws three reel codes into Slot(0)..Slot(2), reading the mode and the multipliers shown by
// WildLbl and DevilLbl now.
void SpinReels(core::HostConsole& host);

}  // namespace game
