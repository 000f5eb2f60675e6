#include "sim_room/world_random.h"

namespace simroom {
namespace {

// Mixed into the seed so that the world does not draw the same numbers as a host given the same
// seed for its own engine.
constexpr std::uint32_t kWorldSalt = 0x53494d57U;

std::mt19937_64 Engine(std::optional<std::uint64_t> seed) {
  if (!seed) {
    std::random_device entropy;
    std::seed_seq sequence{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(sequence);
  }
  std::seed_seq sequence{static_cast<std::uint32_t>(*seed),
                         static_cast<std::uint32_t>(*seed >> 32U), kWorldSalt};
  return std::mt19937_64(sequence);
}

}  // namespace

SimRandom::SimRandom(std::optional<std::uint64_t> seed) : engine_(Engine(seed)) {}

// The standard distributions differ between library implementations; these mappings do not,
// so a seed gives the same run everywhere.
bool SimRandom::Chance(double probability) {
  constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53
  return static_cast<double>(engine_() >> 11U) * kUnit < probability;
}

std::int64_t SimRandom::Between(std::int64_t low, std::int64_t high) {
  const auto span = static_cast<std::uint64_t>(high - low) + 1U;
  return low + static_cast<std::int64_t>(engine_() % span);
}

}  // namespace simroom
