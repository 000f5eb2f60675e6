// Case-insensitive ordering of names by the user locale, with exact copies side by side.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Orders a before b by the collation of the user's LC_COLLATE locale at secondary strength
// (case ignored); names equal under it are ordered by their exact bytes. "C" and "POSIX"
// map to a fixed locale so that every machine sorts alike.
bool CollatesBefore(std::string_view a, std::string_view b);

// The bytes that stand for a name in that collation: a collates before b, names equal under it
// aside, exactly when its key sorts before b's byte by byte. Sorting many names by their keys
// spares the collator a comparison at every step.
std::string CollationKey(std::string_view name);
// CollatesBefore, told by the names' keys.
inline bool KeyedBefore(std::string_view keyA, std::string_view a, std::string_view keyB,
                        std::string_view b) {
  const int order = keyA.compare(keyB);
  return order != 0 ? order < 0 : a < b;
}

}  // namespace core
