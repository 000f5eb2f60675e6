/*
 * Enters rosters into the host's lists, runs the standings calls on them and compares the lists
 * and the chat afterwards. Names and scores sit in two parallel lists, so Enter splits pairs over
 * them and Roster joins them again by index. The sort is checked against small tables of expected
 * orders and against SortLiterally, a slow model of the same passes, on random rosters. The other
 * tests check that lists beside the roster follow their players, and what the listing calls say
 * and leave behind.
 */
#include "players/standings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "players_fixture.h"

namespace {

using players_testing::Fill;
using players_testing::PlayersTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Entry = std::pair<std::string, std::string>;  // name, score

class Standings : public PlayersTest {
 protected:
  // Replaces the names and scores of an earlier call, which lets one test enter several rosters in
  // a loop. The other host lists are left as they are.
  void Enter(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    std::vector<std::string> scores;
    for (const auto& [name, score] : entries) {
      names.push_back(name);
      scores.push_back(score);
    }
    Fill(host.plyrlist, names);
    Fill(host.scorelist, scores);
  }
  [[nodiscard]] std::vector<Entry> Roster() const {
    std::vector<Entry> entries;
    for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
      entries.emplace_back(host.plyrlist.Item(i), host.scorelist.Item(i));
    }
    return entries;
  }
};

TEST_F(Standings, SortingFollowsThePassesTiesIncluded) {
  struct Case {
    std::vector<Entry> before;
    std::vector<Entry> after;
  };
  // The order of ties follows from the moves. In the second case Cal's 5100 beats Bob's 4900, so
  // Bob goes to the end (Ann, Cal, Bob); then Cal beats Ann, who goes behind Bob (Cal, Bob, Ann).
  // Later passes find nothing to move, and Bob stays ahead of Ann though he was entered after her.
  const Case cases[] = {
      {{{"Ann", "5000"}, {"Bob", "6000"}, {"Cal", "5000"}, {"Dee", "7000"}},
       {{"Dee", "7000"}, {"Bob", "6000"}, {"Ann", "5000"}, {"Cal", "5000"}}},
      {{{"Ann", "4900"}, {"Bob", "4900"}, {"Cal", "5100"}},
       {{"Cal", "5100"}, {"Bob", "4900"}, {"Ann", "4900"}}},
      {{{"Ann", "5100"}, {"Bob", "4900"}, {"Cal", "4900"}},
       {{"Ann", "5100"}, {"Bob", "4900"}, {"Cal", "4900"}}},
      {{{"Ann", "-51"}, {"Bob", "-201"}, {"Cal", "200"}},
       {{"Cal", "200"}, {"Ann", "-51"}, {"Bob", "-201"}}},
      // 5000.5 and 5000 are equal as whole numbers; -0.5 rounds down to -1.
      {{{"Ann", "5000"}, {"Bob", "5000.5"}, {"Cal", "-0.5"}, {"Dee", "-1"}},
       {{"Ann", "5000"}, {"Bob", "5000.5"}, {"Cal", "-0.5"}, {"Dee", "-1"}}},
      // A score that is not a number counts as 0.
      {{{"Ann", "lots"}, {"Bob", "-1"}, {"Cal", "1"}},
       {{"Cal", "1"}, {"Ann", "lots"}, {"Bob", "-1"}}},
      {{{"Ann", "5"}}, {{"Ann", "5"}}},
  };
  for (const Case& c : cases) {
    Enter(c.before);
    players::SortStandings(host);
    EXPECT_EQ(Roster(), c.after) << ::testing::PrintToString(c.before);
  }
}

