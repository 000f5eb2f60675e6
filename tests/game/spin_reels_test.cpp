/*
 * Feeds chosen random numbers to a fake host, spins, and compares the three two-digit codes left
 * in host.Slot with the expected ones. The scripted cases pin the mapping and the order of draws:
 * one per reel, then, in devil mode with d above 0, one for each reel that did not come up wild.
 * The multipliers k and d are taken from the read-outs, so a test sets the captions or the sliders
 * before it spins. The last test swaps the queue for a seeded generator and compares long-run
 * frequencies with a separately written probability rule.
 */
#include "game/spin_reels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "support/test_host.h"

namespace {

using testing_support::TestHost;

// The largest double below 1, so the top of the range [0, 1). Times 14 it still truncates to 13,
// which gives code 14 once 1 is added.
const double kJustBelowOne = std::nextafter(1.0, 0.0);

// A draw that lands on whole number v of Int(r x count).
double Landing(int v, int count) { return (v + 0.5) / count; }

struct SpinCase {
  const char* what;
  int mode;
  std::string wild;   // WildLbl caption
  std::string devil;  // DevilLbl caption
  // Used from the front: three reel draws scaled by 15 (14 without specials), then the devil draws
  // scaled by 10. Landing(7, 10) is 0.75, so u is 7 and with d = 3 the sum 10 turns the reel into
  // 15; Landing(6, 10) gives a sum of 9 and leaves it.
  std::vector<double> draws;
  std::array<std::string, 3> slots;
};

class SpinReels : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  TestHost test;
  // Bound while the fixture is constructed, so test has to stay declared above it.
  core::HostConsole& host = *test.host;
};

// The queue throws when it runs dry and is checked empty afterwards, so each case also pins
// how many draws its spin makes.
TEST_F(SpinReels, EachPassDrawsAndMapsExactlyAsTheModeSays) {
  // The thresholds are probed from both sides. The last two cases leave [0, 1) on purpose: without
  // specials a draw of 1.0 would map to 14 + 1 = 15, the devil code, if it were not held at 14,
  // and -0.5 has to end at the lowest code.
  const SpinCase cases[] = {
      {"no specials spans 01..14",
       core::kNoSpecials,
       "5",
       "9",
       {0.0, kJustBelowOne, 0.5},
       {"01", "14", "08"}},
      {"wild reel, k = 1: only a drawn 0 is wild",
       core::kWildReel,
       "1",
       "1",
       {0.0, Landing(1, 15), kJustBelowOne},
       {"00", "01", "14"}},
      {"wild reel, k = 3: strictly less than k",
       core::kWildReel,
       "3",
       "1",
       {Landing(2, 15), Landing(3, 15), Landing(9, 15)},
       {"00", "03", "09"}},
      {"wild reel, k = 14 leaves only wild and cherry",
       core::kWildReel,
       "14",
       "1",
       {0.0, Landing(13, 15), kJustBelowOne},
       {"00", "00", "14"}},
      {"devil pass skips the wild reel; u + d > 9 with d = 3",
       core::kWildAndDevils,
       "1",
       "3",
       {0.0, Landing(5, 15), Landing(14, 15), Landing(7, 10), Landing(6, 10)},
       {"00", "15", "14"}},
      {"d = 9 leaves a reel only on u = 0",
       core::kWildAndDevils,
       "2",
       "9",
       {Landing(2, 15), Landing(4, 15), Landing(8, 15), 0.0, Landing(1, 10), kJustBelowOne},
       {"02", "15", "15"}},
      {"d = 1 devils only on u = 9",
       core::kWildAndDevils,
       "1",
       "1",
       {Landing(1, 15), Landing(11, 15), Landing(12, 15), Landing(8, 10), kJustBelowOne, 0.0},
       {"01", "15", "12"}},
      {"three wilds make no devil draw",
       core::kWildAndDevils,
       "5",
       "9",
       {0.0, Landing(3, 15), Landing(4, 15)},
       {"00", "00", "00"}},
      {"d = 0 makes no devil draw",
       core::kWildAndDevils,
       "1",
       "0",
       {Landing(6, 15), Landing(7, 15), Landing(10, 15)},
       {"06", "07", "10"}},
      {"read-outs that are not numbers count as k = 1, d = 0",
       core::kWildAndDevils,
       "x",
       "",
       {0.0, Landing(1, 15), Landing(2, 15)},
       {"00", "01", "02"}},
      {"a source breaking [0, 1) still gives codes",
       core::kWildAndDevils,
       "1",
       "1",
       {1.0, -0.5, 0.0, 1.0},
       {"15", "00", "00"}},
      {"no specials with a source breaking [0, 1)",
       core::kNoSpecials,
       "1",
       "1",
       {1.0, -0.5, 2.0},
       {"14", "01", "14"}},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.mode = c.mode;
    host.controls[core::ctl::kWildReadout].caption = c.wild;
    host.controls[core::ctl::kDevilReadout].caption = c.devil;
    // Refilled for each case, so draws left over by a failing case cannot shift the next one.
    test.random.values.assign(c.draws.begin(), c.draws.end());
    game::SpinReels(host);
    EXPECT_EQ(host.Slot, c.slots);
    EXPECT_TRUE(test.random.values.empty()) << test.random.values.size() << " draws left over";
  }
}

