// UTF-8 read one character at a time by ICU's rules, for every text that comes from outside.
#pragma once

#include <unicode/utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linkkit {

struct Utf8Character {
  // The bytes read: the character's, or those of an ill-formed part, which is its longest valid
  // beginning or one byte (Unicode's "maximal subpart").
  std::size_t length = 0;
  std::int32_t codePoint = -1;  // negative for an ill-formed part
};

// The character at the start of a UTF-8 text that is not empty.
inline Utf8Character ReadUtf8Character(std::string_view utf8) {
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto size = static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), U8_MAX_LENGTH));
  std::int32_t read = 0;
  UChar32 codePoint = 0;
  // ICU's macro narrows ints to bytes on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
  U8_NEXT(bytes, read, size, codePoint);
#pragma GCC diagnostic pop
  return {static_cast<std::size_t>(read), codePoint};
}

}  // namespace linkkit
