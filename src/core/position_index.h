// The last position of every distinct item of a list, found by exact text in constant time. The
// index keeps its own compact copy of the distinct texts beside a table of one-byte tags, so that
// a lookup reads a few small arrays that stay in the cache rather than the list's own storage;
// many lookups at once overlap their reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Inline, as xxHash offers: a call of the library for each short name measured 3 to 4 % slower
// (BM_CollectRegistrations).
#define XXH_INLINE_ALL
#include <xxhash.h>

#include "core/word_bytes.h"

namespace core {

class PositionIndex {
 public:
  PositionIndex() : tags_(kSmallest), slots_(kSmallest) {}
  // The index of the first count items; itemAt(i) gives item i.
  template <typename ItemAt>
  PositionIndex(std::size_t count, const ItemAt& itemAt) : PositionIndex() {
    // The records' room at once, and each item's first slot asked for ahead: with 60,000 names,
    // whose table outgrows the cache, "Get Regs" again on cold lists took 5 % less
    // (BM_CollectRegistrationsAgainCold).
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) bytes += kHeaderSize + itemAt(i).size();
    records_.reserve(bytes);
    AddEach(0, count, itemAt);
  }

  // Add for count items at once: itemAt(i) at position first + i, each slot asked for ahead.
  template <typename ItemAt>
  void AddEach(std::size_t first, std::size_t count, const ItemAt& itemAt) {
    Reserve(entries_ + count);
    Ahead(
        count, [&](std::size_t i) { return Hash(itemAt(i)); },
        [&](std::size_t i, std::size_t hash) {
          SetPosition(slots_[PlaceInRoom(itemAt(i), hash)], first + i);
        });
  }

  // Room for count distinct items in all, so that adding up to that many grows the table once at
  // most, not at every doubling.
  void Reserve(std::size_t count) {
    std::size_t size = tags_.size();
    while (size < 2 * count) size *= 2;
    if (size > tags_.size()) Rehash(size);
  }

  // Records that the item at position, which follows every position recorded before, is item.
  void Add(std::size_t position, std::string_view item) {
    SetPosition(slots_[Place(item)], position);
  }
  // The same for an item not recorded yet; an item recorded before keeps its position, which is
  // returned. Returns -1 when the item is new.
  std::ptrdiff_t AddFirst(std::size_t position, std::string_view item) {
    return AddFirst(position, item, Hash(item));
  }
  // The same with the item's Hash known.
  std::ptrdiff_t AddFirst(std::size_t position, std::string_view item, std::size_t hash) {
    const std::size_t entries = entries_;
    const std::uint32_t record = slots_[Place(item, hash)];
    if (entries_ == entries) return static_cast<std::ptrdiff_t>(PositionIn(record));
    SetPosition(record, position);
    return -1;
  }

  // Whether the list holds the item: the same as Find(item) >= 0, without reading the position.
  [[nodiscard]] bool Contains(std::string_view item) const {
    return tags_[Probe(item, Hash(item))] != kFree;
  }
  // Contains for each item at once: found[i] tells of items[i], which found must have room for.
  void ContainsEach(std::span<const std::string_view> items, std::span<bool> found) const {
    ContainsEachHashed(
        items, [&](std::size_t i) { return Hash(items[i]); }, found);
  }
  // The same with each item's Hash known: hashes[i] of items[i].
  void ContainsEach(std::span<const std::string_view> items, std::span<const std::size_t> hashes,
                    std::span<bool> found) const {
    ContainsEachHashed(
        items, [&](std::size_t i) { return hashes[i]; }, found);
  }
  // Find for each item at once: positions[i] is that of items[i], which positions must have room
  // for.
  void FindEach(std::span<const std::string_view> items,
                std::span<std::ptrdiff_t> positions) const {
    Ahead(
        items.size(), [&](std::size_t i) { return Hash(items[i]); },
        [&](std::size_t i, std::size_t hash) {
          const std::size_t at = Probe(items[i], hash);
          positions[i] =
              tags_[at] == kFree ? -1 : static_cast<std::ptrdiff_t>(PositionIn(slots_[at]));
        });
  }
  // Asks for the first slot of the item of this Hash, so that a lookup of it soon finds it in
  // the cache.
  void Prefetch(std::size_t hash) const {
    __builtin_prefetch(&tags_[hash & (tags_.size() - 1)]);
    __builtin_prefetch(&slots_[hash & (tags_.size() - 1)]);
  }
  // The hash by which the index files an item: found once, it serves each lookup of the item.
  static std::size_t Hash(std::string_view item) {
    return static_cast<std::size_t>(XXH3_64bits_withSeed(item.data(), item.size(), Seed()));
  }
  // The last position of the item, or -1 when the list does not hold it.
  [[nodiscard]] std::ptrdiff_t Find(std::string_view item) const {
    const std::size_t at = Probe(item, Hash(item));
    return tags_[at] == kFree ? -1 : static_cast<std::ptrdiff_t>(PositionIn(slots_[at]));
  }

 private:
  static constexpr std::uint8_t kFree = 0;
  static constexpr std::size_t kSmallest = 16;
  // A record is the item's last position and its length, four bytes each, then its text.
  static constexpr std::size_t kFieldSize = sizeof(std::uint32_t);
  static constexpr std::size_t kHeaderSize = 2 * kFieldSize;

