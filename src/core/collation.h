// Case-insensitive ordering of names by the user locale, with exact copies side by side.
#pragma once

#include <string_view>

namespace core {

// Orders a before b by the collation of the user's LC_COLLATE locale at secondary strength
// (case ignored); names equal under it are ordered by their exact bytes. "C" and "POSIX"
// map to a fixed locale so that every machine sorts alike.
bool CollatesBefore(std::string_view a, std::string_view b);

}  // namespace core
