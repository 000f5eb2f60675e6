// The page's script and style sheet, built into the program and served at their own paths: the
// board reads nothing from disk and needs nothing from elsewhere.
#pragma once

#include <string_view>

namespace board {

std::string_view BoardScript();
std::string_view BoardStyle();

}  // namespace board
