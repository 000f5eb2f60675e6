// The input both ways through the code page. As Windows-1252 bytes it must widen to valid UTF-8,
// one character a byte, and narrow back to the same bytes. As UTF-8 it must narrow to what ICU's
// reading gives (each ill-formed part one U+FFFD), one byte a character, "?" for a character
// that has no byte.
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fuzz_host.h"
#include "linkkit/code_page.h"

namespace {

using fuzzing::Require;

// The characters of a UTF-8 text, or nothing when it is not well formed.
std::optional<std::u32string> StrictUtf8(std::string_view text) {
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
      length = 4;
      value = lead & 0x07U;
    } else if (lead >= 0xE0) {
      length = 3;
      value = lead & 0x0FU;
    } else if (lead >= 0xC0) {
      length = 2;
      value = lead & 0x1FU;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3FU);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return std::nullopt;
    }
    characters += value;
    at += length;
  }
  return characters;
}

// The byte of each character that has one, as the host widens single bytes.
const std::unordered_map<char32_t, char>& ByteOf() {
  static const std::unordered_map<char32_t, char> byteOf = [] {
    std::unordered_map<char32_t, char> table;
    for (int value = 0; value < 256; ++value) {
      const char byte = static_cast<char>(value);
      const auto character = StrictUtf8(linkkit::FromCodePage(std::string_view(&byte, 1)));
      Require(character && character->size() == 1, "each byte widens to one character");
      Require(table.emplace((*character)[0], byte).second, "no two bytes widen alike");
    }
    return table;
  }();
  return byteOf;
}

std::string ReferenceNarrowing(std::string_view utf8) {
  std::vector<UChar> units(utf8.size() + 1);
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<std::int32_t>(units.size()), &length, utf8.data(),
                       static_cast<std::int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  Require(U_SUCCESS(status), "ICU reads any bytes as UTF-8");
  std::string bytes;
  for (std::int32_t at = 0; at < length;) {
    UChar32 character = 0;
    U16_NEXT(units.data(), at, length, character);
    const auto found = ByteOf().find(static_cast<char32_t>(character));
    bytes += found == ByteOf().end() ? '?' : found->second;
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::AsText(data, size);

  const std::string wide = linkkit::FromCodePage(input);
  const auto characters = StrictUtf8(wide);
  Require(characters.has_value(), "the widened text is valid UTF-8");
  Require(characters->size() == input.size(), "one character for each byte");
  Require(linkkit::ToCodePage(wide) == input, "every byte survives the round trip");

  Require(linkkit::ToCodePage(input) == ReferenceNarrowing(input),
          "the narrowed text is ICU's reading of the UTF-8, one byte a character");
  return 0;
}
