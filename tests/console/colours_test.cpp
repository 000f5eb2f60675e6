// The readable output in colour: each kind of line in its own, each line whole, and none where the
// output is no terminal or the operator asked for none.
#include "console/colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "console/narration.h"

namespace {

TEST(Colours, EachKindOfLineHasItsOwnAndEveryLineClosesIt) {
  std::ostringstream out;
  console::Narration narration(&out, console::Glyphs::Ascii(), console::Colours::Ansi());
  // An empty first argument gives the "[room]" label. The newline in the text makes two output
  // lines, the second indented seven spaces to sit under "Welcome", and each opens and resets its
  // own colour before its newline.
  narration.Sent("", "Welcome\nall", 1, true, "0");
  narration.Sent("Ann", "FIRST:010203", 1, true, "0");
  narration.Box("Saved.");
  narration.Refused(2, "click x", "no");
  // Chat and "[set]" lines are expected bare, with no escape codes at all.
  narration.Heard("Ann: hi");
  narration.Changed("set", "x");
  EXPECT_EQ(out.str(),
            "\x1b[32m[room] Welcome\x1b[0m\n\x1b[32m       all\x1b[0m\n"
            "\x1b[36m[esp to Ann] FIRST:010203\x1b[0m\n"
            "\x1b[1;33m[box] Saved.\x1b[0m\n"
            "\x1b[1;31m[refused] line 2: click x: no\x1b[0m\n"
            "[chat] Ann: hi\n"
            "[set] x\n");
}

TEST(Colours, OnlyATerminalThatShowsThemGetsThem) {
  struct Case {
    bool terminal;
    const char* term;     // null: unset
    const char* noColor;  // null: unset
    bool coloured;
  };
  const char* term = std::getenv("TERM");
  // Copied before the loop, since setenv and unsetenv may invalidate the pointer getenv returned;
  // unset becomes empty.
  const std::string termBefore = term != nullptr ? term : "";
  // An empty NO_COLOR counts as not asking: the second case stays coloured, while "1" in the third
  // turns colour off.
  for (const Case c : {Case{true, "xterm", nullptr, true}, Case{true, "xterm", "", true},
                       Case{true, "xterm", "1", false}, Case{false, "xterm", nullptr, false},
                       Case{true, "dumb", nullptr, false}, Case{true, nullptr, nullptr, false}}) {
    SCOPED_TRACE(std::string(c.term != nullptr ? c.term : "-") + " " +
                 (c.noColor != nullptr ? c.noColor : "-") + " " + std::to_string(c.terminal));
    // The final 1 overwrites; with 0 the previous case's value would stay.
    c.term != nullptr ? ::setenv("TERM", c.term, 1) : ::unsetenv("TERM");
    c.noColor != nullptr ? ::setenv("NO_COLOR", c.noColor, 1) : ::unsetenv("NO_COLOR");
    // The room colour speaks for the whole set: an empty code means no colour. EXPECT lets the
    // loop run on after a failure, so TERM is still put back.
    EXPECT_EQ(console::Colours::ForOutput(c.terminal).room.empty(), !c.coloured);
  }
  ::unsetenv("NO_COLOR");
  termBefore.empty() ? ::unsetenv("TERM") : ::setenv("TERM", termBefore.c_str(), 1);
}

}  // namespace
