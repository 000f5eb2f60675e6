#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace core {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of a text that forms a decimal number, and the power of ten of its leading
// significant digit, which tells an overflow from an underflow when the value cannot be held.
struct DecimalPrefix {
  std::size_t length = 0;  // 0 when the text does not start with a number
  std::int64_t magnitude = 0;
};

// Extends a scanned number by the exponent that follows it, if any: an exponent counts only when
// at least one digit follows the 'e' and its sign.
void TakeExponent(std::string_view text, DecimalPrefix& prefix) {
  std::size_t at = prefix.length;
  if (at == text.size() || (text[at] != 'e' && text[at] != 'E')) return;
  std::size_t digitsAt = at + 1;
  if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) ++digitsAt;
  if (digitsAt == text.size() || !IsDigit(text[digitsAt])) return;
  const bool negative = text[digitsAt - 1] == '-';
  // Any exponent beyond this is out of range for a double whatever the digits are.
  constexpr std::int64_t kExponentCap = 1'000'000'000;
  std::int64_t exponent = 0;
  for (at = digitsAt; at < text.size() && IsDigit(text[at]); ++at) {
    exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentCap);
  }
  prefix.magnitude += negative ? -exponent : exponent;
  prefix.length = at;
}

DecimalPrefix ScanDecimal(std::string_view text) {
  std::size_t at = 0;
  const auto skipDigits = [&] {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - start;
  };
  const auto skipZeros = [&] {
    const std::size_t start = at;
    while (at < text.size() && text[at] == '0') ++at;
    return at - start;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t wholeZeros = skipZeros();
  const std::size_t wholeSignificant = skipDigits();
  std::size_t fractionZeros = 0;
  std::size_t fractionSignificant = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fractionZeros = wholeSignificant == 0 ? skipZeros() : 0;
    fractionSignificant = skipDigits();
  }
  if (wholeZeros + wholeSignificant + fractionZeros + fractionSignificant == 0) return {};

  DecimalPrefix prefix;
  prefix.magnitude = wholeSignificant > 0 ? static_cast<std::int64_t>(wholeSignificant) - 1
                                          : -static_cast<std::int64_t>(fractionZeros) - 1;
  prefix.length = at;
  TakeExponent(text, prefix);
  return prefix;
}

// Converts a scanned number. One too large for a double reads as the largest finite one of its
// sign, so that it stays a number that later clamps to the largest whole score; one too small
// becomes zero of its sign, as the arithmetic itself would round it.
double ConvertDecimal(std::string_view number, const DecimalPrefix& prefix) {
  const bool negative = number.front() == '-';
  if (number.front() == '+' || negative) number.remove_prefix(1);  // from_chars takes no '+'
  double value = 0;
  const std::from_chars_result read =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    value = prefix.magnitude > 0 ? std::numeric_limits<double>::max() : 0;
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  const DecimalPrefix prefix = ScanDecimal(text);
  if (prefix.length == 0 || prefix.length != text.size()) return std::nullopt;
  return ConvertDecimal(text, prefix);
}

std::optional<std::int64_t> ReadWhole(std::string_view text) {
  // Up to 15 digits, with an optional minus, the value is below 2^53: the double that ReadNumber
  // gives holds it exactly, and rounding down gives it back.
  constexpr std::size_t kExactDigits = 15;
  const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (!digits.empty() && digits.size() <= kExactDigits &&
      std::all_of(digits.begin(), digits.end(), IsDigit)) {
    std::int64_t value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return digits.size() == text.size() ? value : -value;
  }
  const auto number = ReadNumber(text);
  if (!number) return std::nullopt;
  return RoundDown(*number);
}

double ReadNumberLeniently(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') packed.push_back(c);
  }
  const DecimalPrefix prefix = ScanDecimal(packed);
  if (prefix.length == 0) return 0;
  return ConvertDecimal(std::string_view(packed.data(), prefix.length), prefix);
}

std::int64_t RoundDown(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; every floored value below it and at or above -2^63 fits.
  constexpr double kLimit = 9223372036854775808.0;
  const double floored = std::floor(value);
  if (floored >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (floored < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(floored);
}

std::string WholeToText(std::int64_t value) { return std::to_string(value); }

std::string NumberToText(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  // The shortest round-trip digits come as "-d.ddde+XX"; the point is then placed by hand.
  std::array<char, 32> buffer{};
  const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                        std::chars_format::scientific)
                              .ptr;
  const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t e = scientific.find('e');
  int exponent = 0;
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), end, exponent);

  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (IsDigit(c)) digits.push_back(c);
  }
  const std::string sign = value < 0 ? "-" : "";
  const auto count = static_cast<int>(digits.size());
  const int wholeDigits = exponent + 1;
  if (wholeDigits <= 0) {
    return sign + "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
  }
  if (wholeDigits >= count) {
    return sign + digits + std::string(static_cast<std::size_t>(wholeDigits - count), '0');
  }
  const auto point = static_cast<std::size_t>(wholeDigits);
  return sign + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace core
