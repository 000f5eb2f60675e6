// Texts read eight bytes at a time: the bytes of one word tested all at once.
#pragma once

#include <cstdint>
#include <cstring>

namespace core {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;  // 1 in each byte
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;   // the top bit of each byte

// The eight bytes from bytes on, in the machine's byte order.
inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Non-zero when a byte of the word is below limit (at most 0x80). The top bit of each such byte is
// set, and maybe of bytes after the first: the lowest set bit always marks the first such byte.
inline std::uint64_t BytesBelow(std::uint64_t word, std::uint64_t limit) {
  return (word - limit * kEveryByte) & ~word & kHighBits;
}
// The same for the bytes equal to byte.
inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
  return BytesBelow(word ^ (byte * kEveryByte), 1);
}

}  // namespace core
