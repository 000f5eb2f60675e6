#include "core/name_collator.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace core {
namespace {

// The bytes of a key: a level separator between the levels; in the primary level, after a
// repeated first byte left out, the byte that tells the next first byte is lower or higher.
constexpr std::uint8_t kLevelSeparator = 0x01;
constexpr std::uint8_t kLowestWeightByte = 0x03;
constexpr std::uint8_t kCompressedLower = 0x03;
constexpr std::uint8_t kCompressedHigher = 0xFF;
constexpr char kFirstPrintable = 0x20;
constexpr char kLastPrintable = 0x7E;
// Longer names take ICU's keys.
constexpr std::size_t kLongestTableName = 64;
// A compression byte and a weight of four bytes for each character, then the level separator.
constexpr std::size_t kLongestTableKey = kLongestTableName * 5 + 1;

unsigned char AsciiLower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

std::int32_t Length(std::string_view text) {
  return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

// Whether the collator orders ASCII text character by character at the primary level, with
// nothing beyond the secondary one: digits not read as numbers, punctuation not ignorable.
bool OrdersAsciiByCharacter(const UCollator* collator) {
  UErrorCode status = U_ZERO_ERROR;
  const bool plain =
      ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) == UCOL_OFF &&
      ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) == UCOL_NON_IGNORABLE &&
      ucol_getAttribute(collator, UCOL_CASE_LEVEL, &status) == UCOL_OFF &&
      ucol_getAttribute(collator, UCOL_STRENGTH, &status) == UCOL_SECONDARY;
  return U_SUCCESS(status) && plain;
}

// The ASCII characters of the collator's contractions made of ASCII alone ("ch" in Czech, "aa"
// in Danish): a name holding them does not collate character by character.
std::array<bool, 128> InAsciiContractions(const UCollator* collator) {
  std::array<bool, 128> contracted{};
  UErrorCode status = U_ZERO_ERROR;
  USet* contractions = uset_openEmpty();
  ucol_getContractionsAndExpansions(collator, contractions, nullptr, 1, &status);
  if (U_FAILURE(status)) contracted.fill(true);
  std::array<UChar, 64> text{};
  for (std::int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
    UChar32 start = 0;
    UChar32 end = 0;
    const std::int32_t length = uset_getItem(contractions, i, &start, &end, text.data(),
                                             static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
      contracted.fill(true);
      break;
    }
    const auto units = std::span(text).first(static_cast<std::size_t>(std::max(length, 0)));
    if (length <= 0 || std::any_of(units.begin(), units.end(), [](UChar u) { return u >= 128; })) {
      continue;
    }
    for (const UChar unit : units) contracted[unit] = true;
  }
  uset_close(contractions);
  return contracted;
}

}  // namespace

void NameCollator::CollatorCloser::operator()(UCollator* collator) const { ucol_close(collator); }

NameCollator::NameCollator(const char* locale) {
  for (const char* name : {locale, ""}) {
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(ucol_open(name, &status));
    if (U_SUCCESS(status)) break;
    collator_.reset();
  }
  if (collator_ == nullptr) return;
  ucol_setStrength(collator_.get(), UCOL_SECONDARY);
  BuildTable();
}

std::weak_ordering NameCollator::Compare(std::string_view a, std::string_view b) const {
  if (collator_ == nullptr) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) -> std::weak_ordering { return AsciiLower(x) <=> AsciiLower(y); });
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      ucol_strcollUTF8(collator_.get(), a.data(), Length(a), b.data(), Length(b), &status);
  if (U_FAILURE(status) || result == UCOL_EQUAL) return std::weak_ordering::equivalent;
  return result == UCOL_LESS ? std::weak_ordering::less : std::weak_ordering::greater;
}

std::string NameCollator::Key(std::string_view name) const {
  if (collator_ == nullptr) {
    std::string key(name.size(), '\0');
    std::transform(name.begin(), name.end(), key.begin(),
                   [](char c) { return static_cast<char>(AsciiLower(c)); });
    return key;
  }
  if (std::string key; WriteTableKey(name, key)) return key;
  return IcuKey(name);
}

