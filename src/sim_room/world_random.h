// The simulated world's own random engine: every delay and choice of the players comes from it,
// so one seed repeats a whole run exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

namespace simroom {

class SimRandom {
 public:
  // Without a seed the engine starts from the system's entropy source.
  explicit SimRandom(std::optional<std::uint64_t> seed);

  // True with the given probability: never at 0, always at 1.
  bool Chance(double probability);
  // A whole number from low to high, both included.
  std::int64_t Between(std::int64_t low, std::int64_t high);
  // One of the items, each equally likely.
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(N) - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace simroom
