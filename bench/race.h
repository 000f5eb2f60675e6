// A command timed against its baseline in the same iterations of one run: each iteration times the
// baseline, then the command, on the same data. The command's time is the iteration's time, so
// Google Benchmark's complexity fit is the command's growth; the baseline's time and the ratio of
// the two totals are counters.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace bench {

template <typename Work>
double SecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Race {
 public:
  explicit Race(benchmark::State& state) : state_(state) {}
  Race(const Race&) = delete;
  Race& operator=(const Race&) = delete;

  template <typename Work>
  void Baseline(Work&& work) {
    baseline_ += SecondsOf(work);
  }
  template <typename Work>
  void Command(Work&& work) {
    const double seconds = SecondsOf(work);
    command_ += seconds;
    state_.SetIterationTime(seconds);
  }
  // Sets the counters; size is the N of the complexity fit.
  void Report(std::int64_t size);

 private:
  benchmark::State& state_;
  double baseline_ = 0;
  double command_ = 0;
};

// Sizes that grow by ten, from first to last, timed by hand and fitted by Google Benchmark.
void Sizes(benchmark::internal::Benchmark* bench, std::int64_t first, std::int64_t last);

}  // namespace bench
