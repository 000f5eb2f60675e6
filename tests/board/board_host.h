// A host on the script link with the scoreboard beside it, told after every line as the
// front-ends tell it.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "board/board.h"
#include "console/console_fixture.h"
#include "history/round_history.h"

namespace testing_support {

struct BoardHost {
  explicit BoardHost(board::ServerLimits limits = {}, const history::DatabaseOptions& kept = {})
      : history(Held(console.data.Path()), kept) {
    // Draws enough for a round's spins, spread over the reels' codes.
    for (int i = 0; i < 400; ++i) console.random.values.push_back((i * 37 % 100) / 100.0);
    auto opened = board::Board::Open("127.0.0.1", 0, limits);
    board = std::move(std::get<std::unique_ptr<board::Board>>(opened));
    console.host.ports.history = &history;
    board->ReadHistoryFrom(history);
    board->Publish(console.host);
  }
  // Runs each line as the console does, and tells the board after it, as the front-ends do.
  void Play(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
      console.Run({line});
      board->Publish(console.host);
    }
  }
  void Register(const std::vector<std::string>& names) {
    for (const std::string& name : names) Play({"chat ESP from " + name + ": Register me!"});
    Play({"click Get Regs"});
  }
  [[nodiscard]] unsigned short Port() const { return board->Port(); }

  testing_support::ConsoleHost console;
  history::RoundHistory history;
  std::unique_ptr<board::Board> board;
};

}  // namespace testing_support
