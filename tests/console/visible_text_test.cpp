#include "console/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ShowsEveryControlCharacterButTheLineFeedEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"Ren\u00e9e \u20ac", "Ren\u00e9e \u20ac"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // sets a terminal's title
      {"\x1b[2J", "\\x1b[2J"},                     // clears the screen
      {"a\rb\tc\x7f", "a\\x0db\\x09c\\x7f"},
      {"two\nlines", "two\nlines"},
      {"c1 \u0085 \u009b", "c1 \\u0085 \\u009b"},
      {std::string("nul \0 end", 9), "nul \\x00 end"},
      {"\xc2", "\xc2"},  // a lone lead byte is no control character
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(console::VisibleText(text), shown) << shown;
}

}  // namespace
