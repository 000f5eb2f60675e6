/*
 * Checks the way from text to number and back. ReadNumber takes a whole text or nothing,
 * ReadNumberLeniently makes the best of its start and falls back to 0, and RoundDown turns either
 * result into a 64-bit whole number. Values out of range are clamped along this path, not refused.
 * ReadWhole is compared with ReadNumber followed by RoundDown, and NumberToText is read back
 * through ReadNumber.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ReadNumber, AcceptsSignedDecimalsWithExponentsAndSurroundingSpaces) {
  // The last two cases lie on either side of the smallest double, about 4.9e-324: 1e-400 becomes
  // 0, while 1e-310 is subnormal and keeps its value.
  const std::pair<const char*, double> cases[] = {
      {"0", 0},          {"42", 42},     {"-7", -7},         {"+7", 7},         {"6.5", 6.5},
      {"5.", 5},         {".5", 0.5},    {"-.5", -0.5},      {"1e3", 1000},     {"1E3", 1000},
      {"2.5e-2", 0.025}, {"+1e+2", 100}, {"  12  ", 12},     {" -3.25", -3.25}, {"007", 7},
      {"0.1", 0.1},      {"1e-400", 0},  {"1e-310", 1e-310},
  };
  for (const auto& [text, value] : cases) {
    const std::optional<double> read = core::ReadNumber(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, value) << text;
  }
}

TEST(ReadNumber, RejectsEverythingElse) {
  // Only spaces may surround the number, so a tab or line feed is refused, and so is a blank
  // inside it. "0x10", "inf" and "nan" are here because strtod would take them.
  for (const char* text :
       {"",  "  ", "abc",  "1,000", "1 2", "1e",   "1e+",   "e5",  "--1", "+-1", "-",
        ".", "-.", "0x10", "inf",   "nan", "1..2", "1.2.3", "\t1", "1\n", "1e",  "1f"}) {
    EXPECT_EQ(core::ReadNumber(text), std::nullopt) << text;
  }
}

TEST(ReadNumberLeniently, ReadsTheLeadingNumberIgnoringBlanks) {
  // Spaces, tabs and line feeds are skipped even inside a number, so "6 1" is 61 and "- 2" is -2,
  // but a carriage return ends the reading and "\r6" is 0. An exponent without digits is dropped:
  // "6e+" is 6.
  const std::pair<const char*, double> cases[] = {
      {"6", 6},      {"06", 6},       {" 6 ", 6},     {"6.0", 6},  {"6 apples", 6}, {"6 1", 61},
      {"60", 60},    {"6.5", 6.5},    {"", 0},        {"word", 0}, {"6e", 6},       {"6e+", 6},
      {"1e3", 1000}, {"1 e 3", 1000}, {"-2", -2},     {".5", 0.5}, {"6\t1", 61},    {"6\n", 6},
      {"- 2", -2},   {"1.5.5", 1.5},  {"2e-1x", 0.2}, {"-", 0},    {".", 0},        {"+", 0},
      {"\r6", 0},    {"1e-400", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(core::ReadNumberLeniently(text), value) << text;
  }
}

// A payout or score like 1e400 is a number, taken at the largest whole score as every other
// large number is.
TEST(ReadNumber, SaturatesNumbersTooLargeToHold) {
  EXPECT_EQ(core::ReadNumber("1e400"), kMax);
  EXPECT_EQ(core::ReadNumber(" -1e400 "), -kMax);
  EXPECT_EQ(core::RoundDown(*core::ReadNumber("1e400")), std::numeric_limits<std::int64_t>::max());
}

TEST(ReadNumberLeniently, SaturatesNumbersTooLargeToHold) {
  EXPECT_EQ(core::ReadNumberLeniently("1e400"), kMax);
  // This exponent does not fit in 64 bits itself, so it must saturate too, not wrap around.
  EXPECT_EQ(core::ReadNumberLeniently("-1e99999999999999999999"), -kMax);
  EXPECT_EQ(core::ReadNumberLeniently(std::string(400, '9')), kMax);
  // Many digits with a negative exponent can still be too large, or just fine.
  EXPECT_EQ(core::ReadNumberLeniently(std::string(400, '9') + "e-10"), kMax);
  // The 1 stands at the 401st decimal place, so the value is 1e-401 times 1e400, or 0.1: the
  // exponent alone cannot tell that a number is too large.
  EXPECT_EQ(core::ReadNumberLeniently("0." + std::string(400, '0') + "1e400"), 0.1);
}

TEST(RoundDown, FloorsAndClampsToTheWholeRange) {
  // 9223372036854775808.0 is 2^63, one more than the largest int64_t, and converting it unclamped
  // would be undefined; -2^63 is the smallest and fits exactly. Fractions go towards minus
  // infinity, so -2.1 gives -3.
  const std::pair<double, std::int64_t> cases[] = {
      {0, 0},
      {2.7, 2},
      {-2.1, -3},
      {-0.0, 0},
      {5, 5},
      {std::nan(""), 0},
      {9.3e18, std::numeric_limits<std::int64_t>::max()},
      {9223372036854775808.0, std::numeric_limits<std::int64_t>::max()},
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
      {-1e19, std::numeric_limits<std::int64_t>::min()},
      {kInfinity, std::numeric_limits<std::int64_t>::max()},
      {-kInfinity, std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& [value, whole] : cases) {
    EXPECT_EQ(core::RoundDown(value), whole) << value;
  }
}

// Against the rule it shortens, rounding down what ReadNumber reads: the plain whole numbers it
// reads itself on both sides of 15 digits, and random texts of digits, signs, points and blanks.
TEST(ReadWhole, ReadsAsReadNumberRoundedDown) {
  const auto expectSame = [](const std::string& text) {
    const std::optional<double> number = core::ReadNumber(text);
    const std::optional<std::int64_t> expected =
        number ? std::optional(core::RoundDown(*number)) : std::nullopt;
    EXPECT_EQ(core::ReadWhole(text), expected) << '"' << text << '"';
  };
  // Fifteen nines are below 2^53 and exact as a double. Sixteen are not: 9999999999999999 is read
  // as 10000000000000000, and ReadWhole must give that rounded value too.
  for (const char* text : {"",
                           "-",
                           "0",
                           "-0",
                           "00",
                           "07",
                           "15",
                           "-125",
                           "+5",
                           " 5",
                           "5 ",
                           "5.",
                           "5.9",
                           "-5.5",
                           "1e3",
                           "999999999999999",
                           "-999999999999999",
                           "9999999999999999",
                           "-9999999999999999",
                           "9223372036854775808",
                           "99999999999999999999",
                           "--5",
                           "5-",
                           "0x1"}) {
    expectSame(text);
  }
  std::mt19937 random(26);
  constexpr std::string_view kAlphabet = "0123456789-+. e";
  for (int i = 0; i < 20000; ++i) {
    std::string text(random() % 20, ' ');
    // Even rounds draw from the first 11 characters, the digits and the minus, so that plain whole
    // numbers come up often; odd rounds use all 15.
    for (char& c : text) c = kAlphabet[random() % (i % 2 == 0 ? 11 : kAlphabet.size())];
    expectSame(text);
  }
}

TEST(WholeToText, WritesPlainDecimal) {
  EXPECT_EQ(core::WholeToText(-5), "-5");
  EXPECT_EQ(core::WholeToText(0), "0");
  EXPECT_EQ(core::WholeToText(123), "123");
  // The smallest value has no positive counterpart in int64_t, so negating it before writing its
  // digits would overflow.
  EXPECT_EQ(core::WholeToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberToText, WritesShortestDigitsWithoutExponent) {
  // Shortest means just enough digits to read back the same double: 0.2 needs one, 0.1 + 0.2 needs
  // seventeen. Negative zero loses its sign, and NaN and the infinities are written as "0", so
  // these do not read back as themselves.
  const std::pair<double, const char*> cases[] = {
      {0.2, "0.2"},
      {6.5, "6.5"},
      {61, "61"},
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {-0.0, "0"},
      {0, "0"},
      {-3.25, "-3.25"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123.456, "123.456"},
      {1.5e-5, "0.000015"},
      {-100, "-100"},
      {std::nan(""), "0"},
      {kInfinity, "0"},
      {-kInfinity, "0"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(core::NumberToText(value), text) << value;
  }
}

TEST(NumberToText, ReadsBackToTheSameNumber) {
  // The extremes make the longest texts: without an exponent, the largest double takes 309 digits.
  for (const double value : {kMax, -kMax, std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(), 1.0 / 3, 2e300, -7.25e-200}) {
    const std::string text = core::NumberToText(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(core::ReadNumber(text), value) << text;
  }
}

}  // namespace
