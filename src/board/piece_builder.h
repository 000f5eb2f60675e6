// Builds the board's pieces on the host thread from the host's state, each again only when what
// it comes from changed since the last build.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/pieces.h"
#include "core/host_console.h"
#include "game/odds.h"
#include "history/round_history.h"

namespace board {

class PieceBuilder {
 public:
  // The pieces as the host stands now; pieces whose sources did not change are the same objects
  // as last time.
  // The history, when given, is read on the host thread as well.
  const Pieces& Build(const core::HostConsole& host, const history::RoundHistory* history);

 private:
  Pieces pieces_;
  std::vector<std::uint64_t> standingsFrom_;
  std::vector<std::uint64_t> reelsFrom_;
  std::vector<std::uint64_t> doorPrizesFrom_;
  std::optional<game::OddsSettings> oddsFrom_;
  std::optional<std::uint64_t> historyFrom_;
};

}  // namespace board
