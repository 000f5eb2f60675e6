/*
 * Copies text byte by byte and swaps control characters for printable escapes, while other
 * multi-byte characters pass through unchanged.
 */
#include "console/visible_text.h"

#include <array>

#include "core/text.h"

namespace console {
namespace {

// Writes exactly two hex digits, high half first: 0x1b after "\x" gives \x1b.
void AppendEscaped(std::string& out, std::string_view lead, unsigned value) {
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += lead;
  out += kHex[(value >> 4U) & 0xFU];
  out += kHex[value & 0xFU];
}

}  // namespace

std::string VisibleText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::size_t control = core::ControlCharacterLength(utf8, i, true);
    if (control == 0) {
      out += utf8[i];
    } else if (control == 1) {
      AppendEscaped(out, "\\x", static_cast<unsigned char>(utf8[i]));
    } else {
      // U+0085 is stored as C2 85: the second byte equals the code point, and ++i steps past the
      // first.
      AppendEscaped(out, "\\u00", static_cast<unsigned char>(utf8[++i]));
    }
  }
  return out;
}

}  // namespace console
