#include "core/random_source.h"

#include <bit>

namespace core {

void StandardRandom::Seed(double secondsSinceMidnight) {
  engine_.seed(fixedSeed_.value_or(std::bit_cast<std::uint64_t>(secondsSinceMidnight)));
}

double StandardRandom::Uniform() {
  // The top 53 bits as a fraction: always strictly below 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace core
