/*
 * Translates results to the words kept in the history and back, through one table used in both
 * directions.
 */
#include "history/round_record.h"

#include <array>
#include <cstddef>

namespace history {
namespace {

constexpr std::array<std::string_view, 5> kWords{"devil", "triple", "doubles", "singles",
                                                 "loss"};  // in the order of core::Win

}  // namespace

std::string_view ResultWord(core::Win win) { return kWords[static_cast<std::size_t>(win)]; }

// The match is exact; an empty or unfamiliar word gives none.
std::optional<core::Win> WinOfWord(std::string_view word) {
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (kWords[i] == word) return static_cast<core::Win>(i);
  }
  return std::nullopt;
}

}  // namespace history
