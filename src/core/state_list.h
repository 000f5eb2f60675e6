// An ordered list of text items, as every list of the host keeps its data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/packed_lines.h"
#include "core/position_index.h"
#include "core/short_items.h"

namespace core {

class StateList {
 public:
  enum class Order { Unsorted, Sorted };
  enum class Selection { None, Selectable };

  explicit StateList(Order order = Order::Unsorted, Selection selection = Selection::None)
      : sorted_(order == Order::Sorted), selectable_(selection == Selection::Selectable) {}

  [[nodiscard]] std::ptrdiff_t Count() const {
    return static_cast<std::ptrdiff_t>(packed_  ? packed_->Count()
                                       : short_ ? short_->Count()
                                                : items_.size());
  }
  // The item at position; a position outside 0..Count()-1 yields the empty text.
  [[nodiscard]] const std::string& Item(std::ptrdiff_t position) const;
  // The same as a view, valid until the list changes; reading a long transcript this way keeps
  // it in one piece.
  [[nodiscard]] std::string_view View(std::ptrdiff_t position) const {
    if (position < 0 || position >= Count()) return {};
    const auto at = static_cast<std::size_t>(position);
    return packed_ ? packed_->Line(at) : short_ ? short_->View(at) : std::string_view(items_[at]);
  }
  // Whether an item is exactly this text, in constant time.
  [[nodiscard]] bool Contains(std::string_view item) const { return Index().Contains(item); }
  // Contains for many items in one step, faster than one by one: found[i] tells of items[i].
  void ContainsEach(std::span<const std::string_view> items, std::span<bool> found) const {
    Index().ContainsEach(items, found);
  }
  // The same with each item's PositionIndex::Hash known: hashes[i] of items[i].
  void ContainsEach(std::span<const std::string_view> items, std::span<const std::size_t> hashes,
                    std::span<bool> found) const {
    Index().ContainsEach(items, hashes, found);
  }
  // The last position that holds exactly this item, or -1: in constant time in an unsorted list.
  [[nodiscard]] std::ptrdiff_t LastPositionOf(std::string_view item) const;
  // LastPositionOf for many items in one step, faster than one by one in an unsorted list:
  // positions[i] tells of items[i].
  void LastPositionOfEach(std::span<const std::string_view> items,
                          std::span<std::ptrdiff_t> positions) const;

  // Unsorted: adds at the end. Sorted: inserts after every item that collates before or equal.
  void Append(std::string item);
  // The same as appending each item in turn, in one step (a sorted list being in order, as only
  // Set can leave it otherwise).
  void AppendAll(std::vector<std::string> items);
  // position < Count(): replaces in place (no re-sorting); position == Count(): appends.
  // Any other position changes nothing.
  void Set(std::ptrdiff_t position, std::string item);
  // Later items move up by one; a position outside the list changes nothing.
  void Remove(std::ptrdiff_t position);
  // Unsorted: position k takes the item that stood at from[k], or the empty text where from[k] is
  // past the end; the list then holds from.size() items and nothing is selected.
  void Rearrange(std::span<const std::size_t> from);
  // Removes every item for which remove(position, item) holds, in one step: the same as removing
  // them one by one from the last to the first.
  void RemoveIf(const std::function<bool(std::ptrdiff_t, std::string_view)>& remove);
  void Clear();
  // Room for count items in all, in the list and in its index.
  void Reserve(std::size_t count);

  // Replaces every item of an unsorted list with these lines, kept as they are: one text for all
  // of them.
  void AssignLines(PackedLines lines);
  // Empties the list and hands over the room of its lines, if it holds lines, for the next
  // AssignLines.
  PackedLines TakeLines();
  // Empties the list and hands over its items.
  std::vector<std::string> TakeItems();

  [[nodiscard]] bool IsSorted() const { return sorted_; }
  // Whether a sorted list's items stand in its order, as only Set and AssignLines can leave them
  // otherwise: then exact copies stand side by side.
  [[nodiscard]] bool IsInOrder() const { return sorted_ && inOrder_; }
  [[nodiscard]] bool IsSelectable() const { return selectable_; }
  // The operator's selection, or -1 for none.
  [[nodiscard]] std::ptrdiff_t Selected() const { return selected_; }
  // Selects a position inside the list, or -1 for none; returns false for any other position.
  bool Select(std::ptrdiff_t position);

  [[nodiscard]] const std::vector<std::string>& Items() const;
  // Counts the list's changes: a reader that kept a copy of the list rebuilds it only when this
  // differs from the count it copied at.
  [[nodiscard]] std::uint64_t Revision() const { return revision_; }

 private:
  // Lines or short items become strings of their own at the first use that needs them so.
  void Unpack() const;
  // Whether the item goes into the short items: an unsorted list keeps its items short from the
  // first while each one fits.
  bool KeepsShort(std::string_view item);
  [[nodiscard]] const PositionIndex& Index() const;
  // A change other than an addition makes the index wrong.
  void Changed() {
    index_.reset();
    ++revision_;
  }
  void Added(std::size_t position) {
    ++revision_;
    if (index_) index_->Add(position, View(static_cast<std::ptrdiff_t>(position)));
  }
  // Merges items into a sorted list by their collation keys.
  void Merge(std::vector<std::string> items);

  mutable std::vector<std::string> items_;
  mutable std::optional<PackedLines> packed_;  // the items instead of items_, while it holds them
  mutable std::optional<ShortItems> short_;    // the same
  // Every item, for lookups by text: with its last position in an unsorted list, only that it is
  // there in a sorted one, where an insertion moves the items after it. Built at the first lookup;
  // additions keep it up to date, other changes drop it.
  mutable std::optional<PositionIndex> index_;
  // A sorted list's collation key of each item, at the item's position.
  std::optional<std::vector<std::string>> keys_;
  std::ptrdiff_t selected_ = -1;
  std::uint64_t revision_ = 0;
  bool sorted_;
  bool inOrder_ = true;  // no Set or AssignLines since the list was last empty
  bool selectable_;
};

}  // namespace core
