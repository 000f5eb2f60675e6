// The one conversion between UTF-8 text and the Windows-1252 bytes that the chat link, the
// scratch file and the INI files speak: for the host and for every link.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace linkkit {

// The five bytes that Windows-1252 leaves undefined. They widen to the C1 control characters of
// the same value, as Windows reads them, and so count as control characters wherever text is
// shown.
inline constexpr std::array<unsigned char, 5> kUndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// The length of the ASCII run at the start of a text, which reads the same in both encodings.
std::size_t AsciiRun(std::string_view text);

// A character with no Windows-1252 form becomes "?", and so does each ill-formed part of the
// UTF-8 (its longest valid beginning, or one byte).
std::string ToCodePage(std::string_view utf8);
// The same, added at the end of bytes; false when a "?" stands for something else, so that the
// bytes would not widen back to the same text.
bool AppendCodePage(std::string& bytes, std::string_view utf8);
// Every byte has a character; each of kUndefinedBytes widens to the control character of the
// same value.
std::string FromCodePage(std::string_view bytes);
// The same, added at the end of utf8.
void AppendFromCodePage(std::string& utf8, std::string_view bytes);
// Text from a network whose clients send UTF-8 or, older ones, an 8-bit code page: well-formed
// UTF-8 as it is, anything else read as Windows-1252 (which Latin-1 text reads as).
std::string Utf8OrCodePage(std::string_view bytes);

}  // namespace linkkit
