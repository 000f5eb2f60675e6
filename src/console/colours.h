// The colours of the readable output on a terminal that shows them: each kind of line in its own.
#pragma once

#include <string_view>

namespace console {

struct Colours {
  // The SGR sequence that starts each kind of line; empty for no colour.
  std::string_view room;     // what the host says in the room
  std::string_view esp;      // what it sends a player
  std::string_view box;      // the operator's message boxes
  std::string_view refused;  // refused actions
  static constexpr Colours None() { return {}; }
  static constexpr Colours Ansi() { return {"\x1b[32m", "\x1b[36m", "\x1b[1;33m", "\x1b[1;31m"}; }
  // Ansi for output to a terminal, unless NO_COLOR is set (to anything but empty) or TERM is
  // unset or "dumb"; None otherwise.
  static Colours ForOutput(bool terminal);
};

// Ends a coloured line.
inline constexpr std::string_view kColourEnd = "\x1b[0m";

}  // namespace console
