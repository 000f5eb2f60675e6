#include "core/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace core {
namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// The collation locale as setlocale(LC_COLLATE, "") would choose it, read from the environment
// so that the process locale is left alone. The portable locales sort as American English.
std::string UserCollationLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return name;
}

Collator OpenCollator(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(locale, &status));
  if (U_FAILURE(status)) return nullptr;
  ucol_setStrength(collator.get(), UCOL_SECONDARY);
  return collator;
}

// Null only when ICU has no collation data at all.
const UCollator* UserCollator() {
  static const Collator collator = [] {
    Collator opened = OpenCollator(UserCollationLocale().c_str());
    return opened != nullptr ? std::move(opened) : OpenCollator("");
  }();
  return collator.get();
}

unsigned char AsciiLower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// How a compares to b with case ignored.
std::weak_ordering CompareCollated(const UCollator* collator, std::string_view a,
                                   std::string_view b) {
  if (collator == nullptr) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) -> std::weak_ordering { return AsciiLower(x) <=> AsciiLower(y); });
  }
  const auto length = [](std::string_view text) {
    return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  };
  UErrorCode status = U_ZERO_ERROR;
  // Ill-formed UTF-8 collates as U+FFFD; the exact bytes still tell such names apart, as they
  // do if the comparison fails.
  const UCollationResult result =
      ucol_strcollUTF8(collator, a.data(), length(a), b.data(), length(b), &status);
  if (U_FAILURE(status) || result == UCOL_EQUAL) return std::weak_ordering::equivalent;
  return result == UCOL_LESS ? std::weak_ordering::less : std::weak_ordering::greater;
}

}  // namespace

bool CollatesBefore(std::string_view a, std::string_view b) {
  const std::weak_ordering order = CompareCollated(UserCollator(), a, b);
  return std::is_neq(order) ? std::is_lt(order) : a < b;
}

std::string CollationKey(std::string_view name) {
  const UCollator* collator = UserCollator();
  if (collator == nullptr) {
    std::string key(name.size(), '\0');
    std::transform(name.begin(), name.end(), key.begin(),
                   [](char c) { return static_cast<char>(AsciiLower(c)); });
    return key;
  }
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
                       &units, name.data(), static_cast<std::int32_t>(name.size()), 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status)) return {};
  std::array<std::uint8_t, 128> shortKey{};
  const std::int32_t size = ucol_getSortKey(collator, text, units, shortKey.data(),
                                            static_cast<std::int32_t>(shortKey.size()));
  // The key ends in a 0 byte, which no other byte of it is: it is left out.
  if (size <= static_cast<std::int32_t>(shortKey.size())) {
    return {reinterpret_cast<const char*>(shortKey.data()),
            static_cast<std::size_t>(std::max(size - 1, 0))};
  }
  std::string key(static_cast<std::size_t>(size), '\0');
  ucol_getSortKey(collator, text, units, reinterpret_cast<std::uint8_t*>(key.data()), size);
  key.pop_back();
  return key;
}

}  // namespace core
