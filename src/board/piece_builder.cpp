/*
 * Turns the host's lists and settings into the immutable pieces that the board shows.
 * PieceBuilder::Build goes through the pieces in turn, decides whether the source of each has
 * changed, and has a helper make a fresh object only then; otherwise the old pointer stays. Three
 * ways of noticing a change are used: list revisions, a comparison of values, and the history's
 * own change mark. A replaced piece is never altered, so whoever still holds the old pointer can
 * go on reading it.
 */
#include "board/piece_builder.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/first_spins.h"
#include "core/game_modes.h"
#include "core/payout_table.h"
#include "core/round_phase.h"
#include "core/round_results.h"
#include "game/spin_reels.h"
#include "players/standings.h"
#include "players/standings_order.h"

namespace board {
namespace {

// Stands in a player's hold list until the answer is in; compared as text, like the lists' other
// entries.
constexpr const char* kNotAnswered = "99";

// The revisions come out in the order of the lists given, and Changed compares them by position,
// so each piece must name its lists in the same order every time.
std::vector<std::uint64_t> RevisionsOf(std::initializer_list<const core::StateList*> lists) {
  std::vector<std::uint64_t> revisions;
  revisions.reserve(lists.size());
  for (const core::StateList* list : lists) revisions.push_back(list->Revision());
  return revisions;
}

// Replaces the kept revisions and says whether they changed.
bool Changed(std::vector<std::uint64_t>& kept, std::vector<std::uint64_t> now) {
  // On the first build the kept vector is empty and differs from any non-empty one, so the first
  // call reports a change.
  if (kept == now) return false;
  kept = std::move(now);
  return true;
}

// "first spins sent: 12 of 20 players have held": the round's phase, with the holds counted
// while they are being read.
std::string PhaseText(const core::HostConsole& host) {
  const core::RoundPhase phase = core::PhaseOf(host);
  if (phase.name != core::kFirstSpinsSent && phase.name != "holds missing") return phase.name;
  std::ptrdiff_t spun = 0;
  std::ptrdiff_t held = 0;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    // A player without a first spin counts on neither side. With 20 spun and 12 of them answered
    // the text ends in "12 of 20", however long the roster is. Only the first reel's hold is
    // looked at to tell whether a player has answered.
    if (!core::HasFirstSpin(host, i)) continue;
    ++spun;
    if (host.Hold1List.View(i) != kNotAnswered) ++held;
  }
  return phase.name + ": " + std::to_string(held) + " of " + std::to_string(spun) +
         " players have held";
}

// A negative mode becomes a huge unsigned number in the cast, so the one comparison with the
// captions' size rejects it as well as a mode that is too high; the caption is then empty.
RoundInfo RoundInfoOf(const core::HostConsole& host) {
  const auto mode = static_cast<std::size_t>(host.mode);
  return {host.RoundBox[0],
          host.RoundBox[1],
          host.mode,
          mode < core::kModeCaptions.size() ? std::string(core::kModeCaptions[mode]) : "",
          host.WildLbl(),
          host.DevilLbl(),
          PhaseText(host)};
}

// A triple whose row lies outside the payout table, a negative one included, is still called
// "triple", without a label. A loss leaves the switch and gives "none", which differs from the
// empty text of a player who has no result yet.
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

// The places of the roster positions in this order: place[position].
std::vector<std::size_t> PlacesOf(const std::vector<std::size_t>& order) {
  // Inverts the order: {2, 0, 1} means position 2 leads, and gives {1, 2, 0}, so position 0 is in
  // place 1. Each position must occur exactly once in the order.
  std::vector<std::size_t> places(order.size());
  for (std::size_t place = 0; place < order.size(); ++place) places[order[place]] = place;
  return places;
}

// Ranks the roster twice by the same rule, once by the present scores and once by the scores less
// this round's change, and compares each player's two places.
Standings StandingsOf(const core::HostConsole& host) {
  const std::ptrdiff_t count = host.plyrlist.Count();
  std::vector<std::int64_t> scores;
  std::vector<std::int64_t> before;  // the scores as the round began
  std::vector<std::optional<std::int64_t>> changes;
  scores.reserve(static_cast<std::size_t>(count));
  before.reserve(static_cast<std::size_t>(count));
  changes.reserve(static_cast<std::size_t>(count));
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    scores.push_back(players::WholeScore(host.scorelist.View(i)));
    const auto result = core::ResultOf(host, i);
    changes.push_back(result ? std::optional(result->change) : std::nullopt);
    // A score of 500 with a change of 200 began the round at 300. A player without a result keeps
    // the present score here, yet can still lose or gain places as others move.
    before.push_back(scores.back() - (result ? result->change : 0));
  }
  const std::vector<std::size_t> order = players::StandingsOrder(scores);
  const std::vector<std::size_t> placesBefore = PlacesOf(players::StandingsOrder(before));
  Standings standings;
  standings.rows.reserve(order.size());
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::size_t player = order[place];
    const auto position = static_cast<std::ptrdiff_t>(player);
    // Both places count from 0: from place 4 to place 1 is 3 gained. The casts come before the
    // subtraction because unsigned places would wrap around for a player who fell.
    standings.rows.push_back(
        {std::string(host.plyrlist.View(position)), std::string(host.scorelist.View(position)),
         changes[player],
         static_cast<std::int64_t>(placesBefore[player]) - static_cast<std::int64_t>(place)});
  }
  return standings;
}

