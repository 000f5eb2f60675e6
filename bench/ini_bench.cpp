// The crash-protection snapshot of "Next Round" and the "Attempt Recovery" of a restarted host, at
// 1,000, 10,000 and 100,000 players, against one atomic write of the same file with the same
// fsyncs (the file's and the folder's) and one read of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_host.h"
#include "chat_text.h"
#include "core/lifecycle.h"
#include "fakes/files.h"
#include "link/link_session.h"
#include "race.h"
#include "store/recovery.h"

namespace {

void FillList(core::StateList& list, std::vector<std::string> items) {
  list.Clear();
  list.AppendAll(std::move(items));
}

// A night of n players: every one a candidate and in the door-prize pool, one in a hundred a
// winner already.
void EnterNight(core::HostConsole& host, std::size_t players) {
  std::vector<std::string> names;
  std::vector<std::string> scores;
  for (std::size_t i = 0; i < players; ++i) {
    names.push_back(bench::PlayerName(i));
    scores.push_back(std::to_string(5000 + 37 * (i % 1000)));
  }
  FillList(host.plyrlist, names);
  FillList(host.scorelist, scores);
  FillList(host.avylist, names);
  FillList(host.drawlist, names);
  names.resize(players / 100);
  FillList(host.winnerlist, names);
}

// The baseline's system calls cannot fail on a working temporary folder; if one does, the figures
// would mean nothing.
void Require(bool done) {
  if (!done) std::abort();
}

// Written beside the target, synced, renamed over it, the folder synced: as every snapshot is.
void WriteAtomically(const std::filesystem::path& target, const std::string& bytes) {
  const std::string temporary = target.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Require(fd >= 0);
  Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  Require(::fsync(fd) == 0 && ::close(fd) == 0);
  Require(::rename(temporary.c_str(), target.c_str()) == 0);
  const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Require(folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0);
}

void ReadBack(const std::filesystem::path& file, std::string& back) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  Require(fd >= 0);
  Require(::read(fd, back.data(), back.size()) == static_cast<ssize_t>(back.size()));
  Require(::close(fd) == 0);
}

void BM_SnapshotAndRecovery(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost running;
  EnterNight(running.host, players);
  store::SaveRecovery(running.host);  // the snapshot of the round before
  const std::filesystem::path file = running.data.Path() / store::kRecoveryFileName;
  const std::string bytes = testing_support::ReadBytes(file);
  std::string back(bytes.size(), '\0');
  const std::filesystem::path plain = running.data.Path() / "plain.ini";
  // The host started again after a crash, on the same data folder.
  bench::BenchHost spare;
  core::HostConsole restarted{spare.With(core::Folders{
      testing_support::Held(running.data.Path()), testing_support::Held(spare.scratch.Path())})};
  core::StartUp(restarted, hostlink::OpenLink);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    for (core::StateList* list : restarted.RosterLists()) list->Clear();
    for (core::StateList* list : {&restarted.avylist, &restarted.drawlist, &restarted.winnerlist}) {
      list->Clear();
    }
    race.Baseline([&] {
      WriteAtomically(plain, bytes);
      ReadBack(plain, back);
    });
    race.Command([&] {
      store::SaveRecovery(running.host);
      store::AttemptRecovery(restarted);
    });
  }
  if (restarted.plyrlist.Items() != running.host.plyrlist.Items() ||
      restarted.avylist.Items() != running.host.avylist.Items()) {
    state.SkipWithError("the recovery brought back other lists");
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_SnapshotAndRecovery)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

}  // namespace

BENCHMARK_MAIN();
