// The host's own time for each command of a whole round, with the waits on the virtual clock:
// it must grow with the roster and the transcript linearly, not faster.
#include <benchmark/benchmark.h>

#include <string>

#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "game/round_sequence.h"
#include "link/link_session.h"
#include "support/test_host.h"

namespace {

using testing_support::RecordingLink;

struct BenchHost {
  BenchHost(int players, int transcriptLines) {
    core::StartUp(host, hostlink::OpenLink);
    host.mode = core::kWildAndDevils;
    for (int i = 0; i < players; ++i) {
      link.text += "ESP from Player " + std::to_string(i) + ": Register me!\r\n";
    }
    for (int i = players; i < transcriptLines; ++i) {
      const int who = i % players;
      link.text += i % 3 == 0 ? "ESP from Player " + std::to_string(who) + ": I hold 1 0 1\r\n"
                              : "Player " + std::to_string(who) + ": good luck everyone!\r\n";
    }
  }
  RecordingLink link;
  core::VirtualClock clock;
  core::StandardRandom random{7};
  testing_support::RecordingOperator messages;
  testing_support::RecordingWindowSystem windows;
  testing_support::TempFolder data;
  core::HostConsole host{core::HostPorts{link, clock, random, messages, windows,
                                         core::Folders{data.Path(), data.Path()}}};
};

// Runs one command of a round per benchmark, everything before it outside the timing.
template <void (*Command)(core::HostConsole&)>
void BM_RoundCommand(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  void (*const round[])(core::HostConsole&) = {game::GetRegs,         game::SendFirstSpins,
                                               game::GetHolds,        game::FixAnchors,
                                               game::SendSecondSpins, game::NextRound};
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchHost>(players, lines);
    for (auto step : round) {
      if (step == Command) break;
      step(bench->host);
    }
    bench->link.calls.clear();
    state.ResumeTiming();
    Command(bench->host);
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(players + lines);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (const std::int64_t scale : {1, 2, 4}) bench->Args({250 * scale, 12500 * scale});
  // Each iteration sets up a whole round untimed, so a few iterations are enough and keep it short.
  bench->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);
}

BENCHMARK_TEMPLATE(BM_RoundCommand, game::GetRegs)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RoundCommand, game::SendFirstSpins)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RoundCommand, game::GetHolds)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RoundCommand, game::FixAnchors)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RoundCommand, game::SendSecondSpins)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RoundCommand, game::NextRound)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
