// Scores the round's final reels against the payout table and reports triples and devils.
#pragma once

#include <array>
#include <cstdint>

#include "core/host_console.h"
#include "core/round_results.h"
#include "game/payouts.h"

namespace game {

using core::Outcome;
using core::Win;

// The outcome of three final reel codes by the scoring rules, which work on copies of them.
Outcome ScoreCodes(std::array<std::int64_t, 3> codes);
// How a round that ended in `outcome` changes the score `score` with these payouts: a devil
// halves the score rounded down, anything else adds its amount, saturating at the ends.
std::int64_t ScoreChange(const Payouts& payouts, Outcome outcome, std::int64_t score);

// Scores every player with reel codes this round and records each one's result
// (core/round_results.h); enables "Next Round" and the triples report. A
// payout field that is not a number counts as 0: "Send 2nd Spins" refuses such fields first.
void ScoreRound(core::HostConsole& host);
// "List Triples / Devils".
void ListTriplesAndDevils(core::HostConsole& host);

}  // namespace game
