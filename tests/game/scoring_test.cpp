/*
 * Checks how a round's reels turn into scores, per-player results and the triple and devil
 * reports. Players are put straight into the host's lists and marked as having had a first spin,
 * then one ScoreRound call works through the roster. All 4096 code combinations are compared with
 * a separate statement of the precedence rules, and single-player rounds cover rounding, unusable
 * text and saturation. The remaining tests cover who is left out, what is reset, and which report
 * lines are spoken in which mode.
 */
#include "game/scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/first_spins.h"
#include "core/round_results.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing_support::SentLines;
using testing_support::SentTo;
using testing_support::TestHost;

// Reel lists hold two-digit text, so 5 becomes "05" and 15 stays "15".
std::string ReelCode(int code) { return (code < 10 ? "0" : "") + std::to_string(code); }

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  // A player whose first spin of the round went out, unless told otherwise.
  void AddPlayer(const std::string& name, const std::string& score, std::array<int, 3> reels,
                 bool firstSpinSent = true) {
    // The lists are matched by position, so a player takes the same row in each of them. Adding a
    // player to the roster alone, as one test does for "Cy", leaves that row without reels.
    host.plyrlist.Append(name);
    host.scorelist.Append(score);
    host.Reel1L.Append(ReelCode(reels[0]));
    host.Reel2L.Append(ReelCode(reels[1]));
    host.Reel3L.Append(ReelCode(reels[2]));
    // The mark goes by roster position, so it has to follow the append: Count() - 1 is the row
    // just added.
    if (firstSpinSent) core::MarkFirstSpinSent(host, host.plyrlist.Count() - 1);
  }
  // What the room heard since the last look.
  std::vector<std::string> Spoken() {
    // Returns only lines spoken to the room, but the clear below drops the private ones as well.
    std::vector<std::string> lines = SentLines(test.link.calls, SentTo::Room);
    test.link.calls.clear();
    return lines;
  }
  TestHost test;
  core::HostConsole& host = *test.host;
};

// The symbol table by code: the triple payout row and the caption a triple line names.
struct Symbol {
  int row;
  const char* caption;
};
// The position in the array is the reel code and row is the index into host.PayAmmt, and the two
// differ for most symbols: code 4 is the "7" in row 1. Code 15, the devil, has no entry, so it
// must be ruled out before a lookup.
constexpr std::array<Symbol, 15> kSymbols{{{0, "WILD"},
                                           {7, "Bell"},
                                           {13, "Grape"},
                                           {3, "$"},
                                           {1, "7"},
                                           {5, "Gold Bar"},
                                           {12, "Diamond"},
                                           {10, "Heart"},
                                           {4, "Gem"},
                                           {2, "Bar"},
                                           {11, "Sun"},
                                           {9, "Lemon"},
                                           {6, "Apple"},
                                           {8, "Star"},
                                           {14, "Cherry"}}};

// The precedence that the scoring steps amount to, stated independently of them.
struct Outcome {
  long long change;           // added to the score, unless devilled
  std::optional<int> triple;  // the symbol of a triple line
  // When set, change is 0 and means nothing; the caller halves the score instead.
  bool devil = false;
};

// The order of the checks is the rule: a devil beats all else, then a line completed by wilds,
// then two cherries, then a single wild or cherry, and last the cost. Triple amounts are worked
// out from the row as the test fills them in, so this only fits a host with those payouts.
Outcome Precedence(std::array<int, 3> reels, long long doubles, long long singles, long long cost) {
  const auto count = [&](int code) { return std::count(reels.begin(), reels.end(), code); };
  // Comes first so that 15 never reaches the symbol table and a line of three devils does not
  // count as a triple.
  if (count(15) > 0) return {0, std::nullopt, true};
  std::vector<int> symbols;
  // Wilds are left out, so what remains must be a single symbol: {0, 0, 9} leaves {9}, a triple of
  // code 9, which pays row 2.
  for (const int code : reels) {
    if (code != 0) symbols.push_back(code);
  }
  // For three wilds the list is empty. all_of is then true without calling the lambda, so front()
  // is not reached, and the line below picks code 0.
  if (std::all_of(symbols.begin(), symbols.end(), [&](int c) { return c == symbols.front(); })) {
    const int symbol = symbols.empty() ? 0 : symbols.front();
    return {100000 + 1000 * kSymbols[static_cast<std::size_t>(symbol)].row, symbol};
  }
  if (count(14) == 2 && count(0) == 0) return {doubles, std::nullopt};
  // A wild that gets here stands beside two different symbols, as in {0, 9, 4}. A lone cherry
  // beside a pair, as in {1, 1, 14}, also pays singles, since a pair alone wins nothing.
  if (count(0) + count(14) > 0) return {singles, std::nullopt};
  return {-cost, std::nullopt};
}

