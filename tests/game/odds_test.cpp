/*
 * Holds the computed odds against answers reached another way: formulas for one reel, combinations
 * counted by hand, and a search of every hold after every first spin. The fixture fills in the
 * payouts; a test picks the mode and multipliers with Use, then OddsAt sets the score and
 * computes, so Use must come first.
 */
#include "game/odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "game/payouts.h"
#include "game/scoring.h"

namespace {

// For chances, which are at most 1. An ev sums payouts of up to 14007, so its comparisons allow
// 1e-8 or 1e-9.
constexpr double kExact = 1e-12;

struct Setting {
  int mode;
  int wild;
  int devil;
};

void PrintTo(const Setting& setting, std::ostream* out) {
  *out << "mode " << setting.mode << " k " << setting.wild << " d " << setting.devil;
}

class Odds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Distinct amounts, so that a chance counted under the wrong ending shows in the ev.
    for (std::size_t row = 0; row < 15; ++row) {
      settings.payouts[row] = std::to_string(1000 * row + 7);
    }
    settings.payouts[15] = "700";
    settings.payouts[16] = "300";
    // A loss costs this amount: the field is written as a positive number and subtracted in the
    // sums below.
    settings.payouts[17] = "40";
  }
  void Use(const Setting& setting) {
    settings.mode = setting.mode;
    settings.multipliers = {setting.wild, setting.devil};
  }
  double Amount(std::size_t field) { return std::stod(settings.payouts[field]); }
  game::RoundOdds OddsAt(std::int64_t score) {
    settings.score = score;
    const auto computed = game::ComputeOdds(settings);
    // ASSERT cannot be used in a function that returns a value, so a refusal is noted as a failure
    // and default odds go back to the test.
    if (const auto* why = std::get_if<std::string>(&computed)) ADD_FAILURE() << *why;
    return std::holds_alternative<game::RoundOdds>(computed) ? std::get<game::RoundOdds>(computed)
                                                             : game::RoundOdds{};
  }

  game::OddsSettings settings;
};

double Total(const game::StrategyOdds& odds) {
  return odds.devil + std::accumulate(odds.triple.begin(), odds.triple.end(), 0.0) + odds.doubles +
         odds.singles + odds.loss;
}

void ExpectSame(const game::StrategyOdds& a, const game::StrategyOdds& b) {
  EXPECT_NEAR(a.devil, b.devil, kExact);
  for (std::size_t row = 0; row < a.triple.size(); ++row) {
    EXPECT_NEAR(a.triple[row], b.triple[row], kExact) << "row " << row;
  }
  EXPECT_NEAR(a.doubles, b.doubles, kExact);
  EXPECT_NEAR(a.singles, b.singles, kExact);
  EXPECT_NEAR(a.loss, b.loss, kExact);
  EXPECT_NEAR(a.ev, b.ev, 1e-8);
}

class ReelChancesByMode : public ::testing::TestWithParam<Setting> {};

// The drawn passes give the chances that the mode's formulas state.
TEST_P(ReelChancesByMode, FollowTheFormulas) {
  const Setting s = GetParam();
  const auto chances = game::ReelChances(s.mode, {s.wild, s.devil});
  std::array<double, 16> expected{};
  if (s.mode == core::kNoSpecials) {
    std::fill(expected.begin() + 1, expected.begin() + 15, 1.0 / 14);
  } else {
    const double devil = s.mode == core::kWildAndDevils ? s.devil / 10.0 : 0;
    expected[0] = s.wild / 15.0;
    // Codes 1 to wild - 1 stay 0, their share having gone to code 0. With wild 3 and a devil share
    // of 0.9, code 0 gets 0.2, codes 3 to 14 get 0.1 / 15 each, 0.08 together, and code 15 gets
    // 0.8 * 0.9 = 0.72, which adds up to 1.
    std::fill(expected.begin() + s.wild, expected.begin() + 15, (1 - devil) / 15);
    expected[15] = (15 - s.wild) / 15.0 * devil;
  }
  for (std::size_t code = 0; code < 16; ++code) {
    EXPECT_NEAR(chances[code], expected[code], kExact) << "code " << code;
  }
}

