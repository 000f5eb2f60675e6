#include "core/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A control character is found wherever it stands in a text of any length; bytes that only look
// like one at first (0xC2 before a printable character, a lone 0xC2 at the end) are text.
TEST(HasControlCharacter, FindsEveryControlCharacterAtEveryPlace) {
  struct Case {
    std::string inserted;
    bool control;
  };
  const Case cases[] = {{"\x01", true},      {"\x1f", true},     {"\x7f", true},
                        {"\xc2\x80", true},  {"\xc2\x9f", true}, {"\xc2\xa2", false},
                        {"\xc3\xa9", false}, {" ", false},       {"~", false}};
  for (const Case& c : cases) {
    for (std::size_t length = 0; length <= 24; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'n');
        text.insert(at, c.inserted);
        EXPECT_EQ(core::HasControlCharacter(text), c.control)
            << "length " << length << " at " << at << " byte " << int(c.inserted[0] & 0xff);
      }
    }
  }
  EXPECT_FALSE(core::HasControlCharacter(std::string(15, 'n') + "\xc2"));
  EXPECT_FALSE(core::HasControlCharacter(""));
}

}  // namespace
