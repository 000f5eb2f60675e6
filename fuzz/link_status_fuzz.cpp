// Any status text the link reports, read as the host reads it: LinkStatus must be the plain
// decimal text of the number that a reference reading (the C library's strtod over the longest
// decimal prefix, blanks left out) gives, read back to the very same number, and be "6", the
// busy status, exactly when that number is six.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "fuzz_host.h"
#include "link/link_calls.h"
#include "linkkit/code_page.h"

namespace {

using fuzzing::Require;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest prefix that is a decimal number: a sign, digits with at most one
// point and at least one digit, then an exponent that counts only with a digit.
std::size_t DecimalPrefix(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      at = exponent;
      while (at < text.size() && IsDigit(text[at])) ++at;
    }
  }
  return at;
}

double ReferenceReading(std::string_view status) {
  std::string packed;
  for (const char c : status) {
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  }
  packed.resize(DecimalPrefix(packed));
  if (packed.empty()) return 0;
  const double value = std::strtod(packed.c_str(), nullptr);
  // Too large reads as the largest number of its sign.
  if (std::isinf(value)) return std::copysign(DBL_MAX, value);
  return value;
}

// "0", or an optional "-", a whole part without leading zeros, and a fraction without trailing
// zeros; never "-0".
bool IsPlainDecimal(std::string_view text) {
  if (text == "0") return true;
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
  }
  if (point == std::string_view::npos) return whole != "0";
  const std::string_view fraction = text.substr(point + 1);
  if (fraction.empty() || fraction.back() == '0') return false;
  for (const char c : fraction) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::AsText(data, size);
  static fuzzing::FuzzHost fuzz;  // one for the run: each report replaces the status
  // The link reports a C string: the status ends at its first NUL.
  const std::string status(input.substr(0, input.find('\0')));
  fuzz.link.ReportAlways(status);
  hostlink::CallDapiCommunicate(fuzz.host, 0, "", "status");
  const std::string& stored = fuzz.host.LinkStatus;

  const double expected = ReferenceReading(linkkit::FromCodePage(status));
  Require(IsPlainDecimal(stored), "LinkStatus is plain decimal text");
  const auto readBack = core::ReadNumber(stored);
  Require(readBack.has_value(), "LinkStatus reads as a number");
  Require(*readBack == expected, "LinkStatus is the number the status reads as, exactly");
  Require((stored == "6") == (expected == 6), "the busy status is exactly six");
  return 0;
}
