// Many reads of one INI text: the value of every section and key, found in one pass, equal to
// what IniTextRead gives for each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/position_index.h"

namespace store {

class IniReadIndex {
 public:
  explicit IniReadIndex(std::string text);  // file bytes
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // Whether the text holds no entry "key=value" inside any section.
  [[nodiscard]] bool Empty() const { return sections_.empty(); }

 private:
  // Where a value lies in the text: offsets stay right when the index, and the text, move.
  struct Span {
    std::size_t start;
    std::size_t size;
  };
  // The lower-cased key of each entry, and the first value in file order.
  struct Section {
    core::PositionIndex keys;
    std::vector<Span> values;
  };
  std::string text_;  // read directly for a key holding "=", which the index leaves out
  std::unordered_map<std::string, Section> sections_;  // by lower-cased name
};

}  // namespace store
