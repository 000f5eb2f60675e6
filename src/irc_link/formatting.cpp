#include "irc_link/formatting.h"

#include <string_view>

#include "linkkit/utf8.h"

namespace irc {
namespace {

constexpr char kColour = '\x03';
constexpr char kHexColour = '\x04';
constexpr std::string_view kFormatting = "\x02\x0f\x11\x16\x1d\x1e\x1f";
constexpr std::size_t kColourDigits = 2;
constexpr std::size_t kHexColourDigits = 6;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Skips up to max bytes that pass test from position at. The codes and their digits are ASCII,
// which never stands inside a UTF-8 sequence.
std::size_t SkipWhile(std::string_view text, std::size_t at, std::size_t max, bool (*test)(char)) {
  for (std::size_t taken = 0; taken < max && at < text.size() && test(text[at]); ++taken) ++at;
  return at;
}

// Past a colour code's "N[,M]" (one or two digits each) after the \x03 at position at.
std::size_t PastColour(std::string_view text, std::size_t at) {
  const std::size_t afterFore = SkipWhile(text, at, kColourDigits, IsDigit);
  if (afterFore == at || afterFore + 1 >= text.size() || text[afterFore] != ',' ||
      !IsDigit(text[afterFore + 1])) {
    return afterFore;
  }
  return SkipWhile(text, afterFore + 1, kColourDigits, IsDigit);
}

}  // namespace

std::string WithoutFormatting(std::string_view utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char lead = utf8[at];
    if (lead == kColour) {
      at = PastColour(utf8, at + 1);
    } else if (lead == kHexColour) {
      at = SkipWhile(utf8, at + 1, kHexColourDigits, IsHexDigit);
    } else if (kFormatting.find(lead) != std::string_view::npos) {
      ++at;
    } else {
      const linkkit::Utf8Character character = linkkit::ReadUtf8Character(utf8.substr(at));
      kept += character.codePoint < 0 ? kReplacementCharacter : utf8.substr(at, character.length);
      at += character.length;
    }
  }
  return kept;
}

}  // namespace irc