// The sort done step by step: n + 1 passes, each walking the roster from its end to its start and
// taking out every entry that the entry behind it outscores; the later ones shift down and the one
// taken out goes to the end. Each entry stands for itself by its whole score, read once, and its
// place in the roster before.
std::vector<Entry> SortLiterally(const std::vector<Entry>& entries) {
  std::vector<std::pair<std::int64_t, std::size_t>> roster;
  roster.reserve(entries.size());
  for (const Entry& entry : entries) {
    // The index is the roster's size before this entry is added, so the first gets 0. Rounding
    // down makes 5000.5 tie with 5000, and text that does not read as a number becomes 0.
    roster.emplace_back(core::RoundDown(core::ReadNumber(entry.second).value_or(0.0)),
                        roster.size());
  }
  // Signed, because the walk starts at count - 2 and ends when i falls below 0; an unsigned index
  // would wrap round instead.
  const auto count = static_cast<std::ptrdiff_t>(roster.size());
  for (std::ptrdiff_t pass = 0; count >= 2 && pass <= count; ++pass) {
    for (std::ptrdiff_t i = count - 2; i >= 0; --i) {
      const auto at = roster.begin() + i;
      if ((at + 1)->first > at->first) {
        // Copied first because erase invalidates the iterator. Erasing one entry and adding one
        // keeps the size at count, so the index stays in range for the rest of the pass.
        const auto moved = *at;
        roster.erase(at);
        roster.push_back(moved);
      }
    }
  }
  std::vector<Entry> sorted;
  sorted.reserve(roster.size());
  for (const auto& [whole, before] : roster) sorted.push_back(entries[before]);
  return sorted;
}

TEST_F(Standings, SortingMatchesTheLiteralPassesOnRandomRosters) {
  const std::vector<std::string> scores = {"5000", "5000.5", "4999.9", "0",   "-0.5", "-1",
                                           "-7.2", "1e3",    "1000",   " 7 ", "abc",  ""};
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<Entry> entries;
    for (int i = std::uniform_int_distribution<int>(0, 40)(random); i > 0; --i) {
      entries.emplace_back(std::string("P").append(std::to_string(entries.size())),
                           scores[random() % scores.size()]);
    }
    Enter(entries);
    // Reel2L gets the names themselves, so after the sort it equals the name list again only if
    // its entries moved with their players.
    Fill(host.Reel2L, host.plyrlist.Items());
    players::SortStandings(host);
    ASSERT_EQ(Roster(), SortLiterally(entries)) << ::testing::PrintToString(entries);
    EXPECT_EQ(host.Reel2L.Items(), host.plyrlist.Items());
  }
}

// The order of equal scores depends on every move the passes make, so rosters of every shape are
// compared: few values and many ties, as many values as players, runs that rise and fall.
TEST_F(Standings, TiesEndAsTheLiteralPassesLeaveThemOnRostersOfEveryShape) {
  std::mt19937 random(29);
  for (int round = 0; round < 600; ++round) {
    const int players = std::uniform_int_distribution<int>(0, 150)(random);
    // The upper bound is kept at 1 or more, since the distribution needs a range that is not
    // reversed and players may be 0.
    const int values = std::uniform_int_distribution<int>(1, std::max(1, players))(random);
    std::vector<Entry> entries;
    for (int i = 0; i < players; ++i) {
      // With 10 players and 4 values a rising run divides i by 10 / 4 = 2, giving 0, 0, 1, 1 up to
      // 4, 4. Taking off 4 / 2 = 2 below turns that into -2 to 2, so negative scores are sorted as
      // well.
      int score = std::uniform_int_distribution<int>(0, values - 1)(random);
      // A third of the rosters stand in runs: rising, falling, or rising with a tail of ties.
      if (round % 3 == 1) score = (round % 2 ? i : players - i) / std::max(1, players / values);
      entries.emplace_back("P" + std::to_string(i), std::to_string(score - values / 2));
    }
    Enter(entries);
    players::SortStandings(host);
    ASSERT_EQ(Roster(), SortLiterally(entries)) << ::testing::PrintToString(entries);
  }
}

