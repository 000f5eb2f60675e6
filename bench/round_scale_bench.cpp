// One whole round at 1,000, 10,000 and 100,000 players, as one room of that size plays it: the time
// of the host's own work, its own peak memory (the chat it is handed kept by the link before the
// round, so not counted), and the peak memory of the whole process with the simulated room,
// against the bytes of text the round leaves (the chat text and every list's text). The first two
// have goals of their own, not ratios: a room of 100,000 players within 0.25 s and 100 MiB.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_host.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "fakes/files.h"
#include "fakes/recording_ports.h"
#include "link/link_session.h"
#include "peak_memory.h"
#include "play_round.h"
#include "race.h"
#include "round_chat.h"
#include "sim_room/world.h"

namespace {

constexpr std::string_view kHostMemoryChild = "--host-memory-child";
constexpr std::string_view kRoomMemoryChild = "--room-memory-child";
constexpr double kMiB = 1 << 20;

void BM_RoundOfOneRoom(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  const std::string chat = bench::RoundChat(players);
  for ([[maybe_unused]] auto _ : state) {
    auto bench = std::make_unique<bench::BenchHost>();
    bench->link.text = chat;
    state.SetIterationTime(bench::SecondsOf([&] { bench::PlayRound(bench->host); }));
  }
  state.SetComplexityN(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_RoundOfOneRoom)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000, 100'000);
});

// A round of a few players first brings in the code and the collation data that any round reads,
// so that a peak counts the round's own memory.
void WarmUp() {
  bench::BenchHost warmUp;
  warmUp.link.text = bench::RoundChat(10);
  bench::PlayRound(warmUp.host);
}

int HostMemoryChild(std::size_t players) {
  WarmUp();
  auto bench = std::make_unique<bench::BenchHost>();
  bench->link.text = bench::RoundChat(players);
  bench::ReturnFreeMemory();
  bench::ResetPeak();
  const std::int64_t start = bench::ResidentBytes();
  bench::PlayRound(bench->host);
  bench::PrintChildMemory(static_cast<double>(bench::PeakResidentBytes() - start), 0);
  return 0;
}

// The text the host holds once a round is over: the chat text and every list's items, as bytes;
// the transcript is the chat text again.
double BytesOfText(const core::HostConsole& host) {
  double bytes = static_cast<double>(host.worldsawaytext.Text().size());
  for (const core::NamedList& list : core::NamedLists()) {
    const core::StateList& items = host.*list.member;
    if (&items == &host.WAList) continue;
    for (std::ptrdiff_t i = 0; i < items.Count(); ++i) {
      bytes += static_cast<double>(items.View(i).size());
    }
  }
  return bytes;
}

// The host on the simulated room, its clock virtual, as `--link sim --fast` runs it: the room
// keeps every line of the round in its window.
struct RoomHost {
  explicit RoomHost(std::size_t players)
      : room([&] {
          simroom::SimOptions options;
          options.players = static_cast<int>(players);
          options.scrollback = 10 * players;
          options.busyRate = 0.0;
          options.seed = 7;
          options.nowMs = [this] { return clock.NowMs(); };
          return options;
        }()) {
    core::StartUp(host, hostlink::OpenLink);
  }
  RoomHost(const RoomHost&) = delete;
  RoomHost& operator=(const RoomHost&) = delete;

  testing_support::TempFolder data;
  testing_support::TempFolder scratch;
  core::VirtualClock clock{43200.5, core::VirtualClock::WaitRecord::Dropped};
  core::StandardRandom random{7};
  testing_support::RecordingOperator messages;
  testing_support::RecordingWindowSystem windows;
  simroom::SimWorld room;
  core::HostConsole host{
      {room, clock, random, messages, windows,
       core::Folders{testing_support::Held(data.Path()), testing_support::Held(scratch.Path())}}};
};

// The operator gives the room time to answer after each command.
void PlayRoundInRoom(RoomHost& room) {
  constexpr int kRoomAnswersMs = 15000;
  bench::PlayRound(room.host, [&] { room.clock.Sleep(kRoomAnswersMs); });
}

int RoomMemoryChild(std::size_t players) {
  {
    RoomHost warmUp(10);
    PlayRoundInRoom(warmUp);
  }
  bench::ReturnFreeMemory();
  bench::ResetPeak();
  const std::int64_t start = bench::ResidentBytes();
  auto room = std::make_unique<RoomHost>(players);
  PlayRoundInRoom(*room);
  const std::int64_t peak = bench::PeakResidentBytes() - start;
  bench::PrintChildMemory(static_cast<double>(peak), BytesOfText(room->host));
  return 0;
}

// Runs the child of this program for the size and sets the figures it reports.
void MemoryOfChild(benchmark::State& state, std::string_view child, bool ratio) {
  const auto players = static_cast<std::size_t>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    std::vector<double> figures;
    const double seconds = bench::SecondsOf([&] {
      figures = bench::RunChild({std::string(child), std::to_string(players)});
    });
    state.SetIterationTime(seconds);
    if (figures.size() != 2 || (ratio && figures[1] <= 0)) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.counters["peak_MiB"] = figures[0] / kMiB;
    state.counters["baseline_MiB"] = figures[1] / kMiB;
    if (ratio) state.counters["ratio"] = figures[0] / figures[1];
  }
}

void BM_RoundHostMemory(benchmark::State& state) { MemoryOfChild(state, kHostMemoryChild, false); }
void BM_RoundMemoryAgainstText(benchmark::State& state) {
  MemoryOfChild(state, kRoomMemoryChild, true);
}
BENCHMARK(BM_RoundHostMemory)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundMemoryAgainstText)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && argv[1] == kHostMemoryChild) {
    return HostMemoryChild(static_cast<std::size_t>(std::stoul(argv[2])));
  }
  if (argc == 3 && argv[1] == kRoomMemoryChild) {
    return RoomMemoryChild(static_cast<std::size_t>(std::stoul(argv[2])));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
