// Scores the round's final reels against the payout table and reports triples and devils.
#pragma once

#include "core/host_console.h"

namespace game {

// Scores every player with reel codes this round; enables "Next Round" and the triples report.
void ScoreRound(core::HostConsole& host);
// "List Triples / Devils".
void ListTriplesAndDevils(core::HostConsole& host);

}  // namespace game
