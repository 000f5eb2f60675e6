// The avatar names of the simulated players.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace simroom {

// count unique 8-bit (Windows-1252) names, none equal to avoid (the operator's avatar). The
// first ones are the hard cases for a host: mixed case, a space, two names that differ only in
// case, and a letter outside ASCII; then "Player 9", "Player 10", ...
std::vector<std::string> SimPlayerNames(std::size_t count, std::string_view avoid);

}  // namespace simroom