const auto kSettings = ::testing::Values(Setting{0, 1, 1}, Setting{1, 1, 1}, Setting{1, 5, 1},
                                         Setting{2, 1, 1}, Setting{2, 3, 9}, Setting{2, 14, 0});
INSTANTIATE_TEST_SUITE_P(Settings, ReelChancesByMode, kSettings);

class OddsBySetting : public Odds, public ::testing::WithParamInterface<Setting> {};

TEST_P(OddsBySetting, ChancesAddUpAndHoldingNothingOrEverythingIsOneFreshSpin) {
  Use(GetParam());
  const game::RoundOdds odds = OddsAt(5000);
  for (const auto* strategy : {&odds.never, &odds.all, &odds.best}) {
    EXPECT_NEAR(Total(*strategy), 1, kExact);
  }
  // Holding all three reels keeps the first spin, and holding none replaces it with a second one
  // of the same chances, so every figure agrees. The best play may choose either, so its ev cannot
  // be lower; 1e-9 allows for rounding.
  ExpectSame(odds.never, odds.all);
  EXPECT_GE(odds.best.ev, odds.never.ev - 1e-9);
  EXPECT_GE(odds.best.ev, odds.all.ev - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Settings, OddsBySetting, kSettings);

TEST_F(Odds, NoSpecialsCountsEveryCombinationOfItsFourteenSymbols) {
  Use({core::kNoSpecials, 1, 1});
  const game::RoundOdds odds = OddsAt(5000);
  EXPECT_EQ(odds.mode, core::kNoSpecials);
  // Of the 14^3 spins: 14 triples, two cherries and another symbol 3 * 13 ways, one cherry
  // 3 * 13^2 ways, and the rest lose.
  constexpr double kSpins = 14 * 14 * 14;
  // The counts cover all 2744 spins: 14 + 39 + 507 + 2184. The 2184 losers are the 13^3 spins
  // without a cherry less their 13 triples.
  double ev = 3 * 13 * Amount(15) + 3 * 169 * Amount(16) - (13 * 13 * 13 - 13) * Amount(17);
  for (std::size_t row = 1; row < 15; ++row) ev += Amount(row);
  for (const auto* strategy : {&odds.never, &odds.all}) {
    EXPECT_EQ(strategy->devil, 0);
    EXPECT_EQ(strategy->triple[0], 0);
    for (std::size_t row = 1; row < 15; ++row) {
      EXPECT_NEAR(strategy->triple[row], 1 / kSpins, kExact);
    }
    EXPECT_NEAR(strategy->doubles, 3 * 13 / kSpins, kExact);
    EXPECT_NEAR(strategy->singles, 3 * 169 / kSpins, kExact);
    EXPECT_NEAR(strategy->loss, (13 * 13 * 13 - 13) / kSpins, kExact);
    EXPECT_NEAR(strategy->ev, ev / kSpins, 1e-9);
  }
  EXPECT_EQ(odds.best.devil, 0);
  EXPECT_EQ(odds.best.triple[0], 0);
}

// The best play's ev by brute force: after each first spin, the best of the eight holds.
double BestEvByBruteForce(const game::Payouts& payouts, const std::array<double, 16>& reel,
                          std::int64_t score) {
  // Codes of no chance are left out, as the work grows with the sixth power of their number: five
  // codes make 125 first spins, each with 8 holds and 125 final spins.
  std::vector<int> codes;
  for (int code = 0; code < 16; ++code) {
    if (reel[static_cast<std::size_t>(code)] > 0) codes.push_back(code);
  }
  const auto p = [&](int code) { return reel[static_cast<std::size_t>(code)]; };
  double ev = 0;
  for (const int a : codes) {
    for (const int b : codes) {
      for (const int c : codes) {
        const std::array<int, 3> first{a, b, c};
        // Every hold may have a negative result, so the search cannot start from 0.
        double best = -1e300;
        for (unsigned hold = 0; hold < 8; ++hold) {
          double held = 0;
          for (const int x : codes) {
            for (const int y : codes) {
              for (const int z : codes) {
                const std::array<int, 3> final{x, y, z};
                // Bit r of hold keeps reel r: hold 5 keeps reels 0 and 2. A kept reel adds no
                // factor but must match the first spin, so only finals a, y, c count there, each
                // with the weight p(y).
                double weight = 1;
                for (std::size_t r = 0; r < 3; ++r) {
                  const bool kept = ((hold >> r) & 1U) != 0;
                  if (!kept) weight *= p(final[r]);
                  if (kept && final[r] != first[r]) weight = 0;
                }
                if (weight == 0) continue;
                const game::Outcome outcome = game::ScoreCodes({x, y, z});
                held += weight * static_cast<double>(game::ScoreChange(payouts, outcome, score));
              }
            }
          }
          // The hold is picked after the first spin is seen, so the maximum is taken for each
          // first spin and only then averaged.
          best = std::max(best, held);
        }
        ev += p(a) * p(b) * p(c) * best;
      }
    }
  }
  return ev;
}

TEST_F(Odds, BestPlayMatchesBruteForceOverEveryHold) {
  // k = 12 leaves few codes: wild, Apple, Star, Cherry and the devil.
  Use({core::kWildAndDevils, 12, 4});
  for (const std::int64_t score : {5000, -3001}) {
    const game::RoundOdds odds = OddsAt(score);
    const auto reel = game::ReelChances(core::kWildAndDevils, {12, 4});
    const game::Payouts payouts = game::ReadPayouts(settings.payouts).amounts;
    EXPECT_NEAR(odds.best.ev, BestEvByBruteForce(payouts, reel, score), 1e-8) << score;
    EXPECT_GT(odds.best.ev, odds.all.ev + 1) << score;
  }
}

TEST_F(Odds, ADevilCostsHalfTheScore) {
  Use({core::kWildAndDevils, 3, 2});
  const game::RoundOdds low = OddsAt(5001);
  // Only the cost of a devil depends on the score, so with nothing held the two evs differ by that
  // cost alone.
  const game::RoundOdds high = OddsAt(50001);
  EXPECT_EQ(high.score, 50001);
  const double notDevil = 1 - (12.0 / 15) * 0.2;
  // One reel shows a devil with chance 0.8 * 0.2 = 0.16, so three miss it with 0.84^3 = 0.592704,
  // which leaves about 0.4073 for at least one.
  EXPECT_NEAR(low.never.devil, 1 - notDevil * notDevil * notDevil, kExact);
  // Halving rounds down: 5001 loses 2501 and 50001 loses 25001.
  EXPECT_NEAR(high.never.ev - low.never.ev, -22500 * low.never.devil, 1e-8);
  EXPECT_LT(high.best.ev, low.best.ev);
}

// The odds never take a payout field that is not a number as 0: they name the first such field that
// scoring reads, by the label beside it and its own name. The Start Point and the devil row's
// field are not read.
TEST_F(Odds, APayoutFieldThatIsNotANumberIsNamedInsteadOfTakenAsZero) {
  struct Case {
    std::vector<std::pair<std::size_t, std::string>> fields;
    std::string refusal;  // empty: the odds are computed
  };
  const Case cases[] = {
      {{{1, "x"}}, R"(the payout "7" (PayAmmt(1)) is not a number: "x")"},
      {{{14, ""}}, R"(the payout "Cherry" (PayAmmt(14)) is not a number: "")"},
      {{{15, "1,000"}}, R"(the payout "Doubles" (PayAmmt(15)) is not a number: "1,000")"},
      {{{17, "lots"}, {2, "some"}}, R"(the payout "Bar" (PayAmmt(2)) is not a number: "some")"},
      {{{18, "x"}, {19, " : ("}}, ""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's bad field out of the next.
    game::OddsSettings typed = settings;
    for (const auto& [field, text] : c.fields) typed.payouts[field] = text;
    const auto computed = game::ComputeOdds(typed);
    if (c.refusal.empty()) {
      EXPECT_TRUE(std::holds_alternative<game::RoundOdds>(computed)) << c.fields[0].second;
    } else {
      // std::get throws when odds came back instead of a refusal, which fails the test.
      EXPECT_EQ(std::get<std::string>(computed), c.refusal);
    }
  }
}

}  // namespace
