// A locale's collation of names with case ignored, and the keys that sort names by it.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace core {

class NameCollator {
 public:
  // The collation of the locale at secondary strength, or ICU's root one when ICU does not know
  // the locale; without any ICU data, names compare by their bytes with ASCII case ignored.
  explicit NameCollator(const char* locale);

  // How a compares to b with case ignored; ill-formed UTF-8 collates as U+FFFD.
  [[nodiscard]] std::weak_ordering Compare(std::string_view a, std::string_view b) const;
  // The bytes that order names as Compare does, byte by byte: the ASCII table's where it holds
  // every character of the name, ICU's otherwise.
  [[nodiscard]] std::string Key(std::string_view name) const;
  // ICU's own key (its 0 byte at the end left out): what the ASCII table's keys equal.
  [[nodiscard]] std::string IcuKey(std::string_view name) const;
  // How many of the printable ASCII characters the table writes keys for.
  [[nodiscard]] std::size_t TableCharacters() const;

 private:
  struct CollatorCloser {
    void operator()(UCollator* collator) const;
  };
  // A character's primary weight as its bytes appear in a key.
  struct Weight {
    std::array<std::uint8_t, 4> bytes{};
    std::uint8_t size = 0;      // 0: the table does not hold the character
    bool compressible = false;  // a key leaves out the first byte when it repeats the one before
  };
  // Keys of printable ASCII names written from each character's weight, as ICU writes them: for
  // "Player 1234" about four times faster than ICU (BM_FirstRegistrationsOfNight). The table holds
  // only characters that collate alone (in no contraction, a single weight of the common
  // secondary), under a collator that orders digits and punctuation as characters, and is
  // dropped whole unless every pair of them gives ICU's key.
  void BuildTable();
  // Appends the table's key of name and returns true, or returns false when the table lacks one
  // of its characters.
  bool WriteTableKey(std::string_view name, std::string& key) const;

  std::unique_ptr<UCollator, CollatorCloser> collator_;
  std::array<Weight, 128> weights_{};
  // The key's secondary level for a name of n characters, after its level separator: all of
  // them have the same weight there, so it depends on n alone.
  std::vector<std::string> secondaries_;
};

}  // namespace core
