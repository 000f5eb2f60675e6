// The chat of one round of a night of n players, as the simulated room shows it: every player
// registers and talks, and after the first spins replies with their holds in about the order the
// spins went out, or in any order, as the rooms of many players answer.
#pragma once

#include <cstddef>
#include <string>

#include "bench_host.h"

namespace bench {

enum class Replies { AsSent, Shuffled };
std::string RoundChat(std::size_t players, Replies replies = Replies::AsSent);
// The host given that chat, its players registered and sent their first spins.
void FirstSpinsSent(BenchHost& bench, std::size_t players, Replies replies = Replies::AsSent);

}  // namespace bench
