#include "store/ini_read_index.h"

#include <algorithm>

#include "store/ini_key_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

// The name of a section header line ("[" name "]"), or nothing for any other line that begins
// with "[": such a line ends a section and opens none.
std::optional<std::string_view> HeaderName(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

// Whether a line "key=value" stands inside a section: the text holds an entry.
bool HoldsEntry(std::string_view text) {
  bool inSection = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = IniNextLine(text, start);
    if (line.starts_with('[')) {
      inSection = HeaderName(line).has_value();
    } else if (inSection && line.find('=') != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Numbered keys are found in an array while the room allows.
IniReadIndex::IniReadIndex(std::string text)
    : text_(std::move(text)),
      empty_(!HoldsEntry(text_)),
      numberRoom_(IniNumberedLinesAtMost(text_.size()) + 1) {}

template <typename Visit>
void IniReadIndex::ForEachEntry(std::string_view lowerSection, const Visit& visit) const {
  // A line that begins with "[" ends a section, and a header opens its section again each time
  // it occurs.
  bool inSection = false;
  std::string lowered;
  const std::string_view all = text_;
  for (std::size_t start = 0; start < all.size();) {
    const std::string_view line = IniNextLine(all, start);
    if (line.starts_with('[')) {
      const std::optional<std::string_view> name = HeaderName(line);
      inSection = name && IniSameName(*name, lowerSection);
    } else if (inSection) {
      if (const std::optional<std::string_view> key = IniLineKey(line, lowered)) {
        if (visit(line, *key)) return;
      }
    }
  }
}

const IniReadIndex::Section& IniReadIndex::SectionOf(std::string_view section) const {
  std::string lowered;
  const std::string_view lower = IniLowered(section, lowered);
  const auto [found, firstAsked] = sections_.try_emplace(std::string(lower));
  Section& indexed = found->second;
  if (!firstAsked) return indexed;
  indexed.name = lower;
  ForEachEntry(lower, [&](std::string_view line, std::string_view key) {
    indexed.holds = true;
    if (const std::optional<std::size_t> number = IniKeyIndex::NumberOf(key)) {
      indexed.numbers.Add(*number, ValueSpan(line, key), numberRoom_);
    }
    return false;
  });
  indexed.numbers.Sort();
  return indexed;
}

void IniReadIndex::Numbers::Add(std::size_t number, Span value, std::size_t& room) {
  if (number >= places_.size()) {
    // Doubling while the room allows keeps keys that come in rising order cheap. A number that
    // does not fit now never will, as the room only shrinks.
    const std::size_t needed = number + 1 - places_.size();
    if (needed > room) {
      beyond_.push_back({static_cast<std::uint32_t>(number), value});
      return;
    }
    const std::size_t grown = std::min(std::max(needed, places_.size()), room);
    places_.resize(places_.size() + grown);
    room -= grown;
  }
  if (places_[number] != 0) return;  // the first value counts
  values_.push_back(value);
  places_[number] = static_cast<std::uint32_t>(values_.size());
}

void IniReadIndex::Numbers::Sort() {
  // By number, the first value of each first; the later ones go.
  std::stable_sort(beyond_.begin(), beyond_.end(),
                   [](const Beyond& a, const Beyond& b) { return a.number < b.number; });
  beyond_.erase(std::unique(beyond_.begin(), beyond_.end(),
                            [](const Beyond& a, const Beyond& b) { return a.number == b.number; }),
                beyond_.end());
}

std::optional<IniReadIndex::Span> IniReadIndex::Numbers::Find(std::size_t number) const {
  if (number < places_.size()) {
    if (places_[number] == 0) return std::nullopt;
    return values_[places_[number] - 1];
  }
  const auto found = std::lower_bound(
      beyond_.begin(), beyond_.end(), number,
      [](const Beyond& entry, std::size_t sought) { return entry.number < sought; });
  if (found == beyond_.end() || found->number != number) return std::nullopt;
  return found->value;
}

std::string IniReadIndex::Read(std::string_view section, std::string_view key) const {
  if (key.find('=') != std::string_view::npos) return IniTextRead(text_, section, key);
  const Section& found = SectionOf(section);
  if (!found.holds) return {};
  std::string lowered;
  const std::string_view lowerKey = IniLowered(key, lowered);
  if (const std::optional<std::size_t> number = IniKeyIndex::NumberOf(lowerKey)) {
    const std::optional<Span> value = found.numbers.Find(*number);
    return value ? std::string(ValueOf(*value)) : std::string();
  }
  const auto [other, firstAsked] = found.others.try_emplace(std::string(lowerKey));
  std::optional<Span>& value = other->second;
  if (firstAsked) {
    ForEachEntry(found.name, [&](std::string_view line, std::string_view lineKey) {
      if (lineKey != lowerKey) return false;
      value = ValueSpan(line, lineKey);
      return true;
    });
  }
  return value ? std::string(ValueOf(*value)) : std::string();
}

}  // namespace store
