// What the board shows, in immutable pieces that the host thread builds and hands over: each is
// rebuilt only when what it comes from changed, and the board reads the ones it holds without
// any lock on the host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/odds.h"

namespace board {

struct RoundInfo {
  std::string round;   // the round counter, "3"
  std::string rounds;  // of how many, "25"
  int mode = 0;
  std::string modeCaption;
  std::string wild;  // the multipliers' read-outs
  std::string devil;
  std::string phase;  // "first spins sent: 12 of 20 players have held"
  bool operator==(const RoundInfo&) const = default;
};

struct Standing {
  std::string name;
  std::string score;
  std::optional<std::int64_t> change;  // this round's, once scored
  std::int64_t placesGained = 0;       // this round: up when positive, down when negative
  bool operator==(const Standing&) const = default;
};
// From the first place to the last.
struct Standings {
  std::vector<Standing> rows;
};

struct PlayerRound {
  std::string name;
  std::array<std::string, 3> reels;  // codes "00".."15", or empty before the first spin
  std::array<std::string, 3> holds;  // "1" held, "0" spun again, "99" not yet answered
  std::string result;                // "triple Gold Bar", "devils", "doubles", "singles", "none"
  std::optional<std::int64_t> change;
  bool operator==(const PlayerRound&) const = default;
};
// This round of every player, in roster order.
struct RoundReels {
  std::vector<PlayerRound> rows;
};

// The top of the standings and those players' rounds, in their places: what the page shows and
// what its event stream follows, so that a viewer is sent a hundred rows, not the whole roster.
inline constexpr std::size_t kShownPlaces = 100;
struct Shown {
  Standings standings;
  RoundReels reels;
};

struct DoorPrizes {
  std::vector<std::string> winners;
};

// The odds of one round for the current settings, or why they cannot be computed.
struct Odds {
  std::variant<game::RoundOdds, std::string> odds;
};

// One round of the tournament's history: every player's score after it.
struct HistoryRound {
  std::string round;
  std::vector<std::pair<std::string, std::int64_t>> scores;
};
struct History {
  std::vector<std::shared_ptr<const HistoryRound>> rounds;
  bool incomplete = false;  // a round or the file could not be kept
};

struct Pieces {
  std::shared_ptr<const RoundInfo> round;
  std::shared_ptr<const Standings> standings;
  std::shared_ptr<const RoundReels> reels;
  std::shared_ptr<const Shown> shown;
  std::shared_ptr<const DoorPrizes> doorPrizes;
  std::shared_ptr<const Odds> odds;
  std::shared_ptr<const History> history;
};

// The pieces of a host with nothing yet to show, until the first are handed over.
inline Pieces EmptyPieces() {
  return {std::make_shared<const RoundInfo>(),
          std::make_shared<const Standings>(),
          std::make_shared<const RoundReels>(),
          std::make_shared<const Shown>(),
          std::make_shared<const DoorPrizes>(),
          std::make_shared<const Odds>(Odds{std::string("no odds yet")}),
          std::make_shared<const History>()};
}

}  // namespace board
