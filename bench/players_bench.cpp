// Registration from the transcript and the standings, each against a baseline in the same run:
// "Get Regs" against one pass of ParseEspLine over every transcript line, and "List Scores"
// against a plain sort of the same scores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_host.h"
#include "chat_text.h"
#include "core/numbers.h"
#include "link/machine_messages.h"
#include "link/read_chat.h"
#include "players/registration.h"
#include "players/standings.h"
#include "race.h"

namespace {

// The transcript of these request lines, read as "Get Regs" reads it.
void ReadRequests(bench::BenchHost& bench, const std::vector<std::size_t>& requesters) {
  bench.link.text.clear();
  for (const std::size_t who : requesters) {
    bench.link.text += "ESP from " + bench::PlayerName(who) + ": Register me!\r\n";
  }
  hostlink::ReadChat(bench.host);
}

void ParseEveryLine(const core::HostConsole& host) {
  for (std::ptrdiff_t i = 0; i < host.WAList.Count(); ++i) {
    benchmark::DoNotOptimize(hostlink::ParseEspLine(host.WAList.View(i)));
  }
}

struct Lists {
  core::StateList plyrlist, scorelist, avylist;
};

Lists Save(const core::HostConsole& host) { return {host.plyrlist, host.scorelist, host.avylist}; }

void Restore(core::HostConsole& host, const Lists& lists) {
  host.plyrlist = lists.plyrlist;
  host.scorelist = lists.scorelist;
  host.avylist = lists.avylist;
}

// "Get Regs" pressed again late in a night: the argument's request lines come from a fifth as
// many names, five sixths of whom registered before; the rest are registered now.
void BM_CollectRegistrations(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::size_t names = lines / 5;
  bench::BenchHost bench;
  std::vector<std::size_t> earlier;
  for (std::size_t i = 0; i < names * 5 / 6; ++i) earlier.push_back(i * 7919 % names);
  ReadRequests(bench, earlier);
  players::CollectRegistrations(bench.host);
  const Lists before = Save(bench.host);
  std::vector<std::size_t> requests;
  for (std::size_t i = 0; i < lines; ++i) requests.push_back(i * 7919 % names);
  ReadRequests(bench, requests);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    Restore(bench.host, before);
    race.Baseline([&] { ParseEveryLine(bench.host); });
    race.Command([&] { players::CollectRegistrations(bench.host); });
  }
  state.counters["new_players"] =
      static_cast<double>(bench.host.plyrlist.Count() - before.plyrlist.Count());
  race.Report(static_cast<std::int64_t>(lines));
}
BENCHMARK(BM_CollectRegistrations)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 3'000, 300'000);
});

// The first "Get Regs" of a night: every request line a new name.
void BM_CollectRegistrationsAllNew(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  std::vector<std::size_t> requests;
  for (std::size_t i = 0; i < lines; ++i) requests.push_back(i * 7919 % lines);
  ReadRequests(bench, requests);
  const Lists before = Save(bench.host);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    Restore(bench.host, before);
    race.Baseline([&] { ParseEveryLine(bench.host); });
    race.Command([&] { players::CollectRegistrations(bench.host); });
  }
  state.counters["new_players"] = static_cast<double>(bench.host.plyrlist.Count());
  race.Report(static_cast<std::int64_t>(lines));
}
BENCHMARK(BM_CollectRegistrationsAllNew)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 3'000, 300'000);
});

// The lists "Get Regs" reads, as a recovery or a start-up leaves them: filled from their items in
// one step, with no index or collation key built yet.
struct ColdLists {
  std::vector<std::string> plyrlist, scorelist, avylist;
};

ColdLists ItemsOf(const core::HostConsole& host) {
  return {host.plyrlist.Items(), host.scorelist.Items(), host.avylist.Items()};
}

void LoadCold(core::HostConsole& host, const ColdLists& lists) {
  for (auto [list, items] :
       {std::pair{&host.plyrlist, &lists.plyrlist}, std::pair{&host.scorelist, &lists.scorelist},
        std::pair{&host.avylist, &lists.avylist}}) {
    list->Clear();
    list->AppendAll(*items);
  }
}

// The request lines of a night: five from each of a fifth as many names.
std::vector<std::size_t> FiveLinesAName(std::size_t lines) {
  const std::size_t names = lines / 5;
  std::vector<std::size_t> requests;
  for (std::size_t i = 0; i < lines; ++i) requests.push_back(i * 7919 % names);
  return requests;
}

