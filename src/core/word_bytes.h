// Texts read eight bytes at a time: the bytes of one word tested all at once. Each use says what it
// was measured to earn over the plain loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

inline constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;  // 1 in each byte
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;   // the top bit of each byte

// The eight bytes from bytes on, in the machine's byte order.
inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Non-zero when a byte of the word equals byte. The top bit of each such byte is set, and maybe of
// bytes after the first: the lowest set bit always marks the first such byte.
inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
  const std::uint64_t zeroWhereEqual = word ^ (byte * kEveryByte);
  return (zeroWhereEqual - kEveryByte) & ~zeroWhereEqual & kHighBits;
}

// A text of fewer than eight bytes as one word: its bytes, in the order that storing the word on
// a little-endian machine writes them, then zeros.
inline std::uint64_t ShortTextWord(std::string_view text) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  if (size >= 4) {
    // Two four-byte halves that overlap in the same bytes, so that joining them keeps each byte.
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, bytes, sizeof head);
    std::memcpy(&tail, bytes + size - 4, sizeof tail);
    return head | (std::uint64_t{tail} << (8 * (size - 4)));
  }
  if (size == 0) return 0;
  const auto byte = [bytes](std::size_t at) {
    return std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
  };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// Hands take(word, at) the words that cover a text, so that together they hold each of its bytes
// and no other but zeros: eight bytes from each multiple of eight, the last word ending where the
// text ends (so overlapping the one before), and a text of fewer than eight bytes as its
// ShortTextWord. On a little-endian machine, storing each word at its place copies the text, the
// short one with zeros after it.
template <typename Take>
void ForEachCoveringWord(std::string_view text, const Take& take) {
  const std::size_t size = text.size();
  if (size < kWordBytes) {
    take(ShortTextWord(text), 0);
    return;
  }
  for (std::size_t at = 0; at + kWordBytes < size; at += kWordBytes) {
    take(LoadWord(text.data() + at), at);
  }
  take(LoadWord(text.data() + size - kWordBytes), size - kWordBytes);
}

}  // namespace core
