// The layout that writing lists as numbered keys leaves in an INI text: each section a header,
// its numbered keys from the highest down to "0", and one last entry of a key that is not a
// number ("Total" of a list). Reads and writes of such a text need no general model: a value is
// found by its line's place, and a write keeps every line where it is.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "core/word_bytes.h"

namespace store {

// The decimal digits of a number that counts down by one, as the keys of a list's lines do.
class IniCountdown {
 public:
  void Start(std::size_t number) {
    size_ = static_cast<std::size_t>(std::to_chars(digits_, digits_ + kMostDigits, number).ptr -
                                     digits_);
  }
  [[nodiscard]] std::string_view Digits() const { return {digits_, size_}; }
  // One less; the number is above 0.
  void Down() {
    std::size_t at = size_;
    while (digits_[--at] == '0') digits_[at] = '9';
    --digits_[at];
    if (at == 0 && digits_[0] == '0' && size_ > 1) std::memmove(digits_, digits_ + 1, --size_);
  }

 private:
  static constexpr std::size_t kMostDigits = 20;
  char digits_[kMostDigits] = {};
  std::size_t size_ = 0;
};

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

  // The layout of a text, when it has exactly this form, each line ending in CR LF and holding no
  // other CR or LF (so that it is its own text of a file, as IniMakeTextOfFile makes it): sections
  // one after the other with one blank line between them, no two headers naming the same section
  // without regard to case, no other lines, no control character ending the text before its final
  // CR LF. The empty text has no sections.
  static std::optional<IniListLayout> Of(std::string_view text);

  [[nodiscard]] const std::vector<Section>& Sections() const { return sections_; }
  // How many lines the text has.
  [[nodiscard]] std::size_t LineCount() const { return lines_; }
  // The section named so without regard to case, if any.
  [[nodiscard]] const Section* Find(std::string_view name) const;
  // The value of the key, as a read of the text gives it.
  [[nodiscard]] std::string_view Read(std::string_view section, std::string_view key) const;
  // Gives take each numbered entry of the section below count, as its number, its value and
  // whether the value is ASCII, from the highest number down: one pass over the lines.
  template <typename Take>
  void ForNumbered(std::string_view section, std::size_t count, const Take& take) const {
    const Section* found = Find(section);
    if (found == nullptr) return;
    // Every line is the number's digits, "=", a value without CR or LF, and CR LF.
    const char* at = found->numbered.data();
    const char* const end = at + found->numbered.size();
    IniCountdown key;
    if (found->count > 0) key.Start(found->count - 1);
    for (std::size_t number = found->count; number-- > 0;) {
      const char* const value = at + key.Digits().size() + 1;
      bool ascii = true;
      at = ValueEnd(value, end, ascii);
      if (number < count)
        take(number, std::string_view(value, static_cast<std::size_t>(at - value)), ascii);
      at += 2;
      if (number > 0) key.Down();
    }
  }

 private:
  // The CR that ends a value from at on, and whether the value is ASCII: eight bytes at a time
  // where the machine's byte order allows, as values are mostly longer than that.
  static const char* ValueEnd(const char* at, const char* const end, bool& ascii) {
    std::uint64_t high = 0;
    if constexpr (std::endian::native == std::endian::little) {
      for (; end - at >= 8; at += 8) {
        const std::uint64_t word = core::LoadWord(at);
        // The lowest byte marked here is the first CR.
        if (const std::uint64_t crs = core::BytesEqual(word, '\r'); crs != 0) {
          const auto before = static_cast<unsigned>(std::countr_zero(crs)) / 8;
          high |= word & core::kHighBits & ((std::uint64_t{1} << (8 * before)) - 1);
          ascii = high == 0;
          return at + before;
        }
        high |= word & core::kHighBits;
      }
    }
    for (; *at != '\r'; ++at) high |= static_cast<unsigned char>(*at) & 0x80U;
    ascii = high == 0;
    return at;
  }

  std::vector<Section> sections_;
  std::size_t lines_ = 0;
};

// Whether two texts are equal without regard to ASCII case.
bool IniSameName(std::string_view a, std::string_view b);

}  // namespace store
