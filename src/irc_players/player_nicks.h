// The simulated players' names as IRC nicks.
#pragma once

#include <string>
#include <vector>

namespace ircplayers {

// Each 8-bit name made a valid nick that none of the earlier ones equals without regard to case:
// a character a nick cannot hold becomes "_", and a clash gets "_" added until it is unique.
std::vector<std::string> NicksOf(const std::vector<std::string>& names);

}  // namespace ircplayers
