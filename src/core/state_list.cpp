#include "core/state_list.h"

#include <algorithm>
#include <array>
#include <boost/sort/spreadsort/integer_sort.hpp>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/collation.h"

namespace core {
namespace {

const std::string kEmpty;

// The bytes from at on, as one number that orders them as their bytes do: as far as they reach,
// and as zero bytes after them.
std::uint64_t WordFrom(std::string_view key, std::size_t at) {
  std::array<unsigned char, sizeof(std::uint64_t)> bytes{};
  if (at < key.size()) {
    std::memcpy(bytes.data(), key.data() + at, std::min(bytes.size(), key.size() - at));
  }
  std::uint64_t word = 0;
  for (const unsigned char byte : bytes) word = (word << 8) | byte;
  return word;
}

// The order of the items by their keys. The keys are compared first by a number made of their
// bytes past the part that all of them share, so that most steps compare two numbers.
std::vector<std::size_t> KeyedOrder(const std::vector<std::string>& keys,
                                    const std::vector<std::string>& items) {
  const std::string_view first = keys.empty() ? std::string_view() : keys.front();
  std::size_t shared = first.size();
  for (const std::string& key : keys) {
    std::size_t same = 0;
    while (same < shared && same < key.size() && key[same] == first[same]) ++same;
    shared = same;
  }
  struct Entry {
    std::uint64_t word;
    std::size_t index;
  };
  std::vector<Entry> entries(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) entries[i] = {WordFrom(keys[i], shared), i};
  // Sorted by the numbers' bits first, as a radix sort does, and by the comparisons only within a
  // run of equal numbers: the first "Get Regs" of a night 5 % faster than by std::sort
  // (BM_FirstRegistrationsOfNight).
  boost::sort::spreadsort::integer_sort(
      entries.begin(), entries.end(),
      [](const Entry& entry, unsigned offset) { return entry.word >> offset; },
      [&](const Entry& a, const Entry& b) {
        if (a.word != b.word) return a.word < b.word;
        return KeyedBefore(keys[a.index], items[a.index], keys[b.index], items[b.index]);
      });
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].index;
  return order;
}

}  // namespace

const std::string& StateList::Item(std::ptrdiff_t position) const {
  if (position < 0 || position >= Count()) return kEmpty;
  Unpack();
  return items_[static_cast<std::size_t>(position)];
}

std::ptrdiff_t StateList::LastPositionOf(std::string_view item) const {
  const std::ptrdiff_t found = Index().Find(item);
  if (found < 0 || !sorted_) return found;
  std::ptrdiff_t position = Count() - 1;
  while (View(position) != item) --position;
  return position;
}

void StateList::LastPositionOfEach(std::span<const std::string_view> items,
                                   std::span<std::ptrdiff_t> positions) const {
  if (sorted_) {
    for (std::size_t i = 0; i < items.size(); ++i) positions[i] = LastPositionOf(items[i]);
    return;
  }
  Index().FindEach(items, positions);
}

