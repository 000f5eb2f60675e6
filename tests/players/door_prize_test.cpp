/*
 * Runs the door prize draw on a fake host and checks the lists, the chat and the random values it
 * leaves behind. A test fills plyrlist and winnerlist, scripts the random source, calls
 * DrawDoorPrize and then looks at drawlist, winnerlist and Chat(). The pool in drawlist is the
 * roster without the names in winnerlist, and the drawn name goes to the end of winnerlist. Table
 * rows share one host, so they refill the lists and clear link.calls first.
 */
#include "players/door_prize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "players_fixture.h"

namespace {

using players_testing::Fill;
using players_testing::PlayersTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Last chat line of a draw that found a winner; failed draws expect chat without it, which shows
// that nothing was saved.
constexpr const char* kSaved = "(Crash Protection) File Saved.";

using DoorPrize = PlayersTest;

TEST_F(DoorPrize, TheDrawPicksFromThePlayersWhoHaveNotWon) {
  struct Case {
    std::vector<std::string> roster;
    std::vector<std::string> winners;
    double r;
    std::vector<std::string> pool;
  };
  // The winners fit the whole part of r times the pool size. With three names 0.5 gives 1.5, so
  // index 1, Bob; the largest double below 1 still gives index 2, Cid. A win takes out both Anns
  // of a roster, and names compare by case, so a winner "ann" leaves Ann in the pool.
  const Case cases[] = {
      {{"Ann", "Bob", "Cid"}, {}, 0.0, {"Ann", "Bob", "Cid"}},
      {{"Ann", "Bob", "Cid"}, {}, 0.5, {"Ann", "Bob", "Cid"}},
      {{"Ann", "Bob", "Cid"}, {}, 0.9999999999999999, {"Ann", "Bob", "Cid"}},
      {{"Ann", "Bob", "Cid"}, {"Bob"}, 0.5, {"Ann", "Cid"}},
      {{"Ann", "Bob", "Ann"}, {"Ann"}, 0.9, {"Bob"}},
      {{"Ann"}, {"ann", "Zed"}, 0.999, {"Ann"}},
  };
  const char* const expectedWinners[] = {"Ann", "Bob", "Cid", "Cid", "Bob", "Ann"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string winner = expectedWinners[i];
    Fill(host.plyrlist, c.roster);
    Fill(host.winnerlist, c.winners);
    test.random.values = {c.r};
    test.link.calls.clear();
    players::DrawDoorPrize(host);
    std::vector<std::string> winners = c.winners;
    winners.push_back(winner);
    EXPECT_EQ(host.drawlist.Items(), c.pool) << i;
    EXPECT_EQ(host.winnerlist.Items(), winners) << i;
    EXPECT_THAT(Chat(), ElementsAre("Drawing a player at random...", "And the winner is " + winner,
                                    "ESP to " + winner + ": You have been drawn!", kSaved))
        << i;
  }
}

TEST_F(DoorPrize, TheNextDrawRebuildsThePoolWithoutTheNewWinner) {
  Fill(host.plyrlist, {"Ann", "Bob"});
  test.random.values = {0.0, 0.0};
  players::DrawDoorPrize(host);
  // The first draw leaves Ann in drawlist although she has won; the second builds the pool anew
  // without her.
  EXPECT_THAT(host.drawlist.Items(), ElementsAre("Ann", "Bob"));
  players::DrawDoorPrize(host);
  EXPECT_THAT(host.drawlist.Items(), ElementsAre("Bob"));
  EXPECT_THAT(host.winnerlist.Items(), ElementsAre("Ann", "Bob"));
}

TEST_F(DoorPrize, NobodyLeftToDrawUsesNoRandomValueAndSavesNothing) {
  struct Case {
    std::vector<std::string> roster;
    std::vector<std::string> chat;
  };
  const Case cases[] = {
      {{},
       {"Drawing a player at random...", "Error - No players!",
        "Error - there are no names left to be drawn!"}},
      {{"Ann", "Bob"},
       {"Drawing a player at random...", "Error - there are no names left to be drawn!"}},
  };
  for (const Case& c : cases) {
    Fill(host.plyrlist, c.roster);
    Fill(host.winnerlist, {"Bob", "Ann"});
    Fill(host.drawlist, {"Old"});
    test.random.values = {0.5};
    test.link.calls.clear();
    players::DrawDoorPrize(host);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_THAT(host.drawlist.Items(), IsEmpty());
    EXPECT_THAT(host.winnerlist.Items(), ElementsAre("Bob", "Ann"));
    // The scripted 0.5 is still queued, so an empty pool took no number.
    EXPECT_THAT(test.random.values, ElementsAre(0.5));
  }
}

TEST_F(DoorPrize, ListingWinnersSpeaksThemInDrawOrder) {
  players::ListDoorPrizeWinners(host);
  EXPECT_THAT(Chat(), ElementsAre("Nobody has been drawn for a Door Prize."));
  test.link.calls.clear();
  Fill(host.winnerlist, {"Zed", "Ann"});
  players::ListDoorPrizeWinners(host);
  EXPECT_THAT(Chat(), ElementsAre("The following players have won a Door Prize:", "Zed", "Ann",
                                  "--- end of list ---"));
}

}  // namespace
