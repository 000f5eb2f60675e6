// The keys of one INI section, each with the position of its first entry. Keys that are plain
// decimal numbers, as the items of every stored list are, are found by their value in an array
// rather than hashed. The array's room comes from a budget that the whole text shares, so that a
// hostile key such as "99999999" cannot make it grow without bound: a number beyond the budget is
// hashed like any other key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/position_index.h"

namespace store {

// How many numbered keys a text can hold at most, one a line: a numbered line takes four bytes at
// least (a digit, "=" and a line break of two). Arrays by number take their room from this, so
// that a text of keys 0, 1, ... in every section fits, while a hostile key such as "99999999" is
// hashed instead.
inline std::size_t IniNumberedLinesAtMost(std::size_t textSize) {
  constexpr std::size_t kShortestNumberedLine = 4;
  return textSize / kShortestNumberedLine;
}

class IniKeyIndex {
 public:
  // Records the key (lower-cased) at position, below 2^32 - 1, unless it is recorded already:
  // then returns its position, else -1. Room for numbers is taken from budget.
  std::ptrdiff_t AddFirst(std::size_t position, std::string_view key, std::size_t& budget);
  // The position of the key, or -1.
  [[nodiscard]] std::ptrdiff_t Find(std::string_view key) const {
    const std::optional<std::size_t> number = NumberOf(key);
    return number ? FindNumber(*number) : others_.Find(key);
  }
  // The same for the key that is the number, as "0", "1", ... are.
  [[nodiscard]] std::ptrdiff_t FindNumber(std::size_t number) const {
    if (number < numbered_.size() && numbered_[number] != 0) {
      return static_cast<std::ptrdiff_t>(numbered_[number]) - 1;
    }
    return !hashedNumbers_ && number <= kLargestNumber ? -1 : FindHashedNumber(number);
  }

  // The value of a key written as a plain decimal number: "0", or digits without a leading zero,
  // nine at most (longer ones are hashed as text).
  static std::optional<std::size_t> NumberOf(std::string_view key) {
    if (key.empty() || key.size() > kLargestNumberDigits ||
        (key.front() == '0' && key.size() > 1)) {
      return std::nullopt;
    }
    std::size_t number = 0;
    for (const char c : key) {
      if (c < '0' || c > '9') return std::nullopt;
      number = 10 * number + static_cast<std::size_t>(c - '0');
    }
    return number;
  }

 private:
  static constexpr std::size_t kLargestNumberDigits = 9;
  static constexpr std::size_t kLargestNumber = 999'999'999;

  [[nodiscard]] std::ptrdiff_t FindHashedNumber(std::size_t number) const;
  // Whether number has a place in the array, growing it from budget if need be.
  bool Room(std::size_t number, std::size_t& budget);

  std::vector<std::uint32_t> numbered_;  // per number: its position + 1, or 0 for none
  core::PositionIndex others_;
  bool hashedNumbers_ = false;  // whether a number went into others_ for want of room
};

}  // namespace store
