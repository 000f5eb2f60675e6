// Many reads of one INI text: the value of every section and key, found in one pass, equal to
// what IniTextRead gives for each.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace store {

class IniReadIndex {
 public:
  explicit IniReadIndex(std::string text);  // file bytes
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // Whether the text holds no entry "key=value" inside any section.
  [[nodiscard]] bool Empty() const { return values_.empty(); }

 private:
  std::string text_;  // read directly for a key holding "=", which the index leaves out
  // Lower-cased section name, then lower-cased key, to the first value in file order.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> values_;
};

}  // namespace store
