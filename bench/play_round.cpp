/*
 * Drives one host through a round's commands in a fixed order, so a command starts from the state
 * the earlier ones left.
 */
#include "play_round.h"

#include "bench_host.h"
#include "game/round_sequence.h"
#include "players/standings.h"
#include "round_chat.h"

namespace bench {

void PlayRound(core::HostConsole& host, const std::function<void()>& afterEach) {
  for (void (*command)(core::HostConsole&) :
       {game::StartCallRegs, game::GetRegs, game::SendFirstSpins, game::GetHolds,
        game::SendSecondSpins, players::ListScores, game::NextRound}) {
    command(host);
    // An empty std::function tests false, so the default nullptr makes no call.
    if (afterEach) afterEach();
  }
}

void WarmUpRound() {
  BenchHost warmUp;
  warmUp.link.text = RoundChat(10);
  PlayRound(warmUp.host);
}

}  // namespace bench
