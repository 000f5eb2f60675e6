// The key index against a plain map of first positions: numbered keys found by value must agree
// with hashed ones however little room the budget leaves, and in any order of arrival.
#include "store/ini_key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace store {
namespace {

TEST(IniKeyIndexTest, NumberOfTakesOnlyPlainDecimals) {
  // Zero has a single spelling, and signs, spaces and leading zeros are refused, so a number and
  // its key text stand for each other one to one. The largest number taken is 999999999, with nine
  // digits; one more gives nothing.
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
      {"0", 0},
      {"7", 7},
      {"10", 10},
      {"999999999", 999'999'999},
      {"", std::nullopt},
      {"00", std::nullopt},
      {"01", std::nullopt},
      {"1000000000", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1 ", std::nullopt},
      {" 1", std::nullopt},
      {"1a", std::nullopt},
      {"x", std::nullopt}};
  for (const auto& [key, number] : cases) EXPECT_EQ(IniKeyIndex::NumberOf(key), number) << key;
}

TEST(IniKeyIndexTest, AgreesWithAMapOfFirstPositions) {
  // A fixed seed repeats the same draws from run to run, so a failing round can be reproduced.
  std::mt19937 random(4242);
  const auto number = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Small and large numbers, look-alikes that are text, and the longest numbers both ways.
  const auto key = [&]() -> std::string {
    // Draws 4 and 5 both reach the default, so a third of the keys are numbers up to 200. Such
    // narrow ranges make keys repeat within the 200 additions of a round.
    switch (number(0, 5)) {
      case 0:
        return std::to_string(number(0, 40));
      case 1:
        return std::to_string(number(0, 3000));
      case 2:
        return "0" + std::to_string(number(0, 9));
      case 3:
        return std::vector<std::string>{"total", "x", "", "999999999",
                                        "1000000000"}[static_cast<std::size_t>(number(0, 4))];
      default:
        return std::to_string(number(0, 200));
    }
  };
  for (int round = 0; round < 300; ++round) {
    // At least one round in four starts without any budget, so the answers must also hold with no
    // room for numbers.
    std::size_t budget = static_cast<std::size_t>(number(0, 3) == 0 ? 0 : number(0, 400));
    IniKeyIndex index;
    std::map<std::string, std::size_t> first;
    for (std::size_t position = 0; position < 200; ++position) {
      const std::string added = key();
      const auto known = first.find(added);
      const std::ptrdiff_t expected =
          known == first.end() ? -1 : static_cast<std::ptrdiff_t>(known->second);
      // A new key gives -1, a known one its first position: "7" added at 3 and again at 9 gives 3
      // the second time. try_emplace keeps that 3 in the map.
      ASSERT_EQ(index.AddFirst(position, added, budget), expected) << added;
      first.try_emplace(added, position);
    }
    for (int probe = 0; probe < 100; ++probe) {
      const std::string sought = key();
      const auto known = first.find(sought);
      const std::ptrdiff_t expected =
          known == first.end() ? -1 : static_cast<std::ptrdiff_t>(known->second);
      ASSERT_EQ(index.Find(sought), expected) << sought;
      // Look-alikes such as "07" have no number and are sought by text alone.
      if (const auto value = IniKeyIndex::NumberOf(sought)) {
        ASSERT_EQ(index.FindNumber(*value), expected) << sought;
      }
    }
  }
}

TEST(IniKeyIndexTest, AHostileNumberTakesNoRoomBeyondTheBudget) {
  std::size_t budget = 100;
  IniKeyIndex index;
  // The number is far beyond a budget of 100, so it must leave the budget untouched and still be
  // found by its text. The small key that follows is found by value.
  EXPECT_EQ(index.AddFirst(0, "99999999", budget), -1);
  EXPECT_EQ(budget, 100U);
  EXPECT_EQ(index.AddFirst(1, "3", budget), -1);
  EXPECT_EQ(index.Find("99999999"), 0);
  EXPECT_EQ(index.FindNumber(3), 1);
}

}  // namespace
}  // namespace store
