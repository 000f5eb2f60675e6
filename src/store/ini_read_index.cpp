#include "store/ini_read_index.h"

#include <optional>

#include "store/ini_text.h"

namespace store {

IniReadIndex::IniReadIndex(std::string text) : text_(std::move(text)) {
  // The section that the current line belongs to, if any; a line that begins with "[" ends it,
  // and a header opens its section again each time it occurs. A section shows in the index only
  // with an entry, so that an index without entries is empty.
  std::optional<std::string_view> header;
  Section* section = nullptr;  // the header's, once it has an entry
  std::string lowered;
  // Room for numbered keys: a line takes two bytes at least.
  std::size_t numberRoom = text_.size() / 2 + 1;
  const std::string_view all = text_;
  for (std::size_t start = 0; start < all.size();) {
    const std::string_view line = IniNextLine(all, start);
    if (line.starts_with('[')) {
      header = line.size() >= 2 && line.back() == ']' ? line.substr(1, line.size() - 2)
                                                      : std::optional<std::string_view>();
      section = nullptr;
      continue;
    }
    if (!header) continue;
    const std::optional<std::string_view> key = IniLineKey(line, lowered);
    if (!key) continue;
    if (section == nullptr) section = &sections_[IniLower(*header)];
    if (section->keys.AddFirst(section->values.size(), *key, numberRoom) >= 0) {
      continue;  // the first counts
    }
    // The value follows the "=" that ends the key.
    const std::size_t value = static_cast<std::size_t>(line.data() - all.data()) + key->size() + 1;
    section->values.push_back({static_cast<std::uint32_t>(value),
                               static_cast<std::uint32_t>(line.size() - key->size() - 1)});
  }
}

const IniReadIndex::Section* IniReadIndex::SectionOf(std::string_view section) const {
  std::string lowered;
  const auto found = sections_.find(std::string(IniLowered(section, lowered)));
  return found == sections_.end() ? nullptr : &found->second;
}

std::string_view IniReadIndex::ValueAt(const Section& section, std::ptrdiff_t value) const {
  if (value < 0) return {};
  const Span span = section.values[static_cast<std::size_t>(value)];
  return std::string_view(text_).substr(span.start, span.size);
}

std::string IniReadIndex::Read(std::string_view section, std::string_view key) const {
  if (key.find('=') != std::string_view::npos) return IniTextRead(text_, section, key);
  const Section* found = SectionOf(section);
  if (found == nullptr) return {};
  std::string lowered;
  return std::string(ValueAt(*found, found->keys.Find(IniLowered(key, lowered))));
}

}  // namespace store
