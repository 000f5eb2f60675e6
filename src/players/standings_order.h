// The order in which the standings sort's passes leave the roster, found in about n log n steps
// instead of one walk over the roster per pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace players {

// The roster positions, from the first place to the last, after the passes of the standings sort
// over these whole scores (in roster order). A pass walks from the end of the roster to its start;
// wherever the entry behind is strictly higher, the entry before it is taken out and put at the
// end. The passes end at the first one that moves nothing.
std::vector<std::size_t> StandingsOrder(const std::vector<std::int64_t>& scores);

}  // namespace players
