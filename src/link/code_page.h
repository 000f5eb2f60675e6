// The one conversion between the host's UTF-8 text and the Windows-1252 bytes that the chat
// link, the scratch file and the INI files speak.
#pragma once

#include <string>
#include <string_view>

namespace hostlink {

// A character with no Windows-1252 form, or a byte that is not valid UTF-8, becomes "?".
std::string ToCodePage(std::string_view utf8);
// Every byte has a character; the five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) widen to the control characters of the same value, as Windows does.
std::string FromCodePage(std::string_view bytes);

}  // namespace hostlink
