/*
 * Chooses the coloured or the plain palette; null is tested first, because getenv returns null for
 * an unset variable.
 */
#include "console/colours.h"

#include <cstdlib>
#include <string_view>

namespace console {

Colours Colours::ForOutput(bool terminal) {
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  if (!terminal || (noColour != nullptr && *noColour != '\0') || term == nullptr ||
      std::string_view(term) == "dumb") {
    return None();
  }
  return Ansi();
}

}  // namespace console
