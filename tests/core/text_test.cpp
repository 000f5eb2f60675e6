#include "core/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/word_bytes.h"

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

// The covering words hold every byte of a text and nothing else but zeros, whatever its length:
// stored at their places they give back the text, the bytes after it zero.
TEST(ForEachCoveringWord, StoredAtTheirPlacesTheWordsAreTheText) {
  if constexpr (std::endian::native != std::endian::little)
    GTEST_SKIP() << "stores copy only on a little-endian machine";
  for (std::size_t length = 0; length <= 24; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i);
    std::string copy(length + 8, '#');
    core::ForEachCoveringWord(text, [&copy](std::uint64_t word, std::size_t at) {
      std::memcpy(copy.data() + at, &word, sizeof word);
    });
    const std::string after = length < 8 ? std::string(8 - length, '\0') : "";
    EXPECT_EQ(copy.substr(0, length + after.size()), text + after) << "length " << length;
  }
}

}  // namespace
