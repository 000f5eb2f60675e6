#include "game/tampering.h"

#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "game/spin_reels.h"
#include "link/senders.h"

namespace game {
namespace {

// The announced rates come from fixed formulas on the multipliers and their corrections, not
// from the spin's own probabilities.
std::int64_t WildCorrection(std::int64_t k) {
  if (k >= 2 && k <= 4) return 1;
  if (k >= 5 && k <= 7) return 2;
  if (k >= 8 && k <= 9) return 3;
  if (k == 10) return 4;
  if (k >= 11 && k <= 13) return 5;
  if (k == 14) return 6;
  return 0;
}

std::int64_t DevilCorrection(std::int64_t d) {
  if (d >= 4 && d <= 6) return 1;
  if (d >= 7 && d <= 9) return 2;
  return 0;
}

// The multipliers are positive, so integer division takes the whole part.
std::int64_t WildRate(std::int64_t k, std::int64_t divisor) {
  return k * 100 / divisor + WildCorrection(k);
}

void SayWildRate(core::HostConsole& host, std::int64_t rate) {
  hostlink::SayToRoom(host, "Wild Appearance rate: " + core::WholeToText(rate) + " %");
}

}  // namespace

void AnnounceTampering(core::HostConsole& host) {
  const Multipliers multipliers = ReadMultipliers(host);
  std::int16_t devilFigure = 0;
  if (host.mode == core::kWildAndDevils && host.DevilLbl() != "0") {
    devilFigure =
        static_cast<std::int16_t>(multipliers.devil * 9 + DevilCorrection(multipliers.devil));
  } else {
    hostlink::SayToRoom(host, "Devils are Disabled");
  }
  if (host.mode == core::kNoSpecials) hostlink::SayToRoom(host, "Wilds are Disabled");
  if (host.mode == core::kWildReel) SayWildRate(host, WildRate(multipliers.wild, 15));
  if (host.mode == core::kWildAndDevils) {
    const std::int64_t wildRate = WildRate(multipliers.wild, 16);
    SayWildRate(host, wildRate);
    // A 16-bit product as announced: within the sliders' ranges it stays below 8,000.
    const auto product = static_cast<std::int16_t>((100 - wildRate) * devilFigure);
    hostlink::SayToRoom(host,
                        "Devil Appearance Rate: " + core::NumberToText(product / 100.0) + "%");
  }
}

}  // namespace game
