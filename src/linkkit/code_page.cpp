#include "linkkit/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "linkkit/utf8.h"

namespace linkkit {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// A character's UTF-8 form; no Windows-1252 character needs more than three bytes.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::size_t size = 0;
};

Utf8Form EncodeUtf8(char16_t character) {
  Utf8Form form;
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(form.bytes.data(), static_cast<std::int32_t>(form.bytes.size()), &length, &character,
              1, &status);
  if (U_FAILURE(status)) throw std::runtime_error("ICU cannot write a character as UTF-8");
  form.size = static_cast<std::size_t>(length);
  return form;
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
  for (const unsigned char undefined : kUndefinedBytes) table[undefined] = undefined;
  return table;
}

Tables BuildTables() {
  const std::array<char32_t, 256> decode = DecodeTable();
  Tables tables;
  char32_t highest = 0;
  for (const char32_t codePoint : decode) highest = std::max(highest, codePoint);
  tables.byteOf.assign(highest + 1, '?');
  for (std::size_t value = 0; value < decode.size(); ++value) {
    tables.utf8Of[value] = EncodeUtf8(static_cast<char16_t>(decode[value]));
    tables.byteOf[decode[value]] = static_cast<char>(value);
  }
  return tables;
}

// Built once, on first use; the tables are only read afterwards, from any thread.
const Tables& CodePageTables() {
  static const Tables tables = BuildTables();
  return tables;
}

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// How many bytes of text are not ASCII, to size the UTF-8 text they widen to. Summed in 32 bits a
// block at a time: GCC vectorises that with four counts to a register, 2.8 times as fast as
// std::count_if, whose 64-bit count fits two (GCC 12, -O3, x86-64).
std::size_t NonAsciiCount(std::string_view text) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;  // far below what 32 bits can count
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += kBlock) {
    const std::string_view block = text.substr(at, kBlock);
    count += std::accumulate(block.begin(), block.end(), 0U, [](unsigned sum, char byte) {
      return sum + (IsAscii(byte) ? 0U : 1U);
    });
  }
  return count;
}

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;  // the top bit of each byte

std::uint64_t WordAt(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, kWordBytes);
  return word;
}

}  // namespace

// Four words of eight bytes are tested at a time while the text is long, then one. On chat text
// with a letter outside ASCII every few lines this finds the runs six times as fast as
// std::find_if, which GCC does not vectorise, and 1.4 times as fast as a word at a time (GCC 12,
// -O3, x86-64).
std::size_t AsciiRun(std::string_view text) {
  constexpr std::size_t kWordsAtOnce = 4;
  constexpr std::size_t kStride = kWordsAtOnce * kWordBytes;
  std::size_t at = 0;
  while (at + kStride <= text.size() &&
         ((WordAt(text, at) | WordAt(text, at + kWordBytes) | WordAt(text, at + 2 * kWordBytes) |
           WordAt(text, at + 3 * kWordBytes)) &
          kHighBits) == 0) {
    at += kStride;
  }
  while (at + kWordBytes <= text.size() && (WordAt(text, at) & kHighBits) == 0) at += kWordBytes;
  while (at < text.size() && IsAscii(text[at])) ++at;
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
    const Utf8Character character = ReadUtf8Character(utf8);
    utf8.remove_prefix(character.length);
    const auto codePoint = static_cast<std::size_t>(character.codePoint);
    const char byte =
        character.codePoint >= 0 && codePoint < byteOf.size() ? byteOf[codePoint] : '?';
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
  if (needed > utf8.capacity() && utf8.empty()) {
    // A text made anew, as each chat text is, takes the room it needs: a string's own growth
    // would give it twice the room of the last one.
    utf8 = std::string();
    utf8.reserve(needed);
  } else if (needed > utf8.capacity()) {
    utf8.reserve(std::max(needed, 2 * utf8.capacity()));
  }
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

std::string Utf8OrCodePage(std::string_view bytes) {
  for (std::string_view rest = bytes.substr(AsciiRun(bytes)); !rest.empty();) {
    const Utf8Character character = ReadUtf8Character(rest);
    if (character.codePoint < 0) return FromCodePage(bytes);
    rest.remove_prefix(character.length);
  }
  return std::string(bytes);
}

}  // namespace linkkit