TEST_F(Scoring, EveryCombinationOfThreeCodesFollowsThePrecedence) {
  // Distinct amounts, so that any rule paying the wrong field shows.
  for (std::size_t row = 0; row < 15; ++row) {
    // Rows 0 to 14 pay 100000 to 114000, far from the 700, 300 and 40 set below, so a score alone
    // tells which field was used.
    host.PayAmmt[row] = std::to_string(100000 + 1000 * row);
  }
  host.PayAmmt[15] = "700";
  host.PayAmmt[16] = "300";
  host.PayAmmt[17] = "40";
  // Odd, so that halving has to round: a devil leaves 5000 of 10001.
  constexpr long long kStart = 10001;
  std::vector<std::array<int, 3>> combinations;
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      for (int c = 0; c < 16; ++c) combinations.push_back({a, b, c});
    }
  }
  for (const auto& reels : combinations) {
    // The name spells out the codes, as in "00 00 09", so a failure message shows the combination
    // at fault.
    AddPlayer(ReelCode(reels[0]) + " " + ReelCode(reels[1]) + " " + ReelCode(reels[2]),
              std::to_string(kStart), reels);
  }

  // A single call scores all 4096 players, so one player's reels leaking into the next would show
  // as well.
  game::ScoreRound(host);

  std::vector<std::string> triples;
  std::vector<std::string> devils;
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    const std::string& name = host.plyrlist.Item(static_cast<std::ptrdiff_t>(i));
    const Outcome outcome = Precedence(combinations[i], 700, 300, 40);
    // Integer division is enough here because kStart is positive; rounding of negative scores is
    // covered by the worked examples.
    const long long expected = outcome.devil ? kStart / 2 : kStart + outcome.change;
    EXPECT_EQ(host.scorelist.Item(static_cast<std::ptrdiff_t>(i)), std::to_string(expected))
        << name;
    // The result handed over is the one the score shows.
    const auto result = core::ResultOf(host, static_cast<std::ptrdiff_t>(i));
    ASSERT_TRUE(result) << name;
    // The change is what was really added, also for a devil: 5000 - 10001 = -5001.
    EXPECT_EQ(result->change, expected - kStart) << name;
    const game::Win win = outcome.devil    ? game::Win::Devil
                          : outcome.triple ? game::Win::Triple
                                           : result->outcome.win;
    EXPECT_EQ(result->outcome.win, win) << name;
    EXPECT_NE(result->outcome.win == game::Win::Triple || result->outcome.win == game::Win::Devil,
              win != game::Win::Triple && win != game::Win::Devil)
        << name;
    // Results without a triple line carry -1 as their row, since 0 is the row of the wilds.
    const int row = outcome.triple ? kSymbols[static_cast<std::size_t>(*outcome.triple)].row : -1;
    EXPECT_EQ(result->outcome.tripleRow, row) << name;
    if (outcome.triple) {
      triples.push_back(name + " - Triple " +
                        kSymbols[static_cast<std::size_t>(*outcome.triple)].caption + "'s");
    }
    if (outcome.devil) devils.push_back(name);
  }
  // The comparison includes order, so both reports must list players as they stand on the roster.
  EXPECT_THAT(host.thisroundtriples.Items(), ElementsAreArray(triples));
  EXPECT_THAT(host.thisrounddevils.Items(), ElementsAreArray(devils));
}

// A payout field set for one round.
struct Field {
  // -1 keeps the default payouts; 0 to 17 picks the field in host.PayAmmt to overwrite.
  int index = -1;
  const char* text = "";
};

// Stands in the report column of a round to say that the player belongs on the devil list and that
// no triple line is written.
constexpr const char* kDevilled = "(devilled)";

// One player's round from start to end. Scores are text because the score list holds text, which
// lets a case begin with "lots" or "5000.5". Leaving out report means that neither list gets an
// entry.
struct Round {
  const char* what;
  std::array<int, 3> reels;
  const char* before;
  const char* after;
  const char* report = "";  // the triple line, kDevilled, or none
  Field field{};
};

// GoogleTest finds this through the namespace of Round and prints the description for a failing
// case, so it has to stay in the same namespace.
void PrintTo(const Round& round, std::ostream* out) { *out << round.what; }

// Each case runs on a new host, so a changed payout field does not reach the next case.
class OnePlayerRound : public Scoring, public ::testing::WithParamInterface<Round> {};

