// Text put into HTML: every character with a meaning in markup written as an entity, so that a
// player's name or a chat line shows as the text it is.
#pragma once

#include <string>
#include <string_view>

namespace board {

std::string EscapeHtml(std::string_view text);

}  // namespace board
