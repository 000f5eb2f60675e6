/*
 * Turns the host's state into round records, keeps them in memory and hands each change of the
 * file to a background task. RecordRound and Recovered call Settle first, so that one write at
 * most is running and the records are not changed while the task reads them. The task's outcome
 * comes back through the future and is taken up by Settle, or by TellFinishedWrites when it is
 * already there.
 */
#include "history/round_history.h"

#include <chrono>
#include <cstddef>
#include <utility>

#include "core/control_names.h"
#include "core/first_spins.h"
#include "core/numbers.h"
#include "core/round_results.h"

namespace history {
namespace {

std::string Joined(const core::StateList& a, const core::StateList& b, const core::StateList& c,
                   std::ptrdiff_t player) {
  std::string joined(a.View(player));
  for (const core::StateList* list : {&b, &c}) joined.append(" ").append(list->View(player));
  return joined;
}

std::optional<std::int64_t> WholeRound(std::string_view text) {
  const auto number = core::ReadNumber(text);
  if (!number) return std::nullopt;
  return core::RoundDown(*number);
}

// A round that counts from the last round of the tournament, or before it, begins a new one
// (a recovery's unknown rounds aside).
bool StartsTournament(const std::vector<RoundRecord>& rounds, std::int64_t round) {
  // Looks from the newest round back to the first one known. With rounds 1, 2 and an unknown 3
  // kept, a new round 3 is compared with 2 and continues the tournament, while a new round 2
  // begins another.
  for (auto at = rounds.rbegin(); at != rounds.rend(); ++at) {
    if (!at->unknownToRecovery) return round <= at->round;
  }
  return false;
}

}  // namespace

RoundRecord RoundOfHost(const core::HostConsole& host) {
  RoundRecord round;
  round.round = WholeRound(host.RoundBox[0]).value_or(0);
  const std::ptrdiff_t players = host.plyrlist.Count();
  round.players.reserve(static_cast<std::size_t>(players));
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    PlayerRound& player = round.players.emplace_back();
    player.player = host.plyrlist.View(i);
    player.score = host.scorelist.View(i);
    player.result = core::ResultOf(host, i);
    // Only a triple has a payout row to index the captions with; other results leave the payout
    // empty.
    if (player.result && player.result->outcome.win == core::Win::Triple) {
      const auto row = static_cast<std::size_t>(player.result->outcome.tripleRow);
      player.payout = host.controls[core::ctl::kPayLbl[row]].caption;
    }
    // Reels and holds that this round's first spin did not bring are another round's.
    if (!core::HasFirstSpin(host, i)) continue;
    player.reels = Joined(host.Reel1L, host.Reel2L, host.Reel3L, i);
    if (!host.Hold1List.View(i).empty()) {
      player.holds = Joined(host.Hold1List, host.Hold2List, host.Hold3List, i);
    }
  }
  return round;
}

RoundHistory::RoundHistory(const core::HeldFolder& dataFolder, const DatabaseOptions& options) {
  try {
    database_.emplace(HistoryDatabase::Open(dataFolder, options));
    rounds_ = database_->Rounds(true);
  } catch (const DatabaseError& error) {
    // Reading the rounds can fail after the file was opened. Dropping the database makes each
    // later Write only tell the failure, which has to wait until then because no host is at hand
    // here.
    database_.reset();
    failure_ = error.what;
  }
}

RoundHistory::~RoundHistory() {
  // The task uses the database and the last record, and the records would be destroyed before the
  // future.
  if (writing_.valid()) writing_.wait();
}

template <typename Change>
void RoundHistory::Write(core::HostConsole& host, Change change) {
  if (!database_) {
    Tell(host);
    return;
  }
  // The previous write must have been settled: replacing its future would lose its outcome.
  writing_ = std::async(std::launch::async, [this, change = std::move(change)]() -> Written {
    try {
      return {std::nullopt, change(*database_)};
    } catch (const DatabaseError& error) {
      return {error.what, std::nullopt};
    }
  });
}

void RoundHistory::Settle(core::HostConsole& host) {
  if (!writing_.valid()) return;
  // Taking the outcome leaves the future invalid, so each write is settled once.
  const Written written = writing_.get();
  // Only the file knows a tournament's number, so the last record gets it here; a write that only
  // marks rounds brings none.
  if (written.tournament && !rounds_.empty()) rounds_.back().tournament = *written.tournament;
  if (!written.failure) return;
  if (!failure_) failure_ = written.failure;
  ++changes_;  // the board shows the history incomplete
  Tell(host);
}

void RoundHistory::TellFinishedWrites(core::HostConsole& host) {
  if (writing_.valid() && writing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Settle(host);
  }
}

void RoundHistory::Tell(core::HostConsole& host) {
  if (told_) return;
  told_ = true;
  host.ports.messages.ShowMessage(
      "The tournament's history (" + std::string(kHistoryFileName) +
      ") cannot be kept: " + failure_.value_or("unknown error") +
      ". The rounds and the crash-protection file are not affected; the history shows itself "
      "incomplete from now on.");
}

void RoundHistory::RecordRound(core::HostConsole& host) {
  Settle(host);
  RoundRecord round = RoundOfHost(host);
  const bool fresh = StartsTournament(rounds_, round.round);
  if (fresh) rounds_.clear();
  rounds_.push_back(std::move(round));
  ++changes_;
  // The writer reads the round where it is kept: the host only reads it too until the next
  // change of the rounds, which waits for the write.
  Write(host, [&recorded = rounds_.back(), fresh](HistoryDatabase& database) {
    return std::optional(database.Add(recorded, fresh));
  });
}

void RoundHistory::Recovered(core::HostConsole& host, std::string_view snapshotRound) {
  Settle(host);
  const auto round = WholeRound(snapshotRound);
  if (!round) return;
  bool unknown = false;
  for (RoundRecord& kept : rounds_) {
    // Only rounds not yet marked count as a change: a recovery to round 3 marks 4 and 5, and
    // repeating it writes nothing.
    if (kept.round > *round && !kept.unknownToRecovery) unknown = kept.unknownToRecovery = true;
  }
  if (!unknown) return;
  ++changes_;
  Write(host, [after = *round](HistoryDatabase& database) {
    database.MarkUnknownAfter(after);
    return std::optional<std::int64_t>();
  });
}

}  // namespace history
