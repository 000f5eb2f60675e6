// Items of a few bytes each, as a round's marks, reels and holds are, held in eight bytes apiece
// side by side instead of a string object of 32 bytes each: a quarter of the memory, no
// allocation for an item, and a round's writes at players in any order stay in the cache.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace core {

class ShortItems {
 public:
  static constexpr std::size_t kMostBytes = 7;
  [[nodiscard]] static bool Fits(std::string_view item) { return item.size() <= kMostBytes; }

  [[nodiscard]] std::size_t Count() const { return slots_.size(); }
  // Valid until the items change.
  [[nodiscard]] std::string_view View(std::size_t at) const {
    const Slot& slot = slots_[at];
    return {slot.data() + 1, static_cast<unsigned char>(slot[0])};
  }
  // Each item must fit.
  void Set(std::size_t at, std::string_view item) { slots_[at] = SlotOf(item); }
  void Append(std::string_view item) { slots_.push_back(SlotOf(item)); }
  void Reserve(std::size_t count) { slots_.reserve(count); }

 private:
  // The length, then the bytes.
  using Slot = std::array<char, kMostBytes + 1>;
  static Slot SlotOf(std::string_view item) {
    Slot slot{};
    slot[0] = static_cast<char>(item.size());
    std::copy(item.begin(), item.end(), slot.begin() + 1);
    return slot;
  }

  std::vector<Slot> slots_;
};

}  // namespace core