void StateList::Append(std::string item) {
  if (KeepsShort(item)) {
    short_->Append(item);
    Added(short_->Count() - 1);
    return;
  }
  Unpack();
  std::size_t position = items_.size();
  if (sorted_ && keys_) {
    std::string key = CollationKey(item);
    // The keys stand beside the items: a key's place in keys_ is its item's.
    const auto after = std::upper_bound(
        keys_->begin(), keys_->end(), key,
        [&](const std::string& sought, const std::string& there) {
          return KeyedBefore(sought, item, there,
                             items_[static_cast<std::size_t>(&there - keys_->data())]);
        });
    position = static_cast<std::size_t>(after - keys_->begin());
    keys_->insert(after, std::move(key));
  } else if (sorted_) {
    position = static_cast<std::size_t>(
        std::upper_bound(items_.begin(), items_.end(), item, CollatesBefore) - items_.begin());
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  if (selected_ >= static_cast<std::ptrdiff_t>(position)) ++selected_;
  Added(position);
}

void StateList::AppendAll(std::vector<std::string> items) {
  Unpack();
  if (sorted_) {
    selected_ = -1;
    if (items.empty()) {  // a merge would build the keys of every item there for nothing
      ++revision_;
      return;
    }
    // Items already in order, as a snapshot keeps them, fill an empty list as they are.
    const auto outOfOrder = [](const std::string& a, const std::string& b) {
      return CollatesBefore(b, a);
    };
    if (items_.empty() && !keys_ &&
        std::adjacent_find(items.begin(), items.end(), outOfOrder) == items.end()) {
      items_ = std::move(items);
      ++revision_;
      if (index_) {
        for (const std::string& item : items_) index_->Add(0, item);
      }
      return;
    }
    Merge(std::move(items));
    return;
  }
  const std::size_t there = items_.size();
  if (there == 0) {
    items_ = std::move(items);  // as a recovery fills a list: no item moves
  } else {
    items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
  }
  for (std::size_t position = there; position < items_.size(); ++position) Added(position);
}

// Names that collate alike are ordered by their exact text, so the order is total and the result
// of inserting one by one is the merged sorted sequence: an item goes after every item already
// there that collates before it or equal to it.
void StateList::Merge(std::vector<std::string> items) {
  if (!keys_) {
    keys_.emplace();
    keys_->reserve(items_.size() + items.size());
    for (const std::string& item : items_) keys_->push_back(CollationKey(item));
  }
  ++revision_;
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const std::string& item : items) keys.push_back(CollationKey(item));
  // The index's slots asked for ahead of each addition: 3 % off the first "Get Regs" of a night
  // at 300,000 lines (BM_FirstRegistrationsOfNight).
  if (index_) {
    index_->AddEach(0, items.size(),
                    [&items](std::size_t i) { return std::string_view(items[i]); });
  }
  const std::vector<std::size_t> order = KeyedOrder(keys, items);
  // Filled from the back: the later of the last item there and the last one to come goes last.
  std::size_t there = items_.size();
  items_.resize(there + items.size());
  keys_->resize(items_.size());
  for (std::size_t to = items_.size(), coming = order.size(); coming > 0;) {
    --to;
    const std::size_t next = order[coming - 1];
    if (there > 0 && KeyedBefore(keys[next], items[next], (*keys_)[there - 1], items_[there - 1])) {
      --there;
      items_[to] = std::move(items_[there]);
      (*keys_)[to] = std::move((*keys_)[there]);
    } else {
      items_[to] = std::move(items[next]);
      (*keys_)[to] = std::move(keys[next]);
      --coming;
    }
  }
}

void StateList::Set(std::ptrdiff_t position, std::string item) {
  if (position < 0 || position > Count()) return;
  inOrder_ = false;
  const auto at = static_cast<std::size_t>(position);
  if (KeepsShort(item)) {
    if (at == short_->Count()) {
      short_->Append(item);
      Added(at);
    } else {
      short_->Set(at, item);
      Changed();
    }
    return;
  }
  Unpack();
  if (keys_) {
    std::string key = CollationKey(item);
    if (at == keys_->size()) {
      keys_->push_back(std::move(key));
    } else {
      (*keys_)[at] = std::move(key);
    }
  }
  if (at == items_.size()) {
    items_.push_back(std::move(item));
    Added(at);
  } else {
    items_[at] = std::move(item);
    Changed();
  }
}

void StateList::Remove(std::ptrdiff_t position) {
  if (position < 0 || position >= Count()) return;
  Unpack();
  items_.erase(items_.begin() + position);
  if (keys_) keys_->erase(keys_->begin() + position);
  if (selected_ == position) {
    selected_ = -1;
  } else if (selected_ > position) {
    --selected_;
  }
  Changed();
}