std::string NameCollator::IcuKey(std::string_view name) const {
  if (collator_ == nullptr) return Key(name);
  // Ill-formed UTF-8 becomes U+FFFD, as the collator reads it in a comparison. A name takes no
  // more UTF-16 units than it has bytes; most fit the buffers on the stack.
  std::array<UChar, 64> shortText{};
  std::u16string longText;
  UChar* text = shortText.data();
  if (name.size() > shortText.size()) {
    longText.resize(name.size());
    text = longText.data();
  }
  std::int32_t units = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(text, static_cast<std::int32_t>(std::max(name.size(), shortText.size())),
                       &units, name.data(), Length(name), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  std::array<std::uint8_t, 128> shortKey{};
  const std::int32_t size = ucol_getSortKey(collator_.get(), text, units, shortKey.data(),
                                            static_cast<std::int32_t>(shortKey.size()));
  // The key ends in a 0 byte, which no other byte of it is: it is left out.
  if (size <= static_cast<std::int32_t>(shortKey.size())) {
    return {reinterpret_cast<const char*>(shortKey.data()),
            static_cast<std::size_t>(std::max(size - 1, 0))};
  }
  std::string key(static_cast<std::size_t>(size), '\0');
  ucol_getSortKey(collator_.get(), text, units, reinterpret_cast<std::uint8_t*>(key.data()), size);
  key.pop_back();
  return key;
}

std::size_t NameCollator::TableCharacters() const {
  return static_cast<std::size_t>(
      std::count_if(weights_.begin(), weights_.end(), [](const Weight& w) { return w.size > 0; }));
}

void NameCollator::BuildTable() {
  if (!OrdersAsciiByCharacter(collator_.get())) return;
  const std::array<bool, 128> contracted = InAsciiContractions(collator_.get());
  // ICU's key of a name split at its first level separator: the primary level, and the rest.
  const auto levels = [this](std::string_view name) {
    std::string key = IcuKey(name);
    const std::size_t separator = key.find(static_cast<char>(kLevelSeparator));
    if (separator == std::string::npos) return std::pair<std::string, std::string>();
    return std::pair(key.substr(0, separator), key.substr(separator + 1));
  };
  std::string secondary;  // of a single character: the same for every one the table holds
  char reference = 0;
  for (char c = kFirstPrintable; c <= kLastPrintable; ++c) {
    if (contracted[static_cast<unsigned char>(c)]) continue;
    const auto [primary, rest] = levels(std::string(1, c));
    if (primary.empty() || primary.size() > Weight{}.bytes.size() ||
        std::any_of(primary.begin(), primary.end(),
                    [](char b) { return static_cast<std::uint8_t>(b) < kLowestWeightByte; })) {
      continue;
    }
    if (reference == 0) {
      reference = c;
      secondary = rest;
    }
    if (rest != secondary) continue;
    // Twice over, the key shows whether the first byte is left out the second time.
    const std::string twice = levels(std::string(2, c)).first;
    Weight& weight = weights_[static_cast<unsigned char>(c)];
    weight.compressible = primary.size() > 1 && twice == primary + primary.substr(1);
    if (!weight.compressible && twice != primary + primary) continue;
    std::copy(primary.begin(), primary.end(), weight.bytes.begin());
    weight.size = static_cast<std::uint8_t>(primary.size());
  }
  if (reference == 0) return;
  secondaries_.resize(kLongestTableName + 1);
  for (std::size_t n = 1; n <= kLongestTableName; ++n) {
    secondaries_[n] = levels(std::string(n, reference)).second;
  }
  // The weights, the first bytes left out and the secondary levels give ICU's key of every pair
  // of characters, or the table is not used at all.
  std::string pair(2, ' ');
  std::string key;
  for (char a = kFirstPrintable; a <= kLastPrintable; ++a) {
    for (char b = kFirstPrintable; b <= kLastPrintable; ++b) {
      pair[0] = a;
      pair[1] = b;
      key.clear();
      if (WriteTableKey(pair, key) && key != IcuKey(pair)) {
        weights_ = {};
        secondaries_.clear();
        return;
      }
    }
  }
}

bool NameCollator::WriteTableKey(std::string_view name, std::string& key) const {
  if (name.empty() || name.size() >= secondaries_.size()) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= weights_.size() || weights_[byte].size == 0) return false;
  }
  // Written on the stack and appended at once: one copy instead of one for each character.
  // Left uninitialised: only the part written is read (clearing it cost 3 % of the first "Get
  // Regs" of a night).
  static_assert(kLongestTableKey == kLongestTableName * (1 + Weight{}.bytes.size()) + 1);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<char, kLongestTableKey> bytes;
  std::size_t size = 0;
  std::uint8_t leftOut = 0;  // the first byte that the next weight leaves out if it repeats it
  for (const char c : name) {
    const Weight& weight = weights_[static_cast<unsigned char>(c)];
    const std::uint8_t first = weight.bytes[0];
    std::size_t from = 0;
    if (first == leftOut) {
      from = 1;
    } else if (leftOut != 0) {
      bytes[size++] = static_cast<char>(first < leftOut ? kCompressedLower : kCompressedHigher);
    }
    for (; from < weight.size; ++from) bytes[size++] = static_cast<char>(weight.bytes[from]);
    leftOut = weight.compressible ? first : 0;
  }
  bytes[size++] = static_cast<char>(kLevelSeparator);
  key.append(bytes.data(), size).append(secondaries_[name.size()]);
  return true;
}

}  // namespace core
