// An ordered list of text items, as every list of the host keeps its data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace core {

class StateList {
 public:
  enum class Order { Unsorted, Sorted };
  enum class Selection { None, Selectable };

  explicit StateList(Order order = Order::Unsorted, Selection selection = Selection::None)
      : sorted_(order == Order::Sorted), selectable_(selection == Selection::Selectable) {}

  [[nodiscard]] std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(items_.size()); }
  // The item at position; a position outside 0..Count()-1 yields the empty text.
  [[nodiscard]] const std::string& Item(std::ptrdiff_t position) const;
  // Unsorted: adds at the end. Sorted: inserts after every item that collates before or equal.
  void Append(std::string item);
  // The same as appending each item in turn, in one step.
  void AppendAll(std::vector<std::string> items);
  // position < Count(): replaces in place (no re-sorting); position == Count(): appends.
  // Any other position changes nothing.
  void Set(std::ptrdiff_t position, std::string item);
  // Later items move up by one; a position outside the list changes nothing.
  void Remove(std::ptrdiff_t position);
  void Clear();
  void Reserve(std::size_t count) { items_.reserve(count); }

  [[nodiscard]] bool IsSorted() const { return sorted_; }
  [[nodiscard]] bool IsSelectable() const { return selectable_; }
  // The operator's selection, or -1 for none.
  [[nodiscard]] std::ptrdiff_t Selected() const { return selected_; }
  // Selects a position inside the list, or -1 for none; returns false for any other position.
  bool Select(std::ptrdiff_t position);

  [[nodiscard]] const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::ptrdiff_t selected_ = -1;
  bool sorted_;
  bool selectable_;
};

}  // namespace core
