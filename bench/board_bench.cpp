// A whole round of 10,000 players with the scoreboard told after every command, with no viewer
// and with 1,000 viewers following its events, against the same round with no scoreboard.
#include <benchmark/benchmark.h>

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <memory>
#include <string>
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

// Viewers on the loopback following /events on a thread of their own, reading as a browser does.
class Viewers {
 public:
  Viewers(unsigned short port, std::size_t count) {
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

 private:
  struct Viewer {
    explicit Viewer(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    std::array<char, 1 << 16> buffer{};
  };
  void Read(Viewer& viewer) {
    viewer.socket.async_read_some(asio::buffer(viewer.buffer),
                                  [this, &viewer](boost::system::error_code error, std::size_t) {
                                    if (!error) Read(viewer);
                                  });
  }

  asio::io_context io_;
  std::vector<std::unique_ptr<Viewer>> viewers_;
  std::thread thread_;
};

void BM_RoundWithBoard(benchmark::State& state) {
  const auto players = static_cast<std::size_t>(state.range(0));
  const auto viewers = static_cast<std::size_t>(state.range(1));
  const std::string chat = bench::RoundChat(players);
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    // A board of its own for each host, as a run has: it follows one host's lists. Room for the
    // viewers' own ends of the connections too, in this one process.
    auto opened = board::Board::Open("127.0.0.1", 0, {.viewers = 2 * viewers + 16});
    const auto board = std::move(std::get<std::unique_ptr<board::Board>>(opened));
    const Viewers following(board->Port(), viewers);
    bench::BenchHost plain;
    bench::BenchHost watched;
    plain.link.text = chat;
    watched.link.text = chat;
    race.Baseline([&] { bench::PlayRound(plain.host); });
    race.Command([&] { bench::PlayRound(watched.host, [&] { board->Publish(watched.host); }); });
  }
  state.counters["viewers"] = static_cast<double>(viewers);
  race.Report(static_cast<std::int64_t>(players));
}
BENCHMARK(BM_RoundWithBoard)
    ->Args({10'000, 0})
    ->Args({10'000, 1'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
