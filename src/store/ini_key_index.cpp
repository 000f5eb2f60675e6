/*
 * Numbers get an array slot while the shared budget lasts; after that their digits go into the
 * hash index, where FindNumber still reaches them.
 */
#include "store/ini_key_index.h"

#include <algorithm>
#include <string>

namespace store {

std::ptrdiff_t IniKeyIndex::FindHashedNumber(std::size_t number) const {
  return others_.Find(std::to_string(number));
}

bool IniKeyIndex::Room(std::size_t number, std::size_t& budget) {
  if (number < numbered_.size()) return true;
  const std::size_t needed = number + 1 - numbered_.size();
  if (needed > budget) return false;
  // Doubling while the budget allows keeps keys that come in rising order cheap.
  const std::size_t grown = std::min(std::max(needed, numbered_.size()), budget);
  // With 4 slots and a budget of 10, number 4 needs one slot but takes four, leaving 6.
  numbered_.resize(numbered_.size() + grown);
  budget -= grown;
  return true;
}

std::ptrdiff_t IniKeyIndex::AddFirst(std::size_t position, std::string_view key,
                                     std::size_t& budget) {
  const std::optional<std::size_t> number = NumberOf(key);
  if (!number) return others_.AddFirst(position, key);
  if (const std::ptrdiff_t known = FindNumber(*number); known >= 0) return known;
  if (Room(*number, budget)) {
    numbered_[*number] = static_cast<std::uint32_t>(position + 1);
    return -1;
  }
  // Without this flag FindNumber would answer -1 for the hashed number, and a repeat would be
  // added again.
  hashedNumbers_ = true;
  others_.Add(position, key);
  return -1;
}

}  // namespace store