TEST_F(Standings, RoundEntriesAndTheSelectionStayWithTheirPlayers) {
  Enter({{"Ann", "1"}, {"Bob", "2"}, {"Cal", "3"}, {"Dee", "4"}});
  Fill(host.Reel1L, {"a1", "b1", "c1", "d1"});
  Fill(host.Hold1List, {"a", "b"});  // Cal and Dee joined after the first spins
  Fill(host.Hold2List, {"a", "b", "c"});
  Fill(host.Reel3L, {"a", "b", "c", "d", "x"});  // an entry past the roster stays put
  host.plyrlist.Select(1);
  players::SortStandings(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Dee", "Cal", "Bob", "Ann"));
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("d1", "c1", "b1", "a1"));
  // Dee and Cal have no entry here but now stand ahead of Bob and Ann, so empty strings fill their
  // places to keep the others aligned.
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("", "", "b", "a"));
  EXPECT_THAT(host.Hold2List.Items(), ElementsAre("", "c", "b", "a"));
  EXPECT_THAT(host.Reel3L.Items(), ElementsAre("d", "c", "b", "a", "x"));
  EXPECT_THAT(host.Hold3List.Items(), IsEmpty());
  EXPECT_EQ(host.plyrlist.Selected(), 2);
}

// Ann stays first and the players without an entry come after her, so the list is not padded to
// the roster's length.
TEST_F(Standings, AShortListEndsAfterItsLastEntry) {
  Enter({{"Ann", "3"}, {"Bob", "1"}, {"Cal", "2"}});
  Fill(host.Hold1List, {"a"});
  players::SortStandings(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Cal", "Bob"));
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("a"));
}

TEST_F(Standings, ListScoresSortsAndSpeaksEveryPlayer) {
  Enter({{"Ann", "5000"}, {"Bob", "6000.5"}});
  players::ListScores(host);
  EXPECT_THAT(Chat(), ElementsAre("Gathering and listing by highest score...",
                                  "Player Scores:", "Bob - 6000.5", "Ann - 5000", "( End )"));
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "Ann"));
}

TEST_F(Standings, TopThreeAlwaysSpeaksThreePlaces) {
  Enter({{"Ann", "5000"}});
  players::ListTopThreeScores(host);
  EXPECT_THAT(Chat(), ElementsAre("Top Three Scores For Today", "*** Top 3 ***", "Ann - 5000",
                                  " - ", " - ", "*** (End) ***"));
  test.link.calls.clear();
  Enter({{"Ann", "1"}, {"Bob", "2"}, {"Cal", "3"}, {"Dee", "4"}});
  players::ListTopThreeScores(host);
  EXPECT_THAT(Chat(), ElementsAre("Top Three Scores For Today", "*** Top 3 ***", "Dee - 4",
                                  "Cal - 3", "Bob - 2", "*** (End) ***"));
}

// The alphabetical order ignores case: by byte values ann would come after Cal. It is built in
// alphalist, whose old contents go, while the roster keeps the order of entry.
TEST_F(Standings, ListPlayersSpeaksNamesAlphabeticallyAndKeepsTheRoster) {
  Fill(host.alphalist, {"Old"});
  Enter({{"Bob", "1"}, {"ann", "2"}, {"Cal", "3"}});
  players::ListPlayers(host);
  EXPECT_THAT(Chat(), ElementsAre("There Are 3 Players Registered:", "ann", "Bob", "Cal",
                                  " (End of List) "));
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "ann", "Cal"));
  EXPECT_THAT(host.alphalist.Items(), ElementsAre("ann", "Bob", "Cal"));
}

TEST_F(Standings, AnEmptyRosterGetsOnlyTheHeadings) {
  Fill(host.alphalist, {"Old"});
  players::ListScores(host);
  players::ListTopThreeScores(host);
  players::ListPlayers(host);
  EXPECT_THAT(Chat(), ElementsAre("Gathering and listing by highest score...",
                                  "Top Three Scores For Today"));
  // ListPlayers says nothing for an empty roster but still empties alphalist.
  EXPECT_THAT(host.alphalist.Items(), IsEmpty());
}

}  // namespace
