/*
 * Turns Race's totals into counters and gives Google Benchmark its sizes, with times set by hand.
 */
#include "race.h"

namespace bench {

void Race::Report(std::int64_t size) {
  const auto iterations = static_cast<double>(state_.iterations());
  // Seconds summed over iterations: 0.5 over 10 gives 50 ms.
  state_.counters["baseline_ms"] = 1000 * baseline_ / iterations;
  state_.counters["ratio"] = command_ / baseline_;
  state_.SetComplexityN(size);
}

void Sizes(benchmark::internal::Benchmark* bench, std::int64_t first, std::int64_t last) {
  for (std::int64_t size = first; size <= last; size *= 10) bench->Arg(size);
  bench->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oAuto);
}

}  // namespace bench
