// Registration from a long transcript onto a large roster, and the standings sort of a large
// roster. The host runs on the virtual clock, so the paced sends cost no real time.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "players/registration.h"
#include "players/standings.h"
#include "support/test_host.h"

namespace {

void Fill(core::StateList& list, const std::vector<std::string>& items) {
  list.Clear();
  list.AppendAll(items);
}

std::string PlayerName(int number) { return "Player " + std::to_string(number); }

// 30,000 requests from 6,000 names, of which the 5,000 on the roster asked before.
void BM_CollectRegistrations(benchmark::State& state) {
  constexpr int kRoster = 5000;
  constexpr int kRequesters = 6000;
  constexpr int kLines = 30000;
  testing_support::TestHost test;
  test.Start();
  core::HostConsole& host = *test.host;
  std::vector<std::string> transcript;
  transcript.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    transcript.push_back("ESP from " + PlayerName(i * 7919 % kRequesters) + ": Register me!");
  }
  Fill(host.WAList, transcript);
  std::vector<std::string> roster;
  roster.reserve(kRoster);
  for (int i = 0; i < kRoster; ++i) roster.push_back(PlayerName(i));
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    Fill(host.plyrlist, roster);
    Fill(host.scorelist, std::vector<std::string>(roster.size(), "5000"));
    Fill(host.avylist, roster);
    test.link.calls.clear();
    state.ResumeTiming();
    players::CollectRegistrations(host);
  }
  state.counters["new players"] = static_cast<double>(host.plyrlist.Count() - kRoster);
}
BENCHMARK(BM_CollectRegistrations)->Unit(benchmark::kMillisecond);

// 10,000 players; the argument is the number of different whole scores they hold.
void BM_SortStandings(benchmark::State& state) {
  constexpr int kPlayers = 10000;
  testing_support::TestHost test;
  test.Start();
  core::HostConsole& host = *test.host;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> step(0, static_cast<int>(state.range(0)) - 1);
  std::vector<std::string> names;
  std::vector<std::string> scores;
  for (int i = 0; i < kPlayers; ++i) {
    names.push_back(PlayerName(i));
    scores.push_back(std::to_string(100 * step(random)));
  }
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    Fill(host.plyrlist, names);
    Fill(host.scorelist, scores);
    state.ResumeTiming();
    players::SortStandings(host);
  }
}
BENCHMARK(BM_SortStandings)->Arg(40)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
