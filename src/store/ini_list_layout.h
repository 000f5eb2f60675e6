// The layout that writing lists as numbered keys leaves in an INI text: each section a header,
// its numbered keys from the highest down to "0", and one last entry of a key that is not a
// number ("Total" of a list). Reads and writes of such a text need no general model: a value is
// found by its line's place, and a write keeps every line where it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace store {

class IniListLayout {
 public:
  struct Section {
    std::string_view header;  // the whole line, "[" name "]"
    std::string_view name;
    // The numbered entries, "count - 1" at the top down to "0", with their line breaks.
    std::string_view numbered;
    std::size_t count = 0;
    std::string_view lastKey;  // the key of the last entry, as stored
    std::string_view lastValue;
    std::string_view whole;  // header to the last entry's line break
  };

  // The layout of a text in plain CR LF lines, as files are read (IniMakeTextOfFile), when it has
  // exactly this form: sections one after the other with one blank line between them, no two
  // headers naming the same section without regard to case, no other lines, no control character
  // ending the text before its final CR LF. The empty text has no sections.
  static std::optional<IniListLayout> Of(std::string_view text);

  [[nodiscard]] const std::vector<Section>& Sections() const { return sections_; }
  // The section named so without regard to case, if any.
  [[nodiscard]] const Section* Find(std::string_view name) const;
  // The value of the key, as a read of the text gives it.
  [[nodiscard]] std::string_view Read(std::string_view section, std::string_view key) const;
  // Gives take the values of the keys "0", "1", ... up to count - 1 in turn.
  template <typename Take>
  void ReadNumbered(std::string_view section, std::size_t count, const Take& take) const {
    const Section* found = Find(section);
    std::size_t end = found == nullptr ? 0 : found->numbered.size();
    for (std::size_t number = 0; number < count; ++number) {
      take(found != nullptr && number < found->count ? PreviousValue(found->numbered, end)
                                                     : std::string_view());
    }
  }

 private:
  // The value of the numbered line that ends at end, moving end to the start of that line.
  static std::string_view PreviousValue(std::string_view numbered, std::size_t& end);

  std::vector<Section> sections_;
};

// Whether two texts are equal without regard to ASCII case.
bool IniSameName(std::string_view a, std::string_view b);

}  // namespace store
