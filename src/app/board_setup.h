// The scoreboard as the command line asks for it: on by default for a person (the window, a
// terminal), off for a script, or where --board says.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/options.h"
#include "board/board.h"

namespace app {

struct BoardSetup {
  std::unique_ptr<board::Board> board;  // none when off
  std::vector<std::string> notes;       // lines to tell the operator at start-up
};

// The board, or the one line that says why it cannot be had (exit status 2).
std::variant<BoardSetup, std::string> SetUpBoard(const Options& options, bool onByDefault);

}  // namespace app
