// Many reads of one INI text: the value of every section and key, found in one pass, equal to
// what IniTextRead gives for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/ini_key_index.h"

namespace store {

class IniReadIndex {
 public:
  explicit IniReadIndex(std::string text);  // file bytes
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // Gives take what Read gives for the keys "0", "1", ... up to count - 1 in turn, as views of
  // the text.
  template <typename Take>
  void ReadNumbered(std::string_view section, std::size_t count, const Take& take) const {
    const Section* found = SectionOf(section);
    for (std::size_t number = 0; number < count; ++number) {
      take(found == nullptr ? std::string_view() : ValueAt(*found, found->keys.FindNumber(number)));
    }
  }
  // Whether the text holds no entry "key=value" inside any section.
  [[nodiscard]] bool Empty() const { return sections_.empty(); }

 private:
  // Where a value lies in the text: offsets stay right when the index, and the text, move. INI
  // texts are read up to 64 MiB, so that 32 bits hold them.
  struct Span {
    std::uint32_t start;
    std::uint32_t size;
  };
  // The lower-cased key of each entry, and the first value in file order.
  struct Section {
    IniKeyIndex keys;
    std::vector<Span> values;
  };
  [[nodiscard]] const Section* SectionOf(std::string_view section) const;
  // The value at an index from the section's keys, or the empty text for -1.
  [[nodiscard]] std::string_view ValueAt(const Section& section, std::ptrdiff_t value) const;

  std::string text_;  // read directly for a key holding "=", which the index leaves out
  std::unordered_map<std::string, Section> sections_;  // by lower-cased name
};

}  // namespace store
