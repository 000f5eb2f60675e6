/*
 * Pins down the order that core::CollatesBefore gives names, first by short lists with known
 * answers, then by checking the rules of a strict order over every pair and triple of a list
 * picked for close calls. The last test holds the second route to that order, CollationKey with
 * KeyedBefore, to the first one's answers, so a change to either that parts them fails here.
 */
#include "core/collation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The list must already be in collation order, since the place is found by binary search; a name
// equal to one already there goes in after it.
void InsertSorted(std::vector<std::string>& names, std::string name) {
  const auto at = std::upper_bound(
      names.begin(), names.end(), name,
      [](const std::string& a, const std::string& b) { return core::CollatesBefore(a, b); });
  names.insert(at, std::move(name));
}

// By bytes alone "Carl" would come before "bob", as 'C' is 0x43 and 'b' is 0x62.
TEST(Collation, IgnoresCaseWhenOrderingNames) {
  std::vector<std::string> names{"bob"};
  InsertSorted(names, "Ann");
  InsertSorted(names, "Carl");
  EXPECT_THAT(names, ElementsAre("Ann", "bob", "Carl"));
}

// The tie goes to the lower byte: 'A' (0x41) before 'a' (0x61), and in "ANN" against "Ann" the
// second letter decides, 0x4E before 0x6E.
TEST(Collation, OrdersNamesEqualButForCaseByTheirBytes) {
  EXPECT_TRUE(core::CollatesBefore("Ann", "ann"));
  EXPECT_FALSE(core::CollatesBefore("ann", "Ann"));
  EXPECT_TRUE(core::CollatesBefore("ANN", "Ann"));
  EXPECT_FALSE(core::CollatesBefore("Ann", "Ann"));
}

TEST(Collation, SortsAccentedNamesBesideTheirPlainLetters) {
  std::vector<std::string> names{"Fred", "Émile", "Dora", "Emile", "émile", "Eve"};
  std::sort(names.begin(), names.end(), core::CollatesBefore);
  EXPECT_THAT(names, ElementsAre("Dora", "Emile", "Émile", "émile", "Eve", "Fred"));
}

// Irreflexive, asymmetric and transitive, with incomparability transitive too: any two
// different names are ordered, so no two differing names may tie.
TEST(Collation, IsAStrictTotalOrder) {
  // The last two entries are an ill-formed byte and the well-formed U+FFFD that decoders commonly
  // put in its place, so names that may decode alike must still be ordered.
  const std::vector<std::string> names{"",    "a", "A", "ab",  "Ab",   "aB",          "b",
                                       "B",   "é", "É", "e",   "E",    "z",           "Zoë",
                                       "zoe", "1", "~", "a b", "\xFF", "\xEF\xBF\xBD"};
  const auto before = [](const std::string& a, const std::string& b) {
    return core::CollatesBefore(a, b);
  };
  for (const std::string& a : names) {
    EXPECT_FALSE(before(a, a)) << a;
    for (const std::string& b : names) {
      if (a != b) {
        // Exactly one direction must hold: both false would be a tie, both true a contradiction.
        EXPECT_NE(before(a, b), before(b, a)) << a << " / " << b;
      }
      for (const std::string& c : names) {
        if (before(a, b) && before(b, c)) {
          EXPECT_TRUE(before(a, c)) << a << " < " << b << " < " << c;
        }
      }
    }
  }
}

// Random names of letters that differ in case and accent, digits, blanks, punctuation, other
// scripts and ill-formed bytes: their keys order them as the collator does.
TEST(Collation, KeysOrderNamesAsTheCollatorDoes) {
  const std::vector<std::string> nameParts = {"a",
                                              "A",
                                              "b",
                                              "\xC3\xA9",
                                              "e",
                                              "E",
                                              "\xC3\x89",
                                              " ",
                                              "1",
                                              "9",
                                              "-",
                                              "_",
                                              "\xCE\xB1",
                                              "\xE2\x82\xAC",
                                              "\xFF",
                                              "\xC3",
                                              "\x80",
                                              "\xE2\x82",
                                              "\xF0\x9F\x98\x80",
                                              "ss"};
  std::mt19937 random(3);
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) {
    std::string name;
    for (int length = static_cast<int>(random() % 6); length > 0; --length) {
      // Pieces can join into new characters: "\xC3" followed by "\x80" is a well-formed À, while
      // either alone is ill-formed.
      name += nameParts[random() % nameParts.size()];
    }
    names.push_back(name);
  }
  for (const std::string& a : names) {
    const std::string keyA = core::CollationKey(a);
    // Every seventh name is enough: 400 names against 58 make 23,200 comparisons, some of a name
    // with itself, where both sides must say false.
    for (std::size_t j = 0; j < names.size(); j += 7) {
      const std::string& b = names[j];
      ASSERT_EQ(core::KeyedBefore(keyA, a, core::CollationKey(b), b), core::CollatesBefore(a, b))
          << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
    }
  }
}

}  // namespace
