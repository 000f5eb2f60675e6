// Whom this round's first spin went out to. A player is scored, and has their holds read, only
// on reels that reached them; a stopped or given-up send leaves the others to be served later.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/host_console.h"

namespace core {

[[nodiscard]] bool HasFirstSpin(const HostConsole& host, std::ptrdiff_t player);
void MarkFirstSpinSent(HostConsole& host, std::ptrdiff_t player);
// How many players on the roster have this round's first spin.
[[nodiscard]] std::ptrdiff_t FirstSpinsSent(const HostConsole& host);
// The names of the players without it, in roster order.
[[nodiscard]] std::vector<std::string> NamesWithoutFirstSpin(const HostConsole& host);

}  // namespace core
