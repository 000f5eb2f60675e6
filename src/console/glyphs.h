// The few marks the readable output uses, in UTF-8 where the locale shows it and in plain ASCII
// elsewhere.
#pragma once

#include <string_view>

namespace console {

struct Glyphs {
  std::string_view arrow;  // a change: "100 → 250"
  std::string_view dot;    // between parts of one line
  std::string_view mark;   // ends the prompt
  // UTF-8 when the locale's character set is UTF-8 (after setlocale(LC_ALL, "")).
  static Glyphs ForLocale();
  static constexpr Glyphs Ascii() { return {"->", "-", ">"}; }
  static constexpr Glyphs Unicode() { return {"\u2192", "\u00b7", "\u203a"}; }
};

}  // namespace console
