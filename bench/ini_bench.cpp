// The crash-protection snapshot of "Next Round" and the "Attempt Recovery" that reads it back, at
// 1,000, 10,000 and 100,000 players: on a restarted host; over a live roster that the file does
// not hold, which is kept in the backup file first; and in the middle of a round, from a snapshot
// of the same roster a round earlier. Against the bytes the machine must write and read for it:
// one atomic write of the snapshot with the same fsyncs (the file's and the folder's), one of the
// backup where one is kept, and one read of the snapshot.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_host.h"
#include "chat_text.h"
#include "core/lifecycle.h"
#include "fakes/files.h"
#include "game/round_sequence.h"
#include "link/link_session.h"
#include "link/read_chat.h"
#include "race.h"
#include "round_chat.h"
#include "store/recovery.h"

namespace {

void FillList(core::StateList& list, std::vector<std::string> items) {
  list.Clear();
  list.AppendAll(std::move(items));
}

// Each player's score at a point of the night: `round` moves every score on.
std::vector<std::string> Scores(std::size_t players, std::size_t round) {
  std::vector<std::string> scores;
  scores.reserve(players);
  for (std::size_t i = 0; i < players; ++i) {
    scores.push_back(std::to_string(5000 + 37 * ((i + round) % 1000)));
  }
  return scores;
}

// A night of n players, player `first` the first: every one a candidate and in the door-prize
// pool, one in a hundred a winner already; `round` tells the scores.
void EnterNight(core::HostConsole& host, std::size_t players, std::size_t round = 0,
                std::size_t first = 0) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < players; ++i) names.push_back(bench::PlayerName(first + i));
  FillList(host.plyrlist, names);
  FillList(host.scorelist, Scores(players, round));
  FillList(host.avylist, names);
  FillList(host.drawlist, names);
  names.resize(players / 100);
  FillList(host.winnerlist, names);
}

// A second host on the data folder of another: the one that reads its snapshot after a restart,
// or the one that wrote the snapshot of an earlier point.
struct HostOn {
  explicit HostOn(const testing_support::TempFolder& data)
      : host{spare.With(core::Folders{testing_support::Held(data.Path()),
                                      testing_support::Held(spare.scratch.Path())})} {
    core::StartUp(host, hostlink::OpenLink);
  }
  bench::BenchHost spare;
  core::HostConsole host;
};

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

// The bytes that a snapshot and a recovery wrote into the data folder, written and read again
// plainly in a folder of their own.
class PlainFiles {
 public:
  explicit PlainFiles(const std::filesystem::path& data)
      : snapshot_(testing_support::ReadBytes(data / store::kRecoveryFileName)),
        backup_(testing_support::ReadBytes(data / store::kRecoveryBackupFileName)),
        back_(snapshot_.size(), '\0') {}

  void WriteAndRead() {
    WriteAtomically(folder_.Path() / "plain.ini", snapshot_);
    if (!backup_.empty()) WriteAtomically(folder_.Path() / "plain-backup.ini", backup_);
    ReadBack(folder_.Path() / "plain.ini", back_);
  }
  [[nodiscard]] double Megabytes() const {
    return static_cast<double>(snapshot_.size() + backup_.size()) / 1e6;
  }

 private:
  testing_support::TempFolder folder_;
  std::string snapshot_;
  std::string backup_;
  std::string back_;
};

// Times the snapshot of `saving` and the recovery of `recovering` from it, each iteration from the
// state that `prepare` gives the two, against their bytes written and read plainly.
void RaceRecovery(benchmark::State& state, const testing_support::TempFolder& data,
                  core::HostConsole& saving, core::HostConsole& recovering,
                  const std::function<void()>& prepare) {
  std::filesystem::remove(data.Path() / store::kRecoveryBackupFileName);
  prepare();
  store::SaveRecovery(saving);
  store::AttemptRecovery(recovering);  // once untimed, for the bytes the two write
  PlainFiles plain(data.Path());
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    prepare();
    race.Baseline([&] { plain.WriteAndRead(); });
    race.Command([&] {
      store::SaveRecovery(saving);
      store::AttemptRecovery(recovering);
    });
  }
  if (recovering.plyrlist.Items() != saving.plyrlist.Items() ||
      recovering.scorelist.Items() != saving.scorelist.Items() ||
      recovering.avylist.Items() != saving.avylist.Items()) {
    state.SkipWithError("the recovery brought back other lists");
  }
  state.counters["file_MB"] = plain.Megabytes();
  race.Report(state.range(0));
}

