// Small text helpers shared by every layer.
#pragma once

#include <string_view>

namespace core {

// Spaces (only spaces: a tab is text) trimmed from both ends.
inline std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace core
