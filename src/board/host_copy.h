// What the board shows of the host, copied on the host thread: each list only when it changed,
// and into one text with the bounds of its items, so that the host pays a copy of bytes and the
// board's own thread does the sorting and the building of the pieces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/pieces.h"
#include "core/host_console.h"
#include "core/packed_lines.h"
#include "game/odds.h"
#include "history/round_history.h"

namespace board {

using ListCopy = std::shared_ptr<const core::PackedLines>;

struct HostCopy {
  RoundInfo round;  // small, and made from several of the host's fields at once
  ListCopy names = std::make_shared<const core::PackedLines>();
  ListCopy scores = names;
  ListCopy results = names;  // entries of core/round_results
  ListCopy winners = names;
  std::array<ListCopy, 3> reels{names, names, names};
  std::array<ListCopy, 3> holds{names, names, names};
  game::OddsSettings odds;
  // Rounds that did not change since the last copy are the same objects.
  std::shared_ptr<const History> history = std::make_shared<const History>();
};

class HostCopier {
 public:
  // The host as it stands now; lists that did not change are the same objects as last time.
  const HostCopy& Copy(const core::HostConsole& host, const history::RoundHistory* history);

 private:
  // A list's copy, made again only when the list's revision moved from the one it was made at.
  static void CopyList(const core::StateList& list, std::optional<std::uint64_t>& madeAt,
                       ListCopy& copy);
  void CopyHistory(const history::RoundHistory& history);

  HostCopy copy_;
  std::array<std::optional<std::uint64_t>, 10> madeAt_{};
  std::optional<std::uint64_t> historyFrom_;
};

}  // namespace board
