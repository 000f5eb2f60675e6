// The last position of every distinct item of a list, found by exact text in constant time. The
// index keeps its own compact copy of the distinct texts beside a table of one-byte tags, so that
// a lookup reads a few small arrays that stay in the cache rather than the list's own storage;
// many lookups at once overlap their reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class PositionIndex {
 public:
  PositionIndex() : tags_(kSmallest), slots_(kSmallest) {}
  // The index of the first count items; itemAt(i) gives item i.
  template <typename ItemAt>
  PositionIndex(std::size_t count, const ItemAt& itemAt) {
    std::size_t size = kSmallest;
    while (size < 2 * count) size *= 2;
    tags_.resize(size);
    slots_.resize(size);
    ends_.reserve(count);
    positions_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) Add(i, itemAt(i));
  }

  // Records that the item at position, which follows every position recorded before, is item.
  void Add(std::size_t position, std::string_view item) {
    const std::size_t at = Place(item);
    positions_[slots_[at]] = static_cast<std::uint32_t>(position);
  }
  // The same for an item not recorded yet; an item recorded before keeps its position, which is
  // returned. Returns -1 when the item is new.
  std::ptrdiff_t AddFirst(std::size_t position, std::string_view item) {
    const std::size_t entries = ends_.size();
    const std::size_t at = Place(item);
    if (ends_.size() == entries) return static_cast<std::ptrdiff_t>(positions_[slots_[at]]);
    positions_[slots_[at]] = static_cast<std::uint32_t>(position);
    return -1;
  }

  // Whether the list holds the item: the same as Find(item) >= 0, without reading the position.
  [[nodiscard]] bool Contains(std::string_view item) const {
    return tags_[Probe(item, Hash(item))] != kFree;
  }
  // Contains for each item at once: found[i] tells of items[i], which found must have room for.
  // Every item of a batch is hashed and the memory of its first slot asked for before the first
  // lookup, so that the lookups of a batch wait for their reads together rather than in turn.
  void ContainsEach(std::span<const std::string_view> items, std::span<bool> found) const {
    constexpr std::size_t kBatch = 32;
    std::array<std::size_t, kBatch> hashes{};
    for (std::size_t first = 0; first < items.size(); first += kBatch) {
      const std::size_t count = std::min(kBatch, items.size() - first);
      for (std::size_t i = 0; i < count; ++i) {
        hashes[i] = Hash(items[first + i]);
        const std::size_t at = hashes[i] & (tags_.size() - 1);
        __builtin_prefetch(&tags_[at]);
        __builtin_prefetch(&slots_[at]);
      }
      for (std::size_t i = 0; i < count; ++i) {
        found[first + i] = tags_[Probe(items[first + i], hashes[i])] != kFree;
      }
    }
  }
  // The last position of the item, or -1 when the list does not hold it.
  [[nodiscard]] std::ptrdiff_t Find(std::string_view item) const {
    const std::size_t at = Probe(item, Hash(item));
    return tags_[at] == kFree ? -1 : static_cast<std::ptrdiff_t>(positions_[slots_[at]]);
  }

 private:
  static constexpr std::uint8_t kFree = 0;
  static constexpr std::size_t kSmallest = 16;

  static std::size_t Hash(std::string_view item) { return std::hash<std::string_view>{}(item); }
  // Never kFree: the top bit is set.
  static std::uint8_t Tag(std::size_t hash) {
    return static_cast<std::uint8_t>(0x80U | (hash >> (8 * sizeof(std::size_t) - 7)));
  }
  [[nodiscard]] std::string_view Text(std::uint32_t entry) const {
    const std::uint32_t start = entry == 0 ? 0 : ends_[entry - 1];
    return {texts_.data() + start, ends_[entry] - start};
  }
  // The slot of the item, made when the item is new.
  std::size_t Place(std::string_view item) {
    if (2 * (ends_.size() + 1) > slots_.size()) Grow();
    const std::size_t hash = Hash(item);
    const std::size_t at = Probe(item, hash);
    if (tags_[at] == kFree) {
      tags_[at] = Tag(hash);
      slots_[at] = static_cast<std::uint32_t>(ends_.size());
      texts_.append(item);
      ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
      positions_.push_back(0);
    }
    return at;
  }
  // The slot that holds the item, or the free slot where it would go.
  [[nodiscard]] std::size_t Probe(std::string_view item, std::size_t hash) const {
    const std::size_t mask = tags_.size() - 1;
    const std::uint8_t tag = Tag(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      if (tags_[at] == kFree || (tags_[at] == tag && Text(slots_[at]) == item)) return at;
    }
  }
  void Grow() {
    const std::size_t size = 2 * tags_.size();
    tags_.assign(size, kFree);
    slots_.assign(size, 0);
    for (std::uint32_t entry = 0; entry < ends_.size(); ++entry) {
      const std::size_t hash = Hash(Text(entry));
      std::size_t at = hash & (size - 1);
      while (tags_[at] != kFree) at = (at + 1) & (size - 1);
      tags_[at] = Tag(hash);
      slots_[at] = entry;
    }
  }

  std::vector<std::uint8_t> tags_;        // per slot: kFree, or the top bits of its item's hash
  std::vector<std::uint32_t> slots_;      // per slot: its distinct item
  std::string texts_;                     // the distinct items, one after the other
  std::vector<std::uint32_t> ends_;       // per distinct item: where its text ends in texts_
  std::vector<std::uint32_t> positions_;  // per distinct item: its last position in the list
};

}  // namespace core