void StateList::Rearrange(std::span<const std::size_t> from) {
  if (short_) {
    ShortItems rearranged;
    rearranged.Reserve(from.size());
    for (const std::size_t at : from) {
      rearranged.Append(at < short_->Count() ? short_->View(at) : std::string_view());
    }
    *short_ = std::move(rearranged);
  } else {
    Unpack();
    std::vector<std::string> rearranged(from.size());
    for (std::size_t k = 0; k < from.size(); ++k) {
      if (from[k] < items_.size()) rearranged[k] = std::move(items_[from[k]]);
    }
    items_ = std::move(rearranged);
  }
  keys_.reset();
  selected_ = -1;
  Changed();
}

void StateList::RemoveIf(const std::function<bool(std::ptrdiff_t, std::string_view)>& remove) {
  std::ptrdiff_t first = 0;
  while (first < Count() && !remove(first, View(first))) ++first;
  if (first == Count()) return;  // nothing to remove: the index stays right
  Unpack();
  std::ptrdiff_t selected = selected_ < first ? selected_ : -1;
  auto kept = static_cast<std::size_t>(first);
  for (auto position = kept + 1; position < items_.size(); ++position) {
    std::string& item = items_[position];
    if (remove(static_cast<std::ptrdiff_t>(position), item)) continue;
    if (static_cast<std::ptrdiff_t>(position) == selected_) {
      selected = static_cast<std::ptrdiff_t>(kept);
    }
    items_[kept] = std::move(item);
    if (keys_) (*keys_)[kept] = std::move((*keys_)[position]);
    ++kept;
  }
  items_.resize(kept);
  if (keys_) keys_->resize(kept);
  selected_ = selected;
  Changed();
}

void StateList::Clear() {
  inOrder_ = true;
  items_.clear();
  packed_.reset();
  short_.reset();
  keys_.reset();
  selected_ = -1;
  Changed();
}

void StateList::Reserve(std::size_t count) {
  if (short_) {
    short_->Reserve(count);
    return;
  }
  Unpack();
  items_.reserve(count);
  if (index_) index_->Reserve(count);
}

void StateList::AssignLines(PackedLines lines) {
  Clear();
  packed_ = std::move(lines);
  inOrder_ = false;
}

PackedLines StateList::TakeLines() {
  PackedLines lines = packed_ ? std::move(*packed_) : PackedLines();
  Clear();
  return lines;
}

std::vector<std::string> StateList::TakeItems() {
  Unpack();
  std::vector<std::string> items = std::move(items_);
  Clear();
  return items;
}

bool StateList::Select(std::ptrdiff_t position) {
  if (position < -1 || position >= Count()) return false;
  selected_ = position;
  ++revision_;
  return true;
}

const std::vector<std::string>& StateList::Items() const {
  Unpack();
  return items_;
}

void StateList::Unpack() const {
  if (packed_) {
    items_.reserve(packed_->Count());
    for (std::size_t i = 0; i < packed_->Count(); ++i) items_.emplace_back(packed_->Line(i));
    packed_.reset();
  }
  if (short_) {
    items_.reserve(short_->Count());
    for (std::size_t i = 0; i < short_->Count(); ++i) items_.emplace_back(short_->View(i));
    short_.reset();
  }
}

bool StateList::KeepsShort(std::string_view item) {
  if (sorted_ || !ShortItems::Fits(item)) return false;
  if (short_) return true;
  if (Count() != 0) return false;
  // An empty list starts short, and the room reserved for its strings goes to the short items.
  packed_.reset();
  short_.emplace();
  short_->Reserve(items_.capacity());
  items_ = {};
  return true;
}

const PositionIndex& StateList::Index() const {
  if (!index_) {
    index_.emplace(static_cast<std::size_t>(Count()),
                   [this](std::size_t at) { return View(static_cast<std::ptrdiff_t>(at)); });
  }
  return *index_;
}

}  // namespace core
