/*
 * Converts text between Windows-1252 and UTF-8 and drops IRC formatting codes, going through
 * UTF-16 with ICU. Widen decodes and Narrow encodes, each with a converter of its own that is
 * closed on return, so calls share no converter state. The public functions chain the two and do
 * their own work on the UTF-16 in between. A converter that does not open, or a conversion that
 * fails, gives an empty string.
 */
#include "irc_link/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <memory>
#include <string_view>
#include <vector>

namespace irc {
namespace {

constexpr UChar kQuestion = u'?';

struct CloseConverter {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

Converter Open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  // Used when encoding, so a character that Windows-1252 lacks comes out as "?".
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  return converter;
}

std::u16string Widen(const char* codePage, std::string_view text) {
  const Converter converter = Open(codePage);
  if (!converter || text.empty()) return {};
  std::u16string wide(text.size() + 1, u'\0');  // never more units than bytes
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()), text.data(),
                    static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

std::string Narrow(const char* codePage, std::u16string_view wide) {
  const Converter converter = Open(codePage);
  if (!converter || wide.empty()) return {};
  std::string text(wide.size() * 4 + 1, '\0');  // UTF-8 takes at most 3 bytes per unit
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      ucnv_fromUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), wide.data(),
                      static_cast<int32_t>(wide.size()), &status);
  if (U_FAILURE(status)) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool IsDigit(UChar unit) { return unit >= u'0' && unit <= u'9'; }
bool IsHexDigit(UChar unit) {
  return IsDigit(unit) || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

// Skips up to max units that pass test from position at.
std::size_t SkipWhile(std::u16string_view text, std::size_t at, std::size_t max,
                      bool (*test)(UChar)) {
  for (std::size_t taken = 0; taken < max && at < text.size() && test(text[at]); ++taken) ++at;
  return at;
}

// Past a colour code's "N[,M]" (one or two digits each) after the \x03 at position at.
std::size_t PastColour(std::u16string_view text, std::size_t at) {
  const std::size_t afterFore = SkipWhile(text, at, 2, IsDigit);
  // In "4,12hi" the first digits end at the comma and a digit follows it, so position 4 is
  // returned and "hi" is left. In "4,hi" the comma is ordinary text and stays.
  if (afterFore == at || afterFore + 1 >= text.size() || text[afterFore] != u',' ||
      !IsDigit(text[afterFore + 1])) {
    return afterFore;
  }
  return SkipWhile(text, afterFore + 1, 2, IsDigit);
}

constexpr UChar kColour = 0x03;
constexpr UChar kHexColour = 0x04;
constexpr std::u16string_view kFormatting = u"\x02\x0f\x11\x16\x1d\x1e\x1f";

}  // namespace

std::string FromCodePage(std::string_view text) {
  std::u16string wide = Widen("windows-1252", text);
  for (char16_t& unit : wide) {
    // The defined bytes from 0x80 to 0x9F decode to units above that range, as 0x80 does to
    // U+20AC, so a unit still inside it came from an undefined byte.
    if (unit == 0x1A || (unit >= 0x80 && unit <= 0x9F)) unit = kQuestion;  // undefined bytes
  }
  return Narrow("UTF-8", wide);
}

std::string ToCodePage(std::string_view utf8) {
  return Narrow("windows-1252", Widen("UTF-8", utf8));
}

std::string WithoutFormatting(std::string_view utf8) {
  const std::u16string wide = Widen("UTF-8", utf8);
  std::u16string kept;
  kept.reserve(wide.size());
  for (std::size_t at = 0; at < wide.size();) {
    // Stepping past the unit first lets both helpers start at the digits, and the loop advances
    // even when a code has none.
    const UChar unit = wide[at++];
    if (unit == kColour) {
      at = PastColour(wide, at);
    } else if (unit == kHexColour) {
      at = SkipWhile(wide, at, 6, IsHexDigit);
    } else if (kFormatting.find(unit) == std::u16string_view::npos) {
      kept += unit;
    }
  }
  return Narrow("UTF-8", kept);
}

}  // namespace irc
