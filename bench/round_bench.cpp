// The round at 1,000, 10,000 and 100,000 players: "Get Holds"' collection of the hold replies,
// in about roster order and in any order on a roster that has not been looked up in yet (as after
// a restart), against one pass of ParseEspLine and ParseHoldReply over every transcript line, and
// the peak
// memory of a whole round, measured in a fresh child process per size, against the chat text
// and the lists held once.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_host.h"
#include "game/round_sequence.h"
#include "link/machine_messages.h"
#include "link/read_chat.h"
#include "peak_memory.h"
#include "play_round.h"
#include "race.h"
#include "round_chat.h"

namespace {

constexpr std::string_view kMemoryChild = "--round-memory-child";

void ParseEveryReply(const core::HostConsole& host) {
  for (std::ptrdiff_t i = 0; i < host.WAList.Count(); ++i) {
    const auto esp = hostlink::ParseEspLine(host.WAList.Item(i));
    if (esp) benchmark::DoNotOptimize(hostlink::ParseHoldReply(esp->remainder));
  }
}

void BM_CollectHolds(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  bench::FirstSpinsSent(bench, players);
  hostlink::ReadChat(bench.host);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    race.Baseline([&] { ParseEveryReply(bench.host); });
    race.Command([&] { game::CollectHolds(bench.host); });
  }
  state.counters["lines"] = static_cast<double>(bench.host.WAList.Count());
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_CollectHolds)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// The roster as a recovery or a restart leaves it: the same names, nothing looked up in it yet.
void RosterBuiltCold(core::HostConsole& host) {
  core::StateList cold(core::StateList::Order::Unsorted, core::StateList::Selection::Selectable);
  cold.AppendAll(host.plyrlist.Items());
  host.plyrlist = std::move(cold);
}

void BM_CollectHoldsRandomOrder(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  bench::FirstSpinsSent(bench, players, bench::Replies::Shuffled);
  hostlink::ReadChat(bench.host);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    RosterBuiltCold(bench.host);
    race.Baseline([&] { ParseEveryReply(bench.host); });
    race.Command([&] { game::CollectHolds(bench.host); });
  }
  state.counters["lines"] = static_cast<double>(bench.host.WAList.Count());
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_CollectHoldsRandomOrder)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// What the host holds once a round is over, copied once: the chat text and every list but the
// transcript, which is the chat text again.
std::vector<std::string> HeldOnce(const core::HostConsole& host) {
  std::vector<const core::StateList*> lists;
  std::size_t items = 1;
  for (const core::NamedList& list : core::NamedLists()) {
    if (&(host.*list.member) == &host.WAList) continue;
    lists.push_back(&(host.*list.member));
    items += static_cast<std::size_t>(lists.back()->Count());
  }
  std::vector<std::string> copy;
  copy.reserve(items);
  copy.push_back(host.worldsawaytext.Text());
  // Read as views, which leave each list's items as the list keeps them.
  for (const core::StateList* list : lists) {
    for (std::ptrdiff_t i = 0; i < list->Count(); ++i) copy.emplace_back(list->View(i));
  }
  return copy;
}

// A whole round in this process: its peak beyond the set-up, then what the same data costs once.
int RoundMemoryChild(std::size_t players) {
  bench::WarmUpRound();
  auto bench = std::make_unique<bench::BenchHost>();
  bench->link.text = bench::RoundChat(players);
  bench::ReturnFreeMemory();
  bench::ResetPeak();
  const std::int64_t start = bench::ResidentBytes();
  core::HostConsole& host = bench->host;
  bench::PlayRound(host);
  const std::int64_t peak = bench::PeakResidentBytes() - start;
  bench::ReturnFreeMemory();
  const std::int64_t held = bench::ResidentBytes();
  const std::vector<std::string> once = HeldOnce(host);
  const std::int64_t baseline = bench::ResidentBytes() - held;
  benchmark::DoNotOptimize(once.data());
  bench::PrintChildMemory(static_cast<double>(peak), static_cast<double>(baseline));
  return 0;
}

void BM_RoundPeakMemory(benchmark::State& state) { bench::MeasureChild(state, kMemoryChild, true); }
BENCHMARK(BM_RoundPeakMemory)->Apply(bench::ChildSizes);
// The same peak, the host's own memory, against a goal of its own: a room of 100,000 players
// within 100 MiB. The chat that the link hands over is the link's, kept before the round.
void BM_RoundHostMemory(benchmark::State& state) {
  bench::MeasureChild(state, kMemoryChild, false);
}
BENCHMARK(BM_RoundHostMemory)->Apply(bench::ChildSizes);

}  // namespace

int main(int argc, char** argv) {
  return bench::MainWithChildren(argc, argv, {{kMemoryChild, RoundMemoryChild}});
}
