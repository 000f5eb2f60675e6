#include "core/state_list.h"

#include <algorithm>
#include <utility>

#include "core/collation.h"

namespace core {
namespace {
const std::string kEmpty;
}

const std::string& StateList::Item(std::ptrdiff_t position) const {
  if (position < 0 || position >= Count()) return kEmpty;
  return items_[static_cast<std::size_t>(position)];
}

void StateList::Append(std::string item) {
  if (!sorted_) {
    items_.push_back(std::move(item));
    return;
  }
  const auto at = std::upper_bound(items_.begin(), items_.end(), item, CollatesBefore);
  const auto position = at - items_.begin();
  items_.insert(at, std::move(item));
  if (selected_ >= position) ++selected_;
}

void StateList::AppendAll(std::vector<std::string> items) {
  const auto oldCount = static_cast<std::ptrdiff_t>(items_.size());
  items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
  if (!sorted_) return;
  // Names that collate alike are ordered by their exact text, so the order is total and the
  // result of inserting one by one is simply the merged sorted sequence.
  const auto before = [](const std::string& a, const std::string& b) {
    return CollatesBefore(a, b);
  };
  std::sort(items_.begin() + oldCount, items_.end(), before);
  std::inplace_merge(items_.begin(), items_.begin() + oldCount, items_.end(), before);
  selected_ = -1;
}

void StateList::Set(std::ptrdiff_t position, std::string item) {
  if (position == Count()) {
    items_.push_back(std::move(item));
  } else if (position >= 0 && position < Count()) {
    items_[static_cast<std::size_t>(position)] = std::move(item);
  }
}

void StateList::Remove(std::ptrdiff_t position) {
  if (position < 0 || position >= Count()) return;
  items_.erase(items_.begin() + position);
  if (selected_ == position) {
    selected_ = -1;
  } else if (selected_ > position) {
    --selected_;
  }
}

void StateList::Clear() {
  items_.clear();
  selected_ = -1;
}

bool StateList::Select(std::ptrdiff_t position) {
  if (position < -1 || position >= Count()) return false;
  selected_ = position;
  return true;
}

}  // namespace core
