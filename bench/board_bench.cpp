// A whole round of 10,000 players with the scoreboard told after every command, with no viewer
// and with 1,000 viewers following its events, against the same round with no scoreboard; and how
// long the last change of the round takes to reach every viewer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "bench_host.h"
#include "board/board.h"
#include "play_round.h"
#include "race.h"
#include "round_chat.h"

namespace {

namespace asio = boost::asio;

// Viewers on the loopback following /events on a thread of their own, reading as a browser does,
// each watching its stream for a marker text.
class Viewers {
 public:
  Viewers(unsigned short port, std::size_t count, std::string marker) : marker_(std::move(marker)) {
    const asio::ip::tcp::endpoint board(asio::ip::make_address("127.0.0.1"), port);
    for (std::size_t i = 0; i < count; ++i) {
      auto& viewer = viewers_.emplace_back(std::make_unique<Viewer>(io_));
      viewer->socket.connect(board);
      asio::write(
          viewer->socket,
          asio::buffer(std::string_view("GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")));
      Read(*viewer);
    }
    thread_ = std::thread([this] { io_.run(); });
  }
  Viewers(const Viewers&) = delete;
  Viewers& operator=(const Viewers&) = delete;
  ~Viewers() {
    io_.stop();
    thread_.join();
  }

  // How many viewers have seen the marker so far.
  [[nodiscard]] std::size_t Marked() const { return marked_; }

 private:
  struct Viewer {
    explicit Viewer(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    std::array<char, 1 << 16> buffer{};
    std::string tail;  // the end of the last read, where the marker may begin
    bool marked = false;
  };
  void Read(Viewer& viewer) {
    viewer.socket.async_read_some(asio::buffer(viewer.buffer),
                                  [this, &viewer](boost::system::error_code error, std::size_t n) {
                                    if (error) return;
                                    if (!viewer.marked) {
                                      viewer.tail.append(viewer.buffer.data(), n);
                                      if (viewer.tail.find(marker_) != std::string::npos) {
                                        viewer.marked = true;
                                        ++marked_;
                                      } else if (viewer.tail.size() > marker_.size()) {
                                        viewer.tail.erase(0, viewer.tail.size() - marker_.size());
                                      }
                                    }
                                    Read(viewer);
                                  });
  }

  std::string marker_;
  std::atomic<std::size_t> marked_ = 0;
  asio::io_context io_;
  std::vector<std::unique_ptr<Viewer>> viewers_;
  std::thread thread_;
};

// The round counter the host shows once the round is over, and what its change looks like in
// the event stream.
constexpr std::string_view kLastRound = "9999";
constexpr std::string_view kLastRoundEvent = R"("round":"9999")";

// From the board's being told the last change until every viewer has had it.
double MillisecondsUntilEveryViewerHas(board::Board& board, core::HostConsole& host,
                                       const Viewers& viewers, std::size_t count) {
  constexpr auto kLongest = std::chrono::seconds(10);
  const auto start = std::chrono::steady_clock::now();
  host.RoundBox[0] = kLastRound;
  board.Publish(host);
  while (viewers.Marked() < count && std::chrono::steady_clock::now() - start < kLongest) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_RoundWithBoard(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  const auto viewers = static_cast<std::size_t>(state.range(1));
  const std::string chat = bench::RoundChat(players);
  bench::Race race(state);
  double slowestViewerMs = 0;
  for ([[maybe_unused]] auto _ : state) {
    // A board of its own for each host, as a run has: it follows one host's lists. Room for the
    // viewers' own ends of the connections too, in this one process.
    auto opened = board::Board::Open("127.0.0.1", 0, {.viewers = 2 * viewers + 16});
    const auto board = std::move(std::get<std::unique_ptr<board::Board>>(opened));
    const Viewers following(board->Port(), viewers, std::string(kLastRoundEvent));
    bench::BenchHost plain;
    bench::BenchHost watched;
    plain.link.text = chat;
    watched.link.text = chat;
    race.Baseline([&] { bench::PlayRound(plain.host); });
    race.Command([&] { bench::PlayRound(watched.host, [&] { board->Publish(watched.host); }); });
    slowestViewerMs = std::max(
        slowestViewerMs, MillisecondsUntilEveryViewerHas(*board, watched.host, following, viewers));
    if (following.Marked() < viewers) state.SkipWithError("a viewer never had the last change");
  }
  state.counters["viewers"] = static_cast<double>(viewers);
  state.counters["last_change_to_every_viewer_ms"] = slowestViewerMs;
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_RoundWithBoard)
    ->Args({10'000, 0})
    ->Args({10'000, 1'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
