/*
 * Copies from the host what the scoreboard shows, redoing only the parts that changed. Copy
 * rebuilds the small round and odds values each time, but goes through CopyList and CopyHistory
 * for the rest, which compare a stored revision or change number with the current one and return
 * early when they match. Changed parts are built as new shared objects and swapped in, so a holder
 * of an earlier pointer keeps its contents unaltered. The returned reference is to the copier's
 * own member, which the next Copy overwrites.
 */
#include "board/host_copy.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/first_spins.h"
#include "core/game_modes.h"
#include "core/payout_table.h"
#include "core/round_phase.h"
#include "game/spin_reels.h"
#include "players/standings.h"

namespace board {
namespace {

constexpr std::string_view kNotAnswered = "99";

// "first spins sent: 12 of 20 players have held": the round's phase, with the holds counted
// while they are being read.
std::string PhaseText(const core::HostConsole& host) {
  const core::RoundPhase phase = core::PhaseOf(host);
  if (phase.name != core::kFirstSpinsSent && phase.name != "holds missing") return phase.name;
  std::ptrdiff_t spun = 0;
  std::ptrdiff_t held = 0;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    // Players without a first spin count on neither side, so the second number can be below the
    // number of players.
    if (!core::HasFirstSpin(host, i)) continue;
    ++spun;
    if (host.Hold1List.View(i) != kNotAnswered) ++held;
  }
  return phase.name + ": " + std::to_string(held) + " of " + std::to_string(spun) +
         " players have held";
}

RoundInfo RoundInfoOf(const core::HostConsole& host) {
  // The cast turns a negative mode into a huge index, so the one comparison below rejects it along
  // with modes past the last caption.
  const auto mode = static_cast<std::size_t>(host.mode);
  return {host.RoundBox[0],
          host.RoundBox[1],
          host.mode,
          mode < core::kModeCaptions.size() ? std::string(core::kModeCaptions[mode]) : "",
          host.WildLbl(),
          host.DevilLbl(),
          PhaseText(host)};
}

// The odds as "spinvane odds" gives them: for a player at the Start Point.
game::OddsSettings OddsSettingsOf(const core::HostConsole& host) {
  return {host.PayAmmt, host.mode, game::ReadMultipliers(host),
          players::WholeScore(host.PayAmmt[core::kStartPointField])};
}

bool SameScores(const HistoryRound& made, const history::RoundRecord& record) {
  // The four-iterator std::equal also fails when the numbers of players differ, and the order of
  // the players counts too.
  return made.round == std::to_string(record.round) &&
         std::equal(made.scores.begin(), made.scores.end(), record.players.begin(),
                    record.players.end(), [](const auto& score, const history::PlayerRound& p) {
                      return score.first == p.player &&
                             score.second == players::WholeScore(p.score);
                    });
}

}  // namespace

void HostCopier::CopyList(const core::StateList& list, std::optional<std::uint64_t>& madeAt,
                          ListCopy& copy) {
  // madeAt starts empty and an empty optional equals no number, so the first call copies even a
  // list at revision 0.
  if (madeAt == list.Revision()) return;
  madeAt = list.Revision();
  auto lines = std::make_shared<core::PackedLines>();
  const std::ptrdiff_t count = list.Count();
  std::size_t bytes = 0;
  // The sizes are summed first so that the text and its bounds are reserved once for the whole
  // list.
  for (std::ptrdiff_t i = 0; i < count; ++i) bytes += list.View(i).size();
  lines->Reserve(bytes, static_cast<std::size_t>(count));
  for (std::ptrdiff_t i = 0; i < count; ++i) lines->Add(list.View(i));
  copy = std::move(lines);
}

// A round the history gained is made into its piece; the rounds before it are kept as they were
// made, unless a recovery or a new tournament changed them.
void HostCopier::CopyHistory(const history::RoundHistory& history) {
  if (historyFrom_ == history.Changes()) return;
  historyFrom_ = history.Changes();
  // This refers into the old history, which has to stay in place until the new one is complete;
  // hence the assignment comes last.
  const auto& made = copy_.history->rounds;
  auto next = std::make_shared<History>();
  next->incomplete = history.Incomplete();
  next->rounds.reserve(history.Rounds().size());
  for (std::size_t i = 0; i < history.Rounds().size(); ++i) {
    const history::RoundRecord& record = history.Rounds()[i];
    // With rounds 1 to 3 already made and a fourth recorded, three pointers are reused and one
    // round is built. A record altered at its index fails the comparison and is made anew.
    if (i < made.size() && SameScores(*made[i], record)) {
      next->rounds.push_back(made[i]);
      continue;
    }
    auto round = std::make_shared<HistoryRound>();
    round->round = std::to_string(record.round);
    round->scores.reserve(record.players.size());
    for (const history::PlayerRound& player : record.players) {
      round->scores.emplace_back(player.player, players::WholeScore(player.score));
    }
    next->rounds.push_back(std::move(round));
  }
  copy_.history = std::move(next);
}

const HostCopy& HostCopier::Copy(const core::HostConsole& host,
                                 const history::RoundHistory* history) {
  copy_.round = RoundInfoOf(host);
  copy_.odds = OddsSettingsOf(host);
  const std::array<std::pair<const core::StateList*, ListCopy*>, 10> lists{{
      {&host.plyrlist, &copy_.names},
      {&host.scorelist, &copy_.scores},
      {&host.roundResults, &copy_.results},
      {&host.winnerlist, &copy_.winners},
      {&host.Reel1L, &copy_.reels[0]},
      {&host.Reel2L, &copy_.reels[1]},
      {&host.Reel3L, &copy_.reels[2]},
      {&host.Hold1List, &copy_.holds[0]},
      {&host.Hold2List, &copy_.holds[1]},
      {&host.Hold3List, &copy_.holds[2]},
  }};
  // The position in the array also selects the entry of madeAt_, so each list needs a fixed place
  // and both arrays the same length.
  for (std::size_t i = 0; i < lists.size(); ++i) {
    CopyList(*lists[i].first, madeAt_[i], *lists[i].second);
  }
  if (history != nullptr) CopyHistory(*history);
  return copy_;
}

}  // namespace board
