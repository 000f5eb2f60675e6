#include "core/name_collator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The host's "C" and "POSIX" collate as en_US; the others are locales whose letters differ from
// English ones: Turkish dotted and dotless i, Danish "aa", Czech "ch", Swedish letters after z.
constexpr const char* kLocales[] = {"en_US", "de_DE", "sv_SE", "tr_TR", "da_DK", "cs_CZ", "root"};

class NameCollatorIn : public ::testing::TestWithParam<const char*> {};

// Every ASCII string of one to three characters, and random printable names up to twice as long
// as the table serves: the collator's key is ICU's whether the table writes it or not.
TEST_P(NameCollatorIn, KeysOfAsciiNamesAreIcus) {
  std::mt19937 random(5);
  const char* locale = GetParam();
  const core::NameCollator collator(locale);
  std::string name;
  for (int length = 1; length <= 3; ++length) {
    name.assign(static_cast<std::size_t>(length), '\0');
    for (int code = 0; code < (1 << (7 * length)); ++code) {
      for (int i = 0; i < length; ++i) {
        name[static_cast<std::size_t>(i)] = static_cast<char>((code >> (7 * i)) & 0x7F);
      }
      ASSERT_EQ(collator.Key(name), collator.IcuKey(name))
          << locale << ": " << ::testing::PrintToString(name);
    }
  }
  for (int n = 0; n < 20'000; ++n) {
    name.assign(random() % 130, ' ');
    for (char& c : name) c = static_cast<char>(0x20 + random() % 95);
    ASSERT_EQ(collator.Key(name), collator.IcuKey(name))
        << locale << ": " << ::testing::PrintToString(name);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, NameCollatorIn, ::testing::ValuesIn(kLocales));

// The table is no check that passes by standing aside: it writes the keys of the characters that
// collate alone, and leaves out those of a contraction.
TEST(NameCollator, TableHoldsTheCharactersThatCollateAlone) {
  constexpr std::size_t kPrintable = 95;
  EXPECT_EQ(core::NameCollator("en_US").TableCharacters(), kPrintable);
  EXPECT_EQ(core::NameCollator("tr_TR").TableCharacters(), kPrintable);
  EXPECT_EQ(core::NameCollator("da_DK").TableCharacters(), kPrintable - 2);  // a and A
  EXPECT_EQ(core::NameCollator("cs_CZ").TableCharacters(), kPrintable - 4);  // c, C, h and H
  // Digits read as numbers: no character collates alone.
  EXPECT_EQ(core::NameCollator("en_US@colNumeric=yes").TableCharacters(), 0U);
}

}  // namespace
