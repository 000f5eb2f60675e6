/*
 * Sets a mode, k and d on a fake host, calls game::AnnounceTampering and compares the lines sent
 * to the room with the expected text. Announce goes through the sliders, while AnnounceAsShown
 * takes the mode and captions as they stand. The expected wild rate is looked up by k, and the
 * devil rate is what that leaves of 100, scaled by a figure looked up by d. Line order counts: a
 * notice that devils are disabled comes first, the devil rate last.
 */
#include "game/tampering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::TestHost;

class Tampering : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  std::vector<std::string> Announce(int mode, int k, int d) {
    host.mode = mode;
    // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(host.SetSlider("HScroll3", k));
    EXPECT_TRUE(host.SetSlider("HScroll2", d));
    return AnnounceAsShown();
  }
  std::vector<std::string> AnnounceAsShown() {
    // Drops what earlier announcements sent, so repeated calls in one test each see only their own
    // lines.
    test.link.calls.clear();
    game::AnnounceTampering(host);
    return testing_support::SentLines(test.link.calls, testing_support::SentTo::Room);
  }
  TestHost test;
  core::HostConsole& host = *test.host;
};

std::string WildLine(int rate) { return "Wild Appearance rate: " + std::to_string(rate) + " %"; }
// Takes text, not a number, since the rate may have decimals. Unlike the wild line, it has no
// space before the percent sign.
std::string DevilLine(const std::string& rate) { return "Devil Appearance Rate: " + rate + "%"; }

// The announced wild rate by k = 1..14: divisor 15 in "Wild Reel", 16 in "Wild + Devils".
constexpr std::array<int, 14> kWildReelRate{6, 14, 21, 27, 35, 42, 48, 56, 63, 70, 78, 85, 91, 99};
// A plain k x 100 / 16 does not reproduce these values: k = 14 would give 87.5, but 93 is
// announced.
constexpr std::array<int, 14> kWildAndDevilsRate{6,  13, 19, 26, 33, 39, 45,
                                                 53, 59, 66, 73, 80, 86, 93};
// The devil figure b by d = 0..9.
constexpr std::array<int, 10> kDevilFigure{0, 9, 18, 27, 37, 46, 55, 65, 74, 83};

TEST_F(Tampering, LinesPerMode) {
  // Both multipliers are at their maximum here, yet the mode alone decides that neither rate is
  // announced.
  EXPECT_THAT(Announce(core::kNoSpecials, 14, 9),
              ElementsAre("Devils are Disabled", "Wilds are Disabled"));
  EXPECT_THAT(Announce(core::kWildReel, 1, 9), ElementsAre("Devils are Disabled", WildLine(6)));
  EXPECT_THAT(Announce(core::kWildAndDevils, 1, 0),
              ElementsAre("Devils are Disabled", WildLine(6), DevilLine("0")));
  EXPECT_THAT(Announce(core::kWildAndDevils, 2, 4), ElementsAre(WildLine(13), DevilLine("32.19")));
  EXPECT_THAT(Announce(core::kWildAndDevils, 12, 6), ElementsAre(WildLine(80), DevilLine("11")));
}

TEST_F(Tampering, WildRateForEveryMultiplierInBothModes) {
  for (int k = 1; k <= 14; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    EXPECT_THAT(Announce(core::kWildReel, k, 1),
                ElementsAre("Devils are Disabled", WildLine(kWildReelRate[at])))
        << "k " << k;
    // With d = 1 no disabled notice is sent, so the wild line is the first.
    EXPECT_EQ(Announce(core::kWildAndDevils, k, 1).front(), WildLine(kWildAndDevilsRate[at]))
        << "k " << k;
  }
}

TEST_F(Tampering, DevilRateTableRows) {
  const std::pair<int, std::array<const char*, 10>> rows[] = {
      {1, {"0", "8.46", "16.92", "25.38", "34.78", "43.24", "51.7", "61.1", "69.56", "78.02"}},
      {2, {"0", "7.83", "15.66", "23.49", "32.19", "40.02", "47.85", "56.55", "64.38", "72.21"}},
      {7, {"0", "4.95", "9.9", "14.85", "20.35", "25.3", "30.25", "35.75", "40.7", "45.65"}},
      {14, {"0", "0.63", "1.26", "1.89", "2.59", "3.22", "3.85", "4.55", "5.18", "5.81"}},
  };
  for (const auto& [k, rates] : rows) {
    for (int d = 0; d <= 9; ++d) {
      // The devil line is last even for d = 0, where the disabled notice leads.
      EXPECT_EQ(Announce(core::kWildAndDevils, k, d).back(),
                DevilLine(rates[static_cast<std::size_t>(d)]))
          << "k " << k << ", d " << d;
    }
  }
}

// The other rows follow from the rule: (100 - wild rate) x b / 100, in its shortest form.
TEST_F(Tampering, DevilRateFollowsTheDevilFigureForEveryMultiplier) {
  for (int k = 1; k <= 14; ++k) {
    for (int d = 0; d <= 9; ++d) {
      const int wild = kWildAndDevilsRate[static_cast<std::size_t>(k - 1)];
      // Kept in whole numbers until the one division below: k = 2 and d = 4 give 87 x 37 = 3219,
      // hence 32.19. The expected text comes from core::NumberToText, so only the literal rows of
      // the test above pin the number format itself.
      const int product = (100 - wild) * kDevilFigure[static_cast<std::size_t>(d)];
      EXPECT_EQ(Announce(core::kWildAndDevils, k, d).back(),
                DevilLine(core::NumberToText(product / 100.0)))
          << "k " << k << ", d " << d;
    }
  }
}

TEST_F(Tampering, DevilsAreDisabledOnlyByACaptionOfExactlyZero) {
  host.mode = core::kWildAndDevils;
  host.controls[core::ctl::kWildReadout].caption = "2";
  // Reads as zero, so the rate is 0, but the text differs from "0" and the disabled notice stays
  // away.
  host.controls[core::ctl::kDevilReadout].caption = "00";
  EXPECT_THAT(AnnounceAsShown(), ElementsAre(WildLine(13), DevilLine("0")));
  // Read-outs that are not numbers count as k = 1 and d = 0.
  host.controls[core::ctl::kWildReadout].caption = "wild";
  host.controls[core::ctl::kDevilReadout].caption = "devil";
  EXPECT_THAT(AnnounceAsShown(), ElementsAre(WildLine(6), DevilLine("0")));
}

}  // namespace
