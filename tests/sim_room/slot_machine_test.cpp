#include "sim_room/slot_machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Code(int number) {
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// A machine keeps its spins in bytes: every spin it takes, whatever its reels and however its
// score is written, reads back as the message it was, and a first spin that differs from the last
// one only in how its score is written is a new round.
TEST(SlotMachine, KeepsEverySpinAsItCame) {
  const std::string scores[] = {"0",
                                "5000",
                                "-12",
                                "-0",
                                "007",
                                "+5",
                                "1e3",
                                "x",
                                "9223372036854775807",
                                "-9223372036854775808",
                                "99999999999999999999"};
  simroom::SlotMachine machine;
  std::uint64_t round = 0;
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      for (int c = 0; c < 16; c += 5) {
        for (const std::string& score : scores) {
          const simroom::SpinMessage first{false, {Code(a), Code(b), Code(c)}, score};
          ASSERT_EQ(machine.TakeFirstSpin(first), ++round) << score;
          ASSERT_EQ(machine.LastSpin(), first);
          ASSERT_EQ(machine.TakeFirstSpin(first), round) << "the same spin sent again";
          const simroom::SpinMessage finalSpin{true, {Code(c), Code(a), Code(b)}, score};
          machine.TakeFinalSpin(finalSpin);
          ASSERT_EQ(machine.LastSpin(), finalSpin);
        }
      }
    }
  }
  EXPECT_EQ(machine.TakeFirstSpin({false, {"01", "02", "03"}, "5"}), ++round);
  EXPECT_EQ(machine.TakeFirstSpin({false, {"01", "02", "03"}, "05"}), ++round);
}

TEST(SlotMachine, HasNoSpinBeforeTheFirst) {
  EXPECT_EQ(simroom::SlotMachine().LastSpin(), std::nullopt);
}

}  // namespace