// "Get Regs" on cold lists holding `before`, against the parse of the same lines; every player
// it registers is sent the acceptance ESP, which the link counts.
void ColdRegistrations(benchmark::State& state, const ColdLists& before, bench::BenchHost& bench) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  bench::Race race(state);
  const std::int64_t sendsBefore = bench.link.sends;
  for ([[maybe_unused]] auto _ : state) {
    LoadCold(bench.host, before);
    race.Baseline([&] { ParseEveryLine(bench.host); });
    race.Command([&] { players::CollectRegistrations(bench.host); });
  }
  state.counters["new_players"] = static_cast<double>(bench.host.plyrlist.Count()) -
                                  static_cast<double>(before.plyrlist.size());
  state.counters["esps_a_run"] =
      static_cast<double>(bench.link.sends - sendsBefore) / static_cast<double>(state.iterations());
  race.Report(static_cast<std::int64_t>(lines));
}

// The first "Get Regs" of a night on a fresh host: five request lines a name, every name new.
void BM_FirstRegistrationsOfNight(benchmark::State& state) {
  bench::BenchHost bench;
  ReadRequests(bench, FiveLinesAName(static_cast<std::size_t>(state.range(0))));
  ColdRegistrations(state, ItemsOf(bench.host), bench);
}
BENCHMARK(BM_FirstRegistrationsOfNight)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 3'000, 300'000);
});

// "Get Regs" again after a restart or a recovery: the same lines, every name registered already.
void BM_CollectRegistrationsAgainCold(benchmark::State& state) {
  bench::BenchHost bench;
  ReadRequests(bench, FiveLinesAName(static_cast<std::size_t>(state.range(0))));
  players::CollectRegistrations(bench.host);
  ColdRegistrations(state, ItemsOf(bench.host), bench);
}
BENCHMARK(BM_CollectRegistrationsAgainCold)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 3'000, 300'000);
});

// A roster of the argument's players whose whole scores are random among `values` values.
void EnterRoster(core::HostConsole& host, std::size_t players, std::size_t values) {
  std::mt19937 random(1);
  std::vector<std::size_t> scores(players);
  std::iota(scores.begin(), scores.end(), 0);
  std::shuffle(scores.begin(), scores.end(), random);
  std::vector<std::string> names;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < players; ++i) {
    names.push_back(bench::PlayerName(i));
    texts.push_back(core::WholeToText(static_cast<std::int64_t>(5 * (scores[i] % values))));
  }
  host.plyrlist.Clear();
  host.plyrlist.AppendAll(std::move(names));
  host.scorelist.Clear();
  host.scorelist.AppendAll(std::move(texts));
}

// The least any sort of the standings costs: the scores read as numbers and sorted once.
void SortScoresPlainly(const core::HostConsole& host) {
  std::vector<std::int64_t> scores;
  scores.reserve(static_cast<std::size_t>(host.scorelist.Count()));
  for (std::ptrdiff_t i = 0; i < host.scorelist.Count(); ++i) {
    scores.push_back(core::RoundDown(core::ReadNumber(host.scorelist.Item(i)).value_or(0.0)));
  }
  std::stable_sort(scores.begin(), scores.end(), std::greater<>());
  benchmark::DoNotOptimize(scores.data());
}

void StandingsAgainstPlainSort(benchmark::State& state, std::size_t values,
                               void (*command)(core::HostConsole&)) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    EnterRoster(bench.host, players, values);
    race.Baseline([&] { SortScoresPlainly(bench.host); });
    race.Command([&] { command(bench.host); });
  }
  race.Report(static_cast<std::int64_t>(players));
}

// "List Scores" with every score distinct: as many passes as the roster needs.
void BM_ListScoresDistinct(benchmark::State& state) {
  StandingsAgainstPlainSort(state, static_cast<std::size_t>(state.range(0)), players::ListScores);
}
BENCHMARK(BM_ListScoresDistinct)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// The sort alone, with ten players to each score.
void BM_SortStandingsTies(benchmark::State& state) {
  StandingsAgainstPlainSort(state, static_cast<std::size_t>(state.range(0)) / 10,
                            players::SortStandings);
}
BENCHMARK(BM_SortStandingsTies)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

}  // namespace

BENCHMARK_MAIN();
