// The history of a round at "Next Round", at 1,000, 10,000 and 100,000 players: the host's part
// (the round taken from its lists, the write begun beside it) against the snapshot that the same
// "Next Round" writes of the same roster; and by when the write has ended.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_host.h"
#include "game/round_sequence.h"
#include "history/round_history.h"
#include "race.h"
#include "round_chat.h"
#include "store/recovery.h"

namespace {

void BM_HistoryRound(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  bench::FirstSpinsSent(bench, players);
  game::GetHolds(bench.host);
  game::SendSecondSpins(bench.host);  // scored: every player has a result
  history::RoundHistory history(bench.host.ports.folders.data);
  bench::Race race(state);
  double writtenMs = 0;
  for ([[maybe_unused]] auto _ : state) {
    race.Baseline([&] { store::SaveRecovery(bench.host); });
    // The same round each time: each begins a tournament of its own, so memory stays bounded.
    // The host's part is timed; the write, beside the host, is waited for apart.
    const double seconds = bench::SecondsOf([&] {
      race.Command([&] { history.RecordRound(bench.host); });
      history.Settle(bench.host);
    });
    writtenMs = std::max(writtenMs, seconds * 1000);
  }
  state.counters["written_by_ms"] = writtenMs;
  if (history.Incomplete() || history.Rounds().back().players.size() != players) {
    state.SkipWithError("the history did not keep the round");
  }
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_HistoryRound)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

}  // namespace

BENCHMARK_MAIN();
