// One spin of the three reels by the game mode and the two multipliers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// ReadMultipliers for a command that spins for every player: a read-out is read as a number again
// only when its text has changed since the last read (the two spin commands of a round of 100,000
// players: 12 ms less). It looks at the read-outs of the host it was made for, while that host
// lives.
class MultiplierReader {
 public:
  explicit MultiplierReader(const core::HostConsole& host);
  Multipliers Read();

 private:
  // One read-out's text as last read, and the number it read as (none when not a number).
  struct Readout {
    Readout(const std::string& shown, const core::Slider& range);
    std::int64_t Value();

    const std::string* text;
    const core::Slider* slider;
    std::string readText;
    std::optional<std::int64_t> number;
  };
  Readout wild_;
  Readout devil_;
};

// Draws three reel codes into Slot(0)..Slot(2), reading the mode and the multipliers shown by
// WildLbl and DevilLbl now.
void SpinReels(core::HostConsole& host);
// The same, the multipliers read by a reader made for this host.
void SpinReels(core::HostConsole& host, MultiplierReader& multipliers);

}  // namespace game
