#include "board/piece_builder.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/payout_table.h"
#include "core/round_results.h"
#include "players/standings.h"
#include "players/standings_order.h"

namespace board {
namespace {

std::string ResultText(const core::RoundResult& result) {
  switch (result.outcome.win) {
    case core::Win::Devil:
      return "devils";
    case core::Win::Triple: {
      const auto row = static_cast<std::size_t>(result.outcome.tripleRow);
      return row < core::kTripleRows
                 ? "triple " + std::string(core::kPayoutLabelCaptions[core::PayoutLabelOf(row)])
                 : "triple";
    }
    case core::Win::Doubles:
      return "doubles";
    case core::Win::Singles:
      return "singles";
    case core::Win::Loss:
      break;
  }
  return "none";
}

// The item at a position of a copied list; past its end, the empty text, as the host's lists give.
std::string_view ItemOf(const ListCopy& list, std::size_t position) {
  return position < list->Count() ? list->Line(position) : std::string_view();
}

std::optional<core::RoundResult> ResultAt(const HostCopy& copy, std::size_t position) {
  return core::ResultOfEntry(ItemOf(copy.results, position));
}

// The places of the roster positions in this order: place[position].
std::vector<std::size_t> PlacesOf(const std::vector<std::size_t>& order) {
  std::vector<std::size_t> places(order.size());
  for (std::size_t place = 0; place < order.size(); ++place) places[order[place]] = place;
  return places;
}

// The standings, and the roster position of each place in order.
Standings StandingsOf(const HostCopy& copy, std::vector<std::size_t>& order) {
  const std::size_t count = copy.names->Count();
  std::vector<std::int64_t> scores;
  std::vector<std::int64_t> before;  // the scores as the round began
  std::vector<std::optional<std::int64_t>> changes;
  scores.reserve(count);
  before.reserve(count);
  changes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    scores.push_back(players::WholeScore(ItemOf(copy.scores, i)));
    const auto result = ResultAt(copy, i);
    changes.push_back(result ? std::optional(result->change) : std::nullopt);
    before.push_back(scores.back() - (result ? result->change : 0));
  }
  order = players::StandingsOrder(scores);
  const std::vector<std::size_t> placesBefore = PlacesOf(players::StandingsOrder(before));
  Standings standings;
  standings.rows.reserve(order.size());
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::size_t player = order[place];
    standings.rows.push_back(
        {std::string(ItemOf(copy.names, player)), std::string(ItemOf(copy.scores, player)),
         changes[player],
         static_cast<std::int64_t>(placesBefore[player]) - static_cast<std::int64_t>(place)});
  }
  return standings;
}

RoundReels ReelsOf(const HostCopy& copy) {
  RoundReels reels;
  reels.rows.reserve(copy.names->Count());
  for (std::size_t i = 0; i < copy.names->Count(); ++i) {
    const auto result = ResultAt(copy, i);
    auto& row = reels.rows.emplace_back();
    row.name = ItemOf(copy.names, i);
    for (std::size_t reel = 0; reel < 3; ++reel) {
      row.reels[reel] = ItemOf(copy.reels[reel], i);
      row.holds[reel] = ItemOf(copy.holds[reel], i);
    }
    if (result) {
      row.result = ResultText(*result);
      row.change = result->change;
    }
  }
  return reels;
}

DoorPrizes DoorPrizesOf(const HostCopy& copy) {
  DoorPrizes prizes;
  prizes.winners.reserve(copy.winners->Count());
  for (std::size_t i = 0; i < copy.winners->Count(); ++i) {
    prizes.winners.emplace_back(copy.winners->Line(i));
  }
  return prizes;
}

Shown ShownOf(const Standings& standings, const RoundReels& reels,
              const std::vector<std::size_t>& order) {
  Shown shown;
  const std::size_t places = std::min(kShownPlaces, standings.rows.size());
  shown.standings.rows.assign(standings.rows.begin(),
                              standings.rows.begin() + static_cast<std::ptrdiff_t>(places));
  for (std::size_t place = 0; place < places; ++place) {
    if (order[place] < reels.rows.size()) shown.reels.rows.push_back(reels.rows[order[place]]);
  }
  return shown;
}

bool SameSettings(const game::OddsSettings& a, const game::OddsSettings& b) {
  return a.payouts == b.payouts && a.mode == b.mode && a.multipliers.wild == b.multipliers.wild &&
         a.multipliers.devil == b.multipliers.devil && a.score == b.score;
}

}  // namespace

const Pieces& PieceBuilder::Build(const HostCopy& copy) {
  const HostCopy* from = from_ ? &*from_ : nullptr;
  if (!from || !(from->round == copy.round)) {
    pieces_.round = std::make_shared<const RoundInfo>(copy.round);
  }
  const bool rosterChanged = !from || from->names != copy.names || from->results != copy.results;
  const bool standingsChanged = rosterChanged || from->scores != copy.scores;
  const bool reelsChanged = rosterChanged || from->reels != copy.reels || from->holds != copy.holds;
  if (standingsChanged) {
    pieces_.standings = std::make_shared<const Standings>(StandingsOf(copy, order_));
  }
  if (reelsChanged) pieces_.reels = std::make_shared<const RoundReels>(ReelsOf(copy));
  if (standingsChanged || reelsChanged) {
    pieces_.shown =
        std::make_shared<const Shown>(ShownOf(*pieces_.standings, *pieces_.reels, order_));
  }
  if (!from || from->winners != copy.winners) {
    pieces_.doorPrizes = std::make_shared<const DoorPrizes>(DoorPrizesOf(copy));
  }
  if (!from || !SameSettings(from->odds, copy.odds)) {
    pieces_.odds = std::make_shared<const Odds>(Odds{game::ComputeOdds(copy.odds)});
  }
  pieces_.history = copy.history;
  from_ = copy;
  return pieces_;
}

}  // namespace board
