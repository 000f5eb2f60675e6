// The standard random source: one 64-bit Mersenne Twister, seeded once.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "core/ports.h"

namespace core {

class StandardRandom final : public RandomSource {
 public:
  // fixedSeed, when given, replaces the time of day as the seed.
  explicit StandardRandom(std::optional<std::uint64_t> fixedSeed = std::nullopt)
      : fixedSeed_(fixedSeed) {}
  void Seed(double secondsSinceMidnight) override;
  double Uniform() override;

 private:
  std::optional<std::uint64_t> fixedSeed_;
  std::mt19937_64 engine_;
};

}  // namespace core
