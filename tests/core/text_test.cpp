#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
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

// Every byte value at every place of a printable word, and random words of printable and other
// bytes: the word is printable exactly when each of its bytes is.
TEST(AllPrintableAscii, HoldsExactlyWhenEveryByteIs) {
  const auto printable = [](unsigned char b) { return b >= 0x20 && b <= 0x7e; };
  const auto wordOf = [](const std::array<unsigned char, 8>& bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data(), sizeof word);
    return word;
  };
  for (std::size_t at = 0; at < 8; ++at) {
    for (int value = 0; value < 256; ++value) {
      std::array<unsigned char, 8> bytes{};
      bytes.fill('n');
      bytes[at] = static_cast<unsigned char>(value);
      EXPECT_EQ(core::AllPrintableAscii(wordOf(bytes)), printable(bytes[at]))
          << "byte " << value << " at " << at;
    }
  }
  std::mt19937 random(11);
  const unsigned char edges[] = {0x00, 0x1f, 0x20, 0x7e, 0x7f, 0x80, 0xc2, 0xff, 'n'};
  for (int n = 0; n < 100'000; ++n) {
    std::array<unsigned char, 8> bytes{};
    for (unsigned char& b : bytes) b = edges[random() % std::size(edges)];
    EXPECT_EQ(core::AllPrintableAscii(wordOf(bytes)),
              std::all_of(bytes.begin(), bytes.end(), printable));
  }
}

}  // namespace
