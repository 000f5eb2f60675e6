/*
 * Chooses the marks by the exact codeset name "UTF-8"; other spellings get ASCII.
 */
#include "console/glyphs.h"

#include <langinfo.h>

#include <string_view>

namespace console {

Glyphs Glyphs::ForLocale() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  return codeset == "UTF-8" ? Unicode() : Ascii();
}

}  // namespace console
