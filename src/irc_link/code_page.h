// The host speaks 8-bit Windows-1252, IRC speaks UTF-8: conversion both ways, and IRC's
// formatting codes dropped from what others typed.
#pragma once

#include <string>
#include <string_view>

namespace irc {

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined become "?".
std::string FromCodePage(std::string_view text);
// UTF-8 (invalid sequences allowed) to Windows-1252, "?" for what the code page cannot show.
std::string ToCodePage(std::string_view utf8);

// A UTF-8 text from IRC without IRC's colour and formatting codes; other control characters are
// left to the link kit's ShownText. Invalid UTF-8 becomes U+FFFD.
std::string WithoutFormatting(std::string_view utf8);

}  // namespace irc
