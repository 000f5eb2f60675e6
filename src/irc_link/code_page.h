// The host speaks 8-bit Windows-1252, IRC speaks UTF-8: conversion both ways, and what others
// typed made safe to show in the host's chat window.
#pragma once

#include <string>
#include <string_view>

namespace irc {

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined become "?".
std::string FromCodePage(std::string_view text);
// UTF-8 (invalid sequences allowed) to Windows-1252, "?" for what the code page cannot show.
std::string ToCodePage(std::string_view utf8);

// Another user's UTF-8 text as the chat window shows it: IRC's colour and formatting codes
// dropped, every other control character but the tab shown as "?", so that no text can break a
// line or start a new one. Invalid UTF-8 becomes U+FFFD.
std::string ShownText(std::string_view utf8);

}  // namespace irc
