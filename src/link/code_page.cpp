#include "link/code_page.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_bytes.h"

namespace hostlink {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// A character's UTF-8 form; no Windows-1252 character needs more than three bytes.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::size_t size = 0;
};

Utf8Form EncodeUtf8(char32_t codePoint) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (codePoint < 0x80) return {{byte(codePoint)}, 1};
  if (codePoint < 0x800)
    return {{byte(0xC0 | (codePoint >> 6)), byte(0x80 | (codePoint & 0x3F))}, 2};
  return {{byte(0xE0 | (codePoint >> 12)), byte(0x80 | ((codePoint >> 6) & 0x3F)),
           byte(0x80 | (codePoint & 0x3F))},
          3};
}

struct Tables {
  std::array<Utf8Form, 256> utf8Of{};
  // Indexed by code point up to the highest one that has a byte; '?' where none has.
  std::vector<char> byteOf;
};

// The character of each byte as ICU's Windows-1252 converter reads it. A byte it cannot read,
// and each of the five that Windows-1252 leaves undefined, reads as the control character of
// the same value, as Windows reads them.
std::array<char32_t, 256> DecodeTable() {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
  if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-1252 converter");
  // Stop rather than substitute, so that an unmapped byte shows as a failure.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::array<char32_t, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    const char byte = static_cast<char>(value);
    std::array<UChar, 2> unit{};
    status = U_ZERO_ERROR;
    const std::int32_t units = ucnv_toUChars(
        converter.get(), unit.data(), static_cast<std::int32_t>(unit.size()), &byte, 1, &status);
    const bool single = U_SUCCESS(status) && units == 1;
    table[value] = single ? unit[0] : static_cast<char32_t>(value);
  }
  for (const char32_t undefined : {U'\x81', U'\x8D', U'\x8F', U'\x90', U'\x9D'}) {
    table[undefined] = undefined;
  }
  return table;
}

Tables BuildTables() {
  const std::array<char32_t, 256> decode = DecodeTable();
  Tables tables;
  char32_t highest = 0;
  for (const char32_t codePoint : decode) highest = std::max(highest, codePoint);
  tables.byteOf.assign(highest + 1, '?');
  for (std::size_t value = 0; value < decode.size(); ++value) {
    tables.utf8Of[value] = EncodeUtf8(decode[value]);
    tables.byteOf[decode[value]] = static_cast<char>(value);
  }
  return tables;
}

const Tables& CodePageTables() {
  static const Tables tables = BuildTables();
  return tables;
}

using core::kHighBits;

std::uint64_t Word(std::string_view text, std::size_t at) {
  return core::LoadWord(text.data() + at);
}

// How many bytes of text are not ASCII, to size the UTF-8 text they widen to. Each word's high
// bits, shifted to the bottom of their bytes, are summed into its top byte by one multiplication.
std::size_t NonAsciiCount(std::string_view text) {
  std::size_t count = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    count +=
        static_cast<std::size_t>((((Word(text, at) & kHighBits) >> 7) * core::kEveryByte) >> 56);
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) ++count;
  }
  return count;
}

// One multi-byte UTF-8 sequence read from the start of a text: its length, and its character
// when it is well formed. An ill-formed one covers its longest valid beginning, or one byte.
struct Utf8Read {
  std::size_t length = 1;
  std::optional<char32_t> codePoint;
};

Utf8Read DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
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
    return {};
  }
  char32_t value = lead & (0xFFU >> (length + 1));
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= text.size()) return {at, std::nullopt};
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) return {at, std::nullopt};
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3FU);
  }
  return {length, value};
}

}  // namespace

std::size_t AsciiRun(std::string_view text) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t at = 0;
  // Four words at a time while the text is long, then one.
  while (at + 4 * kWord <= text.size() &&
         ((Word(text, at) | Word(text, at + kWord) | Word(text, at + 2 * kWord) |
           Word(text, at + 3 * kWord)) &
          kHighBits) == 0) {
    at += 4 * kWord;
  }
  while (at + kWord <= text.size() && (Word(text, at) & kHighBits) == 0) at += kWord;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

bool AppendCodePage(std::string& bytes, std::string_view utf8) {
  const std::vector<char>& byteOf = CodePageTables().byteOf;
  bool exact = true;
  while (!utf8.empty()) {
    const std::size_t ascii = AsciiRun(utf8);
    bytes.append(utf8.substr(0, ascii));
    utf8.remove_prefix(ascii);
    if (utf8.empty()) break;
    const Utf8Read read = DecodeUtf8(utf8);
    utf8.remove_prefix(read.length);
    const char byte =
        read.codePoint && *read.codePoint < byteOf.size() ? byteOf[*read.codePoint] : '?';
    exact = exact && byte != '?';  // a "?" of the text itself is ASCII and taken above
    bytes.push_back(byte);
  }
  return exact;
}

void AppendFromCodePage(std::string& utf8, std::string_view bytes) {
  const std::array<Utf8Form, 256>& utf8Of = CodePageTables().utf8Of;
  // Each byte past ASCII takes two or three bytes in UTF-8; the room grows as appending would.
  // The ASCII run at the start, all of a plain text, is looked at once.
  const std::size_t lead = AsciiRun(bytes);
  const std::size_t needed = utf8.size() + bytes.size() + 2 * NonAsciiCount(bytes.substr(lead));
  if (needed > utf8.capacity()) utf8.reserve(std::max(needed, 2 * utf8.capacity()));
  utf8.append(bytes.substr(0, lead));
  bytes.remove_prefix(lead);
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiRun(bytes);
    utf8.append(bytes.substr(0, ascii));
    bytes.remove_prefix(ascii);
    if (bytes.empty()) break;
    const Utf8Form& form = utf8Of[static_cast<unsigned char>(bytes.front())];
    utf8.append(form.bytes.data(), form.size);
    bytes.remove_prefix(1);
  }
}

std::string ToCodePage(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  AppendCodePage(bytes, utf8);
  return bytes;
}

std::string FromCodePage(std::string_view bytes) {
  std::string utf8;
  AppendFromCodePage(utf8, bytes);
  return utf8;
}

}  // namespace hostlink