TEST_F(SpinReels, TheMultipliersAreReadFromTheReadOutsAndClampedToTheSliders) {
  // One caption goes to both read-outs, so each pair shows the two ranges side by side: wild
  // 1..14, devil 0..9. Fractions are cut, not rounded, text that is no number takes the lower
  // bound, and 1e30 has to reach the upper bound although it does not fit an int.
  const std::pair<const char*, game::Multipliers> cases[] = {
      {"7", {7, 7}},  {"7.9", {7, 7}},   {"0", {1, 0}},     {"99", {14, 9}},
      {"-3", {1, 0}}, {"1e30", {14, 9}}, {"seven", {1, 0}}, {"", {1, 0}},
  };
  // A reader made once follows every change of the read-outs as a fresh reading does.
  game::MultiplierReader reader(host);
  for (const auto& [caption, expected] : cases) {
    host.controls[core::ctl::kWildReadout].caption = caption;
    host.controls[core::ctl::kDevilReadout].caption = caption;
    for (const game::Multipliers read : {game::ReadMultipliers(host), reader.Read()}) {
      EXPECT_EQ(read.wild, expected.wild) << caption;
      EXPECT_EQ(read.devil, expected.devil) << caption;
    }
  }
}

// The frequency of every code on every reel against the probability that the passes give.
struct Setting {
  int mode;
  int k;
  int d;
};

// The devil share is d / 10 because u + d > 9 holds for d of the ten values of u. With k = 5 and d
// = 9, code 0 gets 5/15, code 15 gets 10/15 x 0.9 = 0.6 and each code from 5 to 14 gets 1/150,
// which adds up to 1.
double Probability(const Setting& s, int code) {
  if (s.mode == core::kNoSpecials) return code >= 1 && code <= 14 ? 1.0 / 14 : 0;
  const double devilShare = s.mode == core::kWildAndDevils ? s.d / 10.0 : 0;
  if (code == 0) return s.k / 15.0;
  if (code == 15) return (15.0 - s.k) / 15 * devilShare;
  return code < s.k ? 0 : (1.0 / 15) * (1 - devilShare);
}

TEST(SpinReelsStatistics, FrequenciesFollowTheProbabilityTable) {
  constexpr int kSpins = 150'000;
  TestHost test;
  core::StandardRandom random(20240601);
  random.Seed(0);
  core::HostConsole host(
      core::HostPorts{test.link, test.clock, random, test.messages, test.windows, core::Folders{}});
  const Setting settings[] = {
      {core::kNoSpecials, 1, 1},    {core::kWildReel, 1, 1},      {core::kWildReel, 3, 9},
      {core::kWildAndDevils, 1, 1}, {core::kWildAndDevils, 5, 9}, {core::kWildAndDevils, 14, 4},
      {core::kWildAndDevils, 2, 0},
  };
  // One random stream runs through all settings, so inserting or reordering one changes the draws
  // of those after it.
  for (const Setting& s : settings) {
    SCOPED_TRACE("mode " + std::to_string(s.mode) + ", k " + std::to_string(s.k) + ", d " +
                 std::to_string(s.d));
    host.mode = s.mode;
    ASSERT_TRUE(host.SetSlider("HScroll3", s.k));
    ASSERT_TRUE(host.SetSlider("HScroll2", s.d));
    std::array<std::array<int, 16>, 3> counts{};
    for (int spin = 0; spin < kSpins; ++spin) {
      game::SpinReels(host);
      for (std::size_t reel = 0; reel < 3; ++reel) {
        const std::string& slot = host.Slot[reel];
        // The width needs its own check, since std::stoi would count "7" and "07" alike. Stopping
        // here also keeps an empty slot from reaching std::stoi, which would throw.
        ASSERT_EQ(slot.size(), 2u) << slot;
        ++counts[reel][static_cast<std::size_t>(std::stoi(slot))];
      }
    }
    for (std::size_t reel = 0; reel < 3; ++reel) {
      for (int code = 0; code < 16; ++code) {
        const double expected = Probability(s, code);
        const int count = counts[reel][static_cast<std::size_t>(code)];
        // An impossible code must not turn up even once; the tolerance below would let up to 900
        // of the 150,000 spins through.
        if (expected == 0) {
          EXPECT_EQ(count, 0) << "reel " << reel << ", code " << code;
        } else {
          // Ten standard deviations and more: generous, and the seed is fixed.
          EXPECT_NEAR(static_cast<double>(count) / kSpins, expected, 0.006)
              << "reel " << reel << ", code " << code;
        }
      }
    }
  }
}

}  // namespace
