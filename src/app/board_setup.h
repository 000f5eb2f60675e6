// The scoreboard as the command line asks for it: on by default for a person (the window, a
// terminal), off for a script, or where --board says.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/options.h"
#include "board/board.h"
#include "core/host_console.h"
#include "history/round_history.h"

namespace app {

struct BoardSetup {
  std::unique_ptr<board::Board> board;  // none when off
  std::vector<std::string> notes;       // lines to tell the operator at start-up

  // The host's clock: the given one, through one that tells the board the host at each wait
  // of a command when the board is on.
  core::Clock& HostClock(core::Clock& clock);
  // Starts the board on the host: the rounds of the history, then the host as it stands.
  void Start(const core::HostConsole& host, const history::RoundHistory* history);

 private:
  std::optional<board::PublishingClock> publishingClock_;
};

// The board, or the one line that says why it cannot be had (exit status 2).
std::variant<BoardSetup, std::string> SetUpBoard(const Options& options, bool onByDefault);

}  // namespace app
