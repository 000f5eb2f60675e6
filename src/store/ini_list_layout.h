// The layout of snapshot_layout.h, as any INI text may have it: each section a header, its
// numbered keys from the highest down to "0", and one last entry of a key that is not a number (a
// list's count, the trailing section's one key). Reads and writes of such a text need no general
// model: a value is found by its line's place, and a write keeps every line where it is.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "core/word_bytes.h"
#include "store/ini_text.h"
#include "store/snapshot_layout.h"

namespace store {

// The key of the next numbered line, counting down from top - 1 to 0: the number's decimal digits
// and "=". While it has at most eight bytes it is also kept as the first bytes of a word in the
// machine's byte order, so that a line's key is told by one comparison and written by one store.
// The word follows the number by arithmetic, in registers: kept in bytes, every line would wait on
// the store of the line before (BM_SnapshotAndRecovery: a quarter less time than the key of each
// line made by std::to_chars).
class IniNextKey {
 public:
  static constexpr std::size_t kMostDigits = 20;            // of a size_t
  static constexpr std::size_t kLongest = kMostDigits + 1;  // with "="

  explicit IniNextKey(std::size_t top) : number_(top > 0 ? top - 1 : 0) { Rebuild(); }
  [[nodiscard]] std::size_t Size() const { return size_; }
  // Writes the key at out, which has room for a word more than it; returns where it ends.
  char* Write(char* out) const {
    if (InWord()) {
      std::memcpy(out, &word_, sizeof word_);
      return out + size_;
    }
    char* const digitsEnd = std::to_chars(out, out + kMostDigits, number_).ptr;
    *digitsEnd = '=';
    return digitsEnd + 1;
  }
  // Whether the text from at on begins with the key.
  [[nodiscard]] bool StartsAt(const char* at, const char* const end) const {
    if (static_cast<std::size_t>(end - at) < size_) return false;
    if (InWord() && static_cast<std::size_t>(end - at) >= core::kWordBytes) {
      return ((core::LoadWord(at) ^ word_) & mask_) == 0;
    }
    char key[kMostDigits + 1];
    char* const digitsEnd = std::to_chars(key, key + kMostDigits, number_).ptr;
    *digitsEnd = '=';
    return std::equal(key, digitsEnd + 1, at);
  }
  // One less; the number is above 0.
  void Down() {
    // Only the last digit changes, unless it was 0.
    if (number_-- % 10 != 0 && InWord()) {
      word_ -= std::uint64_t{1} << (8 * (size_ - 2));
    } else {
      Rebuild();
    }
  }

 private:
  [[nodiscard]] bool InWord() const {
    return std::endian::native == std::endian::little && size_ <= sizeof word_;
  }
  void Rebuild() {
    size_ = 2;
    for (std::size_t rest = number_; rest >= 10; rest /= 10) ++size_;
    if (size_ > sizeof word_) return;
    word_ = std::uint64_t{'='} << (8 * (size_ - 1));
    std::size_t rest = number_;
    for (std::size_t digit = size_ - 1; digit-- > 0; rest /= 10) {
      word_ |= std::uint64_t{'0' + rest % 10} << (8 * digit);
    }
    mask_ = ~std::uint64_t{0} >> (64 - 8 * size_);
  }

  std::size_t number_;
  std::size_t size_ = 0;  // the digits and "="
  std::uint64_t word_ = 0;
  std::uint64_t mask_ = 0;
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

    // Whether the section holds a list: its last entry is the count.
    [[nodiscard]] bool HoldsList() const { return IniSameName(lastKey, kListCountKey); }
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
    IniNextKey key(found->count);
    for (std::size_t number = found->count; number-- > 0;) {
      const char* const value = at + key.Size();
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
  // where the machine's byte order allows, as values are mostly longer than that
  // (BM_SnapshotAndRecovery: 7 to 9 % less time than std::find and std::all_of).
  static const char* ValueEnd(const char* at, const char* const end, bool& ascii) {
    std::uint64_t high = 0;
    if constexpr (std::endian::native == std::endian::little) {
      for (; end - at >= static_cast<std::ptrdiff_t>(core::kWordBytes); at += core::kWordBytes) {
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

}  // namespace store
