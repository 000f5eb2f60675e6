#include "core/word_bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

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

// The first byte equal to the one sought is marked by the lowest set bit wherever it stands, with
// the bytes one below and one above it in front, and copies of it after it.
TEST(BytesEqual, TheLowestSetBitMarksTheFirstEqualByte) {
  if constexpr (std::endian::native != std::endian::little)
    GTEST_SKIP() << "the lowest bit is the first byte only on a little-endian machine";
  for (const int sought : {0x00, 0x0A, 0x0D, 0x80, 0xFF}) {
    for (std::size_t at = 0; at <= 8; ++at) {
      std::string bytes;
      for (std::size_t i = 0; i < 8; ++i) {
        bytes += static_cast<char>(i >= at ? sought : i % 2 == 0 ? sought - 1 : sought + 1);
      }
      const std::uint64_t marks =
          core::BytesEqual(core::LoadWord(bytes.data()), static_cast<unsigned char>(sought));
      EXPECT_EQ(marks == 0 ? 8 : std::countr_zero(marks) / 8, static_cast<int>(at))
          << sought << " at " << at;
    }
  }
}

}  // namespace