// One index addresses the same player in the roster, the reels, the holds and the results, so
// these lists must stay in step.
RoundReels ReelsOf(const core::HostConsole& host) {
  RoundReels reels;
  reels.rows.reserve(static_cast<std::size_t>(host.plyrlist.Count()));
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    const auto result = core::ResultOf(host, i);
    const auto text = [i](const core::StateList& list) { return std::string(list.View(i)); };
    reels.rows.push_back({text(host.plyrlist),
                          {text(host.Reel1L), text(host.Reel2L), text(host.Reel3L)},
                          {text(host.Hold1List), text(host.Hold2List), text(host.Hold3List)},
                          result ? ResultText(*result) : std::string(),
                          result ? std::optional(result->change) : std::nullopt});
  }
  return reels;
}

// The odds as "spinvane odds" gives them: for a player at the Start Point.
game::OddsSettings OddsSettingsOf(const core::HostConsole& host) {
  return {host.PayAmmt, host.mode, game::ReadMultipliers(host),
          players::WholeScore(host.PayAmmt[core::kStartPointField])};
}

// Copies the whole history with its scores turned into numbers, so the work grows with rounds
// times players; Build calls it only when the history's change mark has moved.
History HistoryOf(const history::RoundHistory& kept) {
  History history;
  history.incomplete = kept.Incomplete();
  history.rounds.reserve(kept.Rounds().size());
  for (const history::RoundRecord& record : kept.Rounds()) {
    HistoryRound round{std::to_string(record.round), {}};
    round.scores.reserve(record.players.size());
    for (const history::PlayerRound& player : record.players) {
      round.scores.emplace_back(player.player, players::WholeScore(player.score));
    }
    history.rounds.push_back(std::move(round));
  }
  return history;
}

// A field added to the settings must be compared here too, or a change to it alone would leave the
// old odds on the board.
bool SameSettings(const game::OddsSettings& a, const game::OddsSettings& b) {
  return a.payouts == b.payouts && a.mode == b.mode && a.multipliers.wild == b.multipliers.wild &&
         a.multipliers.devil == b.multipliers.devil && a.score == b.score;
}

}  // namespace

// The reference is to the builder's own member, which the next call changes; a caller that needs
// the pieces longer copies them, which copies only the pointers.
const Pieces& PieceBuilder::Build(const core::HostConsole& host,
                                  const history::RoundHistory* history) {
  // The round's texts are made anew on every call and compared by value, since they come from
  // several boxes and labels rather than from lists with revisions.
  if (RoundInfo round = RoundInfoOf(host); !pieces_.round || !(*pieces_.round == round)) {
    pieces_.round = std::make_shared<const RoundInfo>(std::move(round));
  }
  // Changed stands first so that the revisions are noted even when there is no piece yet. The
  // results count as a source because the changes and the places gained derive from them.
  if (Changed(standingsFrom_, RevisionsOf({&host.plyrlist, &host.scorelist, &host.roundResults})) ||
      !pieces_.standings) {
    pieces_.standings = std::make_shared<const Standings>(StandingsOf(host));
  }
  if (Changed(reelsFrom_, RevisionsOf({&host.plyrlist, &host.Reel1L, &host.Reel2L, &host.Reel3L,
                                       &host.Hold1List, &host.Hold2List, &host.Hold3List,
                                       &host.roundResults})) ||
      !pieces_.reels) {
    pieces_.reels = std::make_shared<const RoundReels>(ReelsOf(host));
  }
  if (Changed(doorPrizesFrom_, RevisionsOf({&host.winnerlist})) || !pieces_.doorPrizes) {
    pieces_.doorPrizes = std::make_shared<const DoorPrizes>(DoorPrizes{host.winnerlist.Items()});
  }
  // The settings are kept only after the odds are made: should the computation throw, the next
  // build finds the old settings and tries again.
  if (game::OddsSettings settings = OddsSettingsOf(host);
      !oddsFrom_ || !SameSettings(*oddsFrom_, settings)) {
    pieces_.odds = std::make_shared<const Odds>(Odds{game::ComputeOdds(settings)});
    oddsFrom_ = std::move(settings);
  }
  if (history != nullptr && historyFrom_ != history->Changes()) {
    pieces_.history = std::make_shared<const History>(HistoryOf(*history));
    historyFrom_ = history->Changes();
  }
  // Without a history, or with one whose mark has not moved since the start, the piece is an empty
  // history, so readers can follow the pointer unchecked.
  if (!pieces_.history) pieces_.history = std::make_shared<const History>();
  return pieces_;
}

}  // namespace board