  // Chosen anew by each process, so that names sent by players cannot be made to collide.
  static XXH64_hash_t Seed() {
    static const XXH64_hash_t seed = [] {
      std::random_device device;
      return (XXH64_hash_t{device()} << 32) ^ device();
    }();
    return seed;
  }
  // Never kFree: the top bit is set.
  static std::uint8_t Tag(std::size_t hash) {
    return static_cast<std::uint8_t>(0x80U | (hash >> (8 * sizeof(std::size_t) - 7)));
  }
  // Whether two texts are the same: for the 8 to 16 bytes that names mostly are, two words
  // compared in registers, not a call of memcmp (BM_CollectRegistrations: 2 to 3 % less time
  // than ==).
  static bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() < kWordBytes || a.size() > 2 * kWordBytes) return a == b;
    const std::size_t last = a.size() - kWordBytes;
    return ((LoadWord(a.data()) ^ LoadWord(b.data())) |
            (LoadWord(a.data() + last) ^ LoadWord(b.data() + last))) == 0;
  }

  [[nodiscard]] std::uint32_t Field(std::size_t at) const {
    std::uint32_t value = 0;
    std::memcpy(&value, &records_[at], kFieldSize);
    return value;
  }
  [[nodiscard]] std::uint32_t PositionIn(std::uint32_t record) const { return Field(record); }
  void SetPosition(std::uint32_t record, std::size_t position) {
    const auto value = static_cast<std::uint32_t>(position);
    std::memcpy(&records_[record], &value, kFieldSize);
  }
  [[nodiscard]] std::string_view Text(std::size_t record) const {
    return {&records_[record + kHeaderSize], Field(record + kFieldSize)};
  }
  // Runs act(i, hashAt(i)) for each i below count, kAhead items after asking for the first slot
  // of that hash, so that the reads of many lookups overlap. (Asking for the record too measured
  // slower.)
  template <typename HashAt, typename Act>
  void Ahead(std::size_t count, const HashAt& hashAt, const Act& act) const {
    constexpr std::size_t kAhead = 16;
    std::array<std::size_t, 2 * kAhead> hashes{};  // of the items between asked and acted on
    for (std::size_t i = 0; i < count + kAhead; ++i) {
      if (i < count) {
        hashes[i % hashes.size()] = hashAt(i);
        Prefetch(hashes[i % hashes.size()]);
      }
      if (const std::size_t done = i - kAhead; i >= kAhead) act(done, hashes[done % hashes.size()]);
    }
  }
  template <typename HashAt>
  void ContainsEachHashed(std::span<const std::string_view> items, const HashAt& hashAt,
                          std::span<bool> found) const {
    Ahead(items.size(), hashAt, [&](std::size_t i, std::size_t hash) {
      found[i] = tags_[Probe(items[i], hash)] != kFree;
    });
  }
  // The slot of the item, made when the item is new.
  std::size_t Place(std::string_view item) { return Place(item, Hash(item)); }
  // The same with the item's hash known.
  std::size_t Place(std::string_view item, std::size_t hash) {
    if (2 * (entries_ + 1) > slots_.size()) Grow();
    return PlaceInRoom(item, hash);
  }
  // The same in a table with room for it.
  std::size_t PlaceInRoom(std::string_view item, std::size_t hash) {
    const std::size_t at = Probe(item, hash);
    if (tags_[at] == kFree) {
      tags_[at] = Tag(hash);
      slots_[at] = static_cast<std::uint32_t>(records_.size());
      const std::array<std::uint32_t, 2> header{0, static_cast<std::uint32_t>(item.size())};
      records_.append(reinterpret_cast<const char*>(header.data()), kHeaderSize);
      records_.append(item);
      ++entries_;
    }
    return at;
  }
  // The slot that holds the item, or the free slot where it would go.
  [[nodiscard]] std::size_t Probe(std::string_view item, std::size_t hash) const {
    const std::size_t mask = tags_.size() - 1;
    const std::uint8_t tag = Tag(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      if (tags_[at] == kFree || (tags_[at] == tag && SameText(Text(slots_[at]), item))) return at;
    }
  }
  void Grow() { Rehash(2 * tags_.size()); }
  void Rehash(std::size_t size) {
    tags_.assign(size, kFree);
    slots_.assign(size, 0);
    for (std::size_t record = 0; record < records_.size();) {
      const std::string_view text = Text(record);
      const std::size_t hash = Hash(text);
      std::size_t at = hash & (size - 1);
      while (tags_[at] != kFree) at = (at + 1) & (size - 1);
      tags_[at] = Tag(hash);
      slots_[at] = static_cast<std::uint32_t>(record);
      record += kHeaderSize + text.size();
    }
  }

  std::vector<std::uint8_t> tags_;    // per slot: kFree, or the top bits of its item's hash
  std::vector<std::uint32_t> slots_;  // per slot: where its item's record starts in records_
  std::string records_;               // the distinct items' records, one after the other
  std::size_t entries_ = 0;           // how many records there are
};

}  // namespace core
