// Builds the board's pieces on the board's thread from the host's copy, each again only when what
// it comes from changed since the last build.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/host_copy.h"
#include "board/pieces.h"
#include "game/odds.h"

namespace board {

class PieceBuilder {
 public:
  // The pieces of the host as copied; pieces whose sources did not change are the same objects
  // as last time.
  const Pieces& Build(const HostCopy& copy);

 private:
  Pieces pieces_;
  std::vector<std::size_t> order_;  // the roster position of each place of the standings
  std::optional<HostCopy> from_;    // the copy the pieces were built from
};

}  // namespace board