void BM_SnapshotAndRecovery(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost running;
  EnterNight(running.host, players);
  HostOn restarted(running.data);
  RaceRecovery(state, running.data, running.host, restarted.host, [&] {
    for (core::StateList* list : restarted.host.RosterLists()) list->Clear();
    for (core::StateList* list :
         {&restarted.host.avylist, &restarted.host.drawlist, &restarted.host.winnerlist}) {
      list->Clear();
    }
  });
}
BENCHMARK(BM_SnapshotAndRecovery)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// The live host's night is another than the file's: half its players are the file's, the other
// half have come since, and every score is another. The backup keeps it before the file replaces
// every list.
void BM_RecoveryOverLiveRoster(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost running;
  EnterNight(running.host, players);
  HostOn live(running.data);
  RaceRecovery(state, running.data, running.host, live.host,
               [&] { EnterNight(live.host, players, 1, players / 2); });
}
BENCHMARK(BM_RecoveryOverLiveRoster)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// The chat of a round up to the hold replies of its first half of the players.
std::string WithHalfTheHolds(std::string chat) {
  const std::size_t holds = chat.find(": I hold ");
  const std::size_t cut = chat.find("\r\n", holds + (chat.size() - holds) / 2);
  chat.resize(cut + 2);
  return chat;
}

// The live host is in the middle of a round, its first spins sent and half the holds in, when it
// recovers from the snapshot of the same roster a round earlier, whose scores were others and
// whose order was another (before "List Scores" sorted the roster): the backup keeps the live
// lists, and the round's entries follow their players to their places in the file's order.
void BM_RecoveryMidRound(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost live;
  bench::FirstSpinsSent(live, players);
  live.link.text = WithHalfTheHolds(live.link.text);
  hostlink::ReadChat(live.host);
  game::CollectHolds(live.host);
  const auto rosterLists = live.host.RosterLists();
  std::vector<std::vector<std::string>> liveRoster;
  for (const core::StateList* list : rosterLists) liveRoster.push_back(list->Items());
  HostOn earlier(live.data);
  for (const auto list : {&core::HostConsole::avylist, &core::HostConsole::drawlist,
                          &core::HostConsole::winnerlist}) {
    FillList(earlier.host.*list, (live.host.*list).Items());
  }
  // The player at i stood at i * 7919 % n before the sort; 7919 is a prime that divides no size
  // used here.
  std::vector<std::string> order;
  for (std::size_t i = 0; i < players; ++i) order.push_back(liveRoster[0][i * 7919 % players]);
  FillList(earlier.host.plyrlist, order);
  FillList(earlier.host.scorelist, Scores(players, 1));
  RaceRecovery(state, live.data, earlier.host, live.host, [&] {
    for (std::size_t l = 0; l < rosterLists.size(); ++l) FillList(*rosterLists[l], liveRoster[l]);
  });
  // The reels and holds of the player now at i are those of their place in the live order.
  for (std::size_t i = 0; i < players; ++i) {
    if (live.host.Reel1L.View(static_cast<std::ptrdiff_t>(i)) !=
            liveRoster[2][i * 7919 % players] ||
        live.host.Hold1List.View(static_cast<std::ptrdiff_t>(i)) !=
            liveRoster[5][i * 7919 % players]) {
      state.SkipWithError("the round's entries did not follow their players");
      break;
    }
  }
}
BENCHMARK(BM_RecoveryMidRound)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

}  // namespace

BENCHMARK_MAIN();