TEST_P(OnePlayerRound, ScoresAndReports) {
  const Round& round = GetParam();
  // The field has to be in place before ScoreRound, which works from the payouts as they are at
  // that moment.
  if (round.field.index >= 0) {
    host.PayAmmt[static_cast<std::size_t>(round.field.index)] = round.field.text;
  }
  AddPlayer("Ann", round.before, round.reels);
  game::ScoreRound(host);
  EXPECT_THAT(host.scorelist.Items(), ElementsAre(round.after));
  const std::string report = round.report;
  std::vector<std::string> triples;
  std::vector<std::string> devils;
  // Both lists are compared in each case, so a devilled player must also be absent from the
  // triples, and a winner from the devils.
  if (report == kDevilled) devils.emplace_back("Ann");
  if (!report.empty() && report != kDevilled) triples.push_back(report);
  EXPECT_THAT(host.thisroundtriples.Items(), ElementsAreArray(triples));
  EXPECT_THAT(host.thisrounddevils.Items(), ElementsAreArray(devils));
}

// The default payouts.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, OnePlayerRound,
    ::testing::Values(
        Round{"gold bars", {5, 5, 5}, "5000", "12000", "Ann - Triple Gold Bar's"},
        Round{"two sevens and a wild", {4, 4, 0}, "5000", "25000", "Ann - Triple 7's"},
        Round{"two wilds and a bar", {0, 0, 9}, "5000", "15000", "Ann - Triple Bar's"},
        Round{"three wilds", {0, 0, 0}, "5000", "55000", "Ann - Triple WILD's"},
        Round{"two cherries and a wild", {14, 14, 0}, "5000", "6000", "Ann - Triple Cherry's"},
        Round{"doubles", {14, 3, 14}, "5000", "6000"},
        Round{"singles of a wild", {0, 9, 4}, "5000", "6000"},
        Round{"a bell pair with a cherry is singles", {1, 1, 14}, "5000", "6000"},
        Round{"nothing won", {3, 7, 1}, "5000", "4900"},
        Round{"nothing won below zero", {3, 7, 1}, "-101", "-201"},
        Round{"devil halves down", {15, 4, 4}, "4901", "2450", kDevilled},
        Round{"devil with two wilds", {0, 0, 15}, "5000", "2500", kDevilled},
        Round{"devil halves toward minus infinity", {14, 14, 15}, "-101", "-51", kDevilled}));

// Scores and payouts are brought to whole numbers before use: 5000.5 counts as 5000, so losing 100
// leaves 4900, and text that is no number counts as 0. Values beyond 64 bits stop at the limits
// instead of wrapping: a payout of 1e30 ends at 9223372036854775807, and a devil halves the lowest
// score, -9223372036854775808, to exactly -4611686018427387904.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, OnePlayerRound,
    ::testing::Values(
        Round{"a fraction score is rounded down", {3, 7, 1}, "5000.5", "4900"},
        Round{"a devil halves a fraction score", {15, 4, 4}, "5000.5", "2500", kDevilled},
        Round{"three devils halve and write no triple", {15, 15, 15}, "5000", "2500", kDevilled},
        Round{"cost 1", {3, 7, 1}, "5000", "4999", "", {17, "1"}},
        Round{"cost 0", {3, 7, 1}, "5000", "5000", "", {17, "0"}},
        Round{"a negative cost adds", {3, 7, 1}, "5000", "5050", "", {17, "-50"}},
        Round{"a payout of 100.9 pays 100", {0, 9, 4}, "5000", "5100", "", {16, "100.9"}},
        Round{"a score that is not a number counts as 0", {3, 7, 1}, "lots", "-100"},
        Round{"a payout that is not a number counts as 0",
              {0, 9, 4},
              "5000",
              "5000",
              "",
              {16, "many"}},
        Round{"a huge payout saturates",
              {5, 5, 5},
              "5000",
              "9223372036854775807",
              "Ann - Triple Gold Bar's",
              {5, "1e30"}},
        Round{"a huge negative cost saturates",
              {3, 7, 1},
              "5000",
              "9223372036854775807",
              "",
              {17, "-1e30"}},
        Round{
            "a huge cost saturates", {3, 7, 1}, "-1e30", "-9223372036854775808", "", {17, "1e30"}},
        Round{"a devil halves the lowest score",
              {15, 1, 2},
              "-1e30",
              "-4611686018427387904",
              kDevilled}));

