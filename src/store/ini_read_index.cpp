#include "store/ini_read_index.h"

#include <optional>

#include "store/ini_text.h"

namespace store {

IniReadIndex::IniReadIndex(std::string text) : text_(std::move(text)) {
  // The section that the current line belongs to, if any; a line that begins with "[" ends it,
  // and a header opens its section again each time it occurs. A section shows in the index only
  // with an entry, so that an index without entries is empty.
  std::optional<std::string_view> header;
  const std::string_view all = text_;
  for (std::size_t start = 0; start < all.size();) {
    const std::string_view line = IniNextLine(all, start);
    if (line.starts_with('[')) {
      header = line.size() >= 2 && line.back() == ']' ? line.substr(1, line.size() - 2)
                                                      : std::optional<std::string_view>();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (header && equals != std::string_view::npos) {
      values_[IniLower(*header)].try_emplace(IniLower(line.substr(0, equals)),
                                             line.substr(equals + 1));
    }
  }
}

std::string IniReadIndex::Read(std::string_view section, std::string_view key) const {
  if (key.find('=') != std::string_view::npos) return IniTextRead(text_, section, key);
  const auto found = values_.find(IniLower(section));
  if (found == values_.end()) return {};
  const auto value = found->second.find(IniLower(key));
  return value == found->second.end() ? std::string() : value->second;
}

}  // namespace store
