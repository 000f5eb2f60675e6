/*
 * Builds chat of an exact size by cycling through four line shapes, a running number replacing
 * each %, then cutting the surplus.
 */
#include "chat_text.h"

#include <array>
#include <string_view>

namespace bench {

std::string PlayerName(std::size_t i) { return "Player " + std::to_string(i); }

// One literal is split after \xe9 because the hex escape would otherwise take the following e as
// another digit.
std::string ChatOfSize(std::size_t bytes) {
  // "Ren\xe9e" is Renée in Windows-1252.
  constexpr std::array<std::string_view, 4> kShapes = {
      "ESP from Player %: I hold 1 0 1 thanks", "Player %: what a round, the cherries keep coming!",
      "ESP from Ren\xe9"
      "e %: Register me! please",
      "Keeper: ***Spinvane by Quellorn v 2.2 *** %"};
  std::string text;
  text.reserve(bytes + 128);
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    const std::string_view shape = kShapes[i % kShapes.size()];
    const std::size_t mark = shape.find('%');
    text.append(shape.substr(0, mark)).append(std::to_string(i)).append(shape.substr(mark + 1));
    text.append("\r\n");
  }
  // The cut line still ends in CR LF.
  text.resize(bytes);
  // Overwriting keeps the size exact; 0 or 1 bytes leave no room for CR LF.
  if (bytes >= 2) text.replace(bytes - 2, 2, "\r\n");
  return text;
}

}  // namespace bench
