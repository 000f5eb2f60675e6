#include "irc_players/player_nicks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "irc_link/irc_line.h"
#include "sim_room/player_names.h"

namespace {

using ::testing::ElementsAre;

TEST(IrcPlayerNicks, TheRoomsNamesBecomeDistinctValidNicks) {
  EXPECT_THAT(
      ircplayers::NicksOf(simroom::SimPlayerNames(9, "Keeper")),
      ElementsAre("Ann", "bob", "Mary_Jane", "Lee", "LEE_", "Ren_e", "Otto", "Zoe", "Player_9"));
  EXPECT_THAT(ircplayers::NicksOf({"[a]", "{A}", "9lives", "", "x y"}),
              ElementsAre("[a]", "{A}_", "_lives", "_", "x_y"));
  for (const std::string& nick : ircplayers::NicksOf(simroom::SimPlayerNames(40, "Keeper"))) {
    EXPECT_TRUE(irc::IsValidNick(nick)) << nick;
  }
}

}  // namespace
