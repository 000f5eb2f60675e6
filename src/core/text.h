// Small text helpers shared by every layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/word_bytes.h"

namespace core {

// Spaces (only spaces: a tab is text) trimmed from both ends.
inline std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The byte length of the control character that starts at `at` in a UTF-8 text, or 0 when none
// does: C0 (but the line feed when lineFeedAllowed), DEL, and the C1 characters U+0080..U+009F.
inline std::size_t ControlCharacterLength(std::string_view utf8, std::size_t at,
                                          bool lineFeedAllowed = false) {
  const auto byte = static_cast<unsigned char>(utf8[at]);
  if (byte < 0x20) return byte == '\n' && lineFeedAllowed ? 0 : 1;
  if (byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < utf8.size()) {
    const auto next = static_cast<unsigned char>(utf8[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// The most characters a name may have. Names of hundreds of characters are fine; one of millions
// would make the snapshot too large to read back, so neither registration nor recovery takes a
// longer one.
inline constexpr std::size_t kLongestName = 4096;

// How many characters a UTF-8 text has: its bytes but the continuation bytes 10xxxxxx.
inline std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    count += static_cast<std::size_t>((static_cast<unsigned char>(c) & 0xC0U) != 0x80U);
  return count;
}

// Whether a name has more than kLongestName characters; a name of at most that many bytes is
// told at once.
inline bool IsOverlongName(std::string_view utf8) {
  return utf8.size() > kLongestName && CharacterCount(utf8) > kLongestName;
}

// Whether every byte of the word is printable ASCII, 0x20 to 0x7E: no control character is one
// of them or starts with one.
inline bool AllPrintableAscii(std::uint64_t word) {
  const std::uint64_t below = (word - 0x20 * kEveryByte) & ~word & kHighBits;
  const std::uint64_t above = ((word + (0x7F - 0x7E) * kEveryByte) | word) & kHighBits;
  return (below | above) == 0;
}

inline bool HasControlCharacter(std::string_view utf8) {
  // Past the words of printable ASCII first, eight bytes at a time: checking every candidate
  // this way took 4 to 6 % off "Get Regs" again on cold lists (BM_CollectRegistrationsAgainCold).
  std::size_t at = 0;
  while (at + kWordBytes <= utf8.size() && AllPrintableAscii(LoadWord(utf8.data() + at))) {
    at += kWordBytes;
  }
  for (; at < utf8.size(); ++at) {
    if (ControlCharacterLength(utf8, at) > 0) return true;
  }
  return false;
}

}  // namespace core
