// One whole round at 1,000, 10,000 and 100,000 players, as one room of that size plays it: the time
// of the host's own work, whose goal is a time of its own, not a ratio (a room of 100,000 players
// within 0.25 s), and the peak memory of the whole process with the simulated room, against the
// bytes of text the round leaves (the chat text and every list's text).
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

constexpr std::string_view kRoomMemoryChild = "--room-memory-child";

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

void BM_RoundMemoryAgainstText(benchmark::State& state) {
  bench::MeasureChild(state, kRoomMemoryChild, true);
}
BENCHMARK(BM_RoundMemoryAgainstText)->Apply(bench::ChildSizes);

}  // namespace

int main(int argc, char** argv) {
  return bench::MainWithChildren(argc, argv, {{kRoomMemoryChild, RoomMemoryChild}});
}
