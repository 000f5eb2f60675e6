// IRC's colour and formatting codes, dropped from what others typed.
#pragma once

#include <string>
#include <string_view>

namespace irc {

// A UTF-8 text from IRC without IRC's colour and formatting codes; other control characters are
// left to the link kit's ShownText. Each ill-formed part of the UTF-8 becomes U+FFFD.
std::string WithoutFormatting(std::string_view utf8);

}  // namespace irc