TEST_F(Scoring, AnEmptyRosterClearsTheReportsAndEndsTheRound) {
  // Leftovers and switches are set to the opposite of what is expected, so the checks pass only if
  // ScoreRound resets them even with no player to score.
  host.thisroundtriples.Append("Old - Triple Bar's");
  host.thisrounddevils.Append("Old");
  host.CalculateScores = true;
  host.controls[core::ctl::kListTriples].enabled = false;
  host.controls[core::ctl::kNextRound].enabled = false;
  game::ScoreRound(host);
  EXPECT_THAT(host.thisroundtriples.Items(), IsEmpty());
  EXPECT_THAT(host.thisrounddevils.Items(), IsEmpty());
  EXPECT_FALSE(host.CalculateScores);
  EXPECT_TRUE(host.controls[core::ctl::kListTriples].enabled);
  EXPECT_TRUE(host.controls[core::ctl::kNextRound].enabled);
}

TEST_F(Scoring, ReelsStayAsSpunAndAPlayerWithoutAFirstSpinSitsTheRoundOut) {
  AddPlayer("Ann", "5000", {0, 0, 9});
  // Reels of the round before, which this round's first spin never replaced.
  AddPlayer("Dee", "5000", {1, 1, 1}, false);
  AddPlayer("Bob", "5000", {14, 14, 15});
  // Joined after the first spins: no reel codes this round.
  host.plyrlist.Append("Cy");
  // The fraction would be rounded off by scoring; that it survives shows the row was not written
  // at all. The reel lists have three rows for these four players, so there is nothing to read at
  // Cy's place.
  host.scorelist.Append("5000.5");
  game::ScoreRound(host);
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("15000", "5000", "2500", "5000.5"));
  EXPECT_THAT(host.thisroundtriples.Items(), ElementsAre("Ann - Triple Bar's"));
  EXPECT_THAT(host.thisrounddevils.Items(), ElementsAre("Bob"));
  // Wilds count as another symbol only while scoring: Ann wins with bars, yet her first two reels
  // still read "00".
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("00", "01", "14"));
  EXPECT_THAT(host.Reel2L.Items(), ElementsAre("00", "01", "14"));
  EXPECT_THAT(host.Reel3L.Items(), ElementsAre("09", "01", "15"));
  // Only the scored have a result; those sitting out have none.
  EXPECT_EQ(core::ResultOf(host, 0)->change, 10000);
  EXPECT_FALSE(core::ResultOf(host, 1));
  EXPECT_EQ(core::ResultOf(host, 2)->outcome.win, game::Win::Devil);
  EXPECT_EQ(core::ResultOf(host, 2)->change, -2500);
  EXPECT_FALSE(core::ResultOf(host, 3));
}

// The two report lists are filled by hand, so what is spoken depends on them and the mode alone
// and no round has to be scored.
TEST_F(Scoring, TheReportSpeaksTriplesAndOnlyInWildAndDevilsTheDevils) {
  struct Case {
    int mode;
    std::vector<std::string> triples;
    std::vector<std::string> devils;
    std::vector<std::string> spoken;
  };
  // An empty list gets a "No ..." line instead of a heading. In the last two cases Cy is on the
  // devil list but is not spoken, since the mode is not wild and devils.
  const Case cases[] = {
      {core::kWildAndDevils,
       {"Ann - Triple 7's", "Bob - Triple WILD's"},
       {"Cy", "Dee"},
       {"Listing all Triples this round", "Ann - Triple 7's", "Bob - Triple WILD's",
        "The following players got Devil'd this round:", "Cy", "Dee"}},
      {core::kWildAndDevils, {}, {}, {"No Triples this round.", "No Devils this round."}},
      {core::kWildReel, {}, {"Cy"}, {"No Triples this round."}},
      {core::kNoSpecials,
       {"Ann - Triple Bell's"},
       {"Cy"},
       {"Listing all Triples this round", "Ann - Triple Bell's"}},
  };
  // The cases share one host, so both lists are cleared before they are filled, and Spoken drops
  // the lines of the case before.
  for (const Case& c : cases) {
    host.mode = c.mode;
    host.thisroundtriples.Clear();
    host.thisroundtriples.AppendAll(c.triples);
    host.thisrounddevils.Clear();
    host.thisrounddevils.AppendAll(c.devils);
    // Switched off again for each case, so that each call has to turn the sliders on by itself,
    // whatever the mode.
    host.controls[core::ctl::kDevilSlider].enabled = false;
    host.controls[core::ctl::kWildSlider].enabled = false;
    game::ListTriplesAndDevils(host);
    EXPECT_THAT(Spoken(), ElementsAreArray(c.spoken)) << "mode " << c.mode;
    EXPECT_TRUE(host.controls[core::ctl::kDevilSlider].enabled);
    EXPECT_TRUE(host.controls[core::ctl::kWildSlider].enabled);
  }
}

}  // namespace
