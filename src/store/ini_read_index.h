// Many reads of one INI text: the value of every section and key, equal to what IniTextRead gives
// for each. A section's numbered keys ("0", "1", ...), as the items of a stored list are, are
// indexed at the first read of the section, in one pass over the text; any other key is looked for
// when it is first read. So only what is read takes memory, however many sections and keys the
// text holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace store {

class IniReadIndex {
 public:
  explicit IniReadIndex(std::string text);  // file bytes
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // Gives take what Read gives for the keys "0", "1", ... up to count - 1 in turn, as views of
  // the text.
  template <typename Take>
  void ReadNumbered(std::string_view section, std::size_t count, const Take& take) const {
    const Section& found = SectionOf(section);
    for (std::size_t number = 0; number < count; ++number) {
      const std::optional<Span> value = found.numbers.Find(number);
      take(value ? ValueOf(*value) : std::string_view());
    }
  }
  // Whether the text holds no entry "key=value" inside any section.
  [[nodiscard]] bool Empty() const { return empty_; }
  // Whether the section holds an entry.
  [[nodiscard]] bool Holds(std::string_view section) const { return SectionOf(section).holds; }
  // How many of the section's keys are numbers, each number counted once.
  [[nodiscard]] std::size_t NumberedEntries(std::string_view section) const {
    return SectionOf(section).numbers.Count();
  }

 private:
  // Where a value lies in the text: offsets stay right when the index, and the text, move. INI
  // texts are read up to 64 MiB, so that 32 bits hold them.
  struct Span {
    std::uint32_t start;
    std::uint32_t size;
  };
  // The numbered keys of a section, each with its first value: in an array by the number while
  // the room that the sections share allows, else in a list sorted by number, so that a key such
  // as "99999999" takes little more than its line does.
  class Numbers {
   public:
    // Records the value for the number, unless the number has one.
    void Add(std::size_t number, Span value, std::size_t& room);
    void Sort();  // once every number is added
    [[nodiscard]] std::optional<Span> Find(std::size_t number) const;
    [[nodiscard]] std::size_t Count() const { return values_.size() + beyond_.size(); }

   private:
    struct Beyond {
      std::uint32_t number;
      Span value;
    };
    std::vector<std::uint32_t> places_;  // per number: its place in values_ + 1, or 0 for none
    std::vector<Span> values_;
    std::vector<Beyond> beyond_;  // the numbers beyond the array, sorted once all are added
  };
  struct Section {
    std::string name;  // lower-cased
    bool holds = false;
    Numbers numbers;
    // Every other key read so far, lower-cased, and its first value, if any.
    mutable std::unordered_map<std::string, std::optional<Span>> others;
  };
  // The section's index, made at its first read.
  [[nodiscard]] const Section& SectionOf(std::string_view section) const;
  // Gives visit each entry of the section, as its line and its lower-cased key, in file order,
  // until visit returns true.
  template <typename Visit>
  void ForEachEntry(std::string_view lowerSection, const Visit& visit) const;
  // Where the value of an entry's line lies: after the "=" that ends its key.
  [[nodiscard]] Span ValueSpan(std::string_view line, std::string_view key) const {
    const auto start = static_cast<std::size_t>(line.data() - text_.data()) + key.size() + 1;
    return {static_cast<std::uint32_t>(start),
            static_cast<std::uint32_t>(line.size() - key.size() - 1)};
  }
  [[nodiscard]] std::string_view ValueOf(Span span) const {
    return std::string_view(text_).substr(span.start, span.size);
  }

  std::string text_;  // read directly for a key holding "=", which the index leaves out
  bool empty_;
  // The sections read so far, by lower-cased name, and the room for numbered keys that the
  // sections still to be read share.
  mutable std::unordered_map<std::string, Section> sections_;
  mutable std::size_t numberRoom_;
};

}  // namespace store
