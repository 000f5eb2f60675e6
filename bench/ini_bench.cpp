// A crash-protection snapshot of 5,000 players: written as one batch into a fresh file and over
// the previous snapshot, and read back key by key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/ini_file.h"
#include "support/test_host.h"

namespace {

constexpr int kPlayers = 5000;
constexpr std::size_t kLists = 5;

// Each list as a snapshot stores it: its count under "Total", then its items under 0, 1, ...
std::vector<store::IniEntry> Snapshot() {
  std::vector<store::IniEntry> entries;
  entries.reserve(kLists * (kPlayers + 1));
  const auto addList = [&entries](const char* section, auto item) {
    entries.push_back({section, "Total", std::to_string(kPlayers)});
    for (int i = 0; i < kPlayers; ++i) entries.push_back({section, std::to_string(i), item(i)});
  };
  addList("plyr", [](int i) { return "Player " + std::to_string(i); });
  addList("avy", [](int i) { return std::to_string(i % 40); });
  addList("draw", [](int i) { return "Ren\u00e9e " + std::to_string(i); });
  addList("winner", [](int i) { return "Winner " + std::to_string(i); });
  addList("score", [](int i) { return std::to_string(5000 + 37 * i); });
  return entries;
}

void BM_WriteSnapshotFresh(benchmark::State& state) {
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "recovery.ini";
  const std::vector<store::IniEntry> entries = Snapshot();
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    if (!store::INIwriteAll(file, entries).empty()) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}
BENCHMARK(BM_WriteSnapshotFresh)->Unit(benchmark::kMillisecond);

void BM_WriteSnapshotOverPrevious(benchmark::State& state) {
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "recovery.ini";
  const std::vector<store::IniEntry> entries = Snapshot();
  if (!store::INIwriteAll(file, entries).empty()) state.SkipWithError("write failed");
  for ([[maybe_unused]] auto _ : state) {
    if (!store::INIwriteAll(file, entries).empty()) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}
BENCHMARK(BM_WriteSnapshotOverPrevious)->Unit(benchmark::kMillisecond);

void BM_ReadSnapshotBack(benchmark::State& state) {
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "recovery.ini";
  const std::vector<store::IniEntry> entries = Snapshot();
  if (!store::INIwriteAll(file, entries).empty()) state.SkipWithError("write failed");
  for ([[maybe_unused]] auto _ : state) {
    const store::IniReader reader(file);
    for (const store::IniEntry& entry : entries) {
      benchmark::DoNotOptimize(reader.Read(entry.section, entry.key));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}
BENCHMARK(BM_ReadSnapshotBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
