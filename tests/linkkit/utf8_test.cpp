#include "linkkit/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

// The UTF-8 reading that the code page had before ICU's took over, kept as the reference that
// ICU's must match: a well-formed sequence as Unicode's table of them allows (no overlong form,
// no surrogate, nothing past U+10FFFF), else an ill-formed part that covers its longest valid
// beginning, or one byte.
linkkit::Utf8Character ReadReferenceUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, -1};
  }
  std::int32_t value = lead & (0xFF >> (length + 1));
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= text.size()) return {at, -1};
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) return {at, -1};
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3F);
  }
  return {length, value};
}

// Ill-formed UTF-8 is read exactly as before: every byte string of up to three bytes, and a
// sample of longer ones made mostly of the bytes where the rules change. A string that starts
// with ASCII reads its first byte alone in both, so of those only the single bytes are tried.
TEST(Utf8, ReadsEveryShortByteStringAsTheReferenceReadingDoes) {
  int mismatches = 0;
  const auto check = [&](std::string_view text) {
    const linkkit::Utf8Character read = linkkit::ReadUtf8Character(text);
    const linkkit::Utf8Character expected = ReadReferenceUtf8(text);
    if ((read.length == expected.length && read.codePoint == expected.codePoint) ||
        ++mismatches > 10) {
      return;
    }
    ADD_FAILURE() << testing::PrintToString(std::string(text)) << " reads as " << read.length
                  << " bytes, " << read.codePoint << "; the reference: " << expected.length
                  << " bytes, " << expected.codePoint;
  };
  std::array<char, 3> text{};
  for (int first = 0; first < 256; ++first) {
    text[0] = static_cast<char>(first);
    check({text.data(), 1});
    if (first < 0x80) continue;
    for (int second = 0; second < 256; ++second) {
      text[1] = static_cast<char>(second);
      check({text.data(), 2});
      for (int third = 0; third < 256; ++third) {
        text[2] = static_cast<char>(third);
        check({text.data(), 3});
      }
    }
  }
  constexpr std::array<unsigned char, 24> kEdges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                                    0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC,
                                                    0xED, 0xEE, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
  std::mt19937 random(21);
  std::string sample;
  for (int round = 0; round < 200'000; ++round) {
    sample.assign(4 + random() % 3, '\0');
    for (char& byte : sample) {
      byte =
          static_cast<char>(random() % 4 == 0 ? random() % 256 : kEdges[random() % kEdges.size()]);
    }
    check(sample);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
