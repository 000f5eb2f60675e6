#include "round_chat.h"

#include <algorithm>
#include <random>
#include <vector>

#include "chat_text.h"
#include "core/collation.h"
#include "game/round_sequence.h"

namespace bench {

std::string RoundChat(std::size_t players, Replies replies) {
  std::string chat;
  chat.reserve(players * 110);
  // Requests come in a scrambled order; 7919 is a prime that divides no size used here.
  for (std::size_t i = 0; i < players; ++i) {
    const std::string name = PlayerName(i * 7919 % players);
    chat += "ESP from " + name + ": Register me!\r\n";
    chat += name + ": good luck everyone!\r\n";
  }
  // The first spins go out in roster order, which is the candidates' collation order.
  std::vector<std::string> roster;
  roster.reserve(players);
  for (std::size_t i = 0; i < players; ++i) roster.push_back(PlayerName(i));
  std::sort(roster.begin(), roster.end(),
            [](const std::string& a, const std::string& b) { return core::CollatesBefore(a, b); });
  std::mt19937 random(3);
  if (replies == Replies::Shuffled) {
    std::shuffle(roster.begin(), roster.end(), random);
  } else {
    for (std::size_t i = 0; i + 1 < players; i += 2) {
      if (random() % 4 == 0) std::swap(roster[i], roster[i + 1]);
    }
  }
  for (std::size_t i = 0; i < players; ++i) {
    chat += "ESP from " + roster[i] + ": I hold " + (i % 2 ? "1 0 1" : "0 0 1") + "\r\n";
  }
  return chat;
}

void FirstSpinsSent(BenchHost& bench, std::size_t players, Replies replies) {
  bench.link.text = RoundChat(players, replies);
  game::GetRegs(bench.host);
  game::SendFirstSpins(bench.host);
}

}  // namespace bench
