#include "sim_room/sim_players.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names found through the room's sorted index are those a walk over the players finds first:
// names that differ in case, in a trailing space or a byte past ASCII, prefixes of each other,
// one name twice, and names nobody has.
TEST(SimPlayers, FindsTheFirstPlayerOfAName) {
  const std::vector<std::string> names = {"Lee", "LEE", "Le", "Lee ", "Ren\351e",  "",
                                          "Lee", "Zoe", "a",  "Ann",  "Player 10", "Player 9"};
  simroom::SimRandom random(1);
  const simroom::SimPlayers players(names, random, [](const simroom::PlannedAct&) {});
  std::vector<std::string> asked = names;
  for (const std::string_view absent : {"L", "Leee", "Ren", "ZZ", "Player 1", "\377"}) {
    asked.emplace_back(absent);
  }
  for (const std::string& name : asked) {
    std::optional<std::size_t> first;
    for (std::size_t player = 0; player < names.size() && !first; ++player) {
      if (names[player] == name) first = player;
    }
    EXPECT_EQ(players.Find(name), first) << name;
  }
  for (std::size_t player = 0; player < names.size(); ++player) {
    EXPECT_EQ(players.Name(player), names[player]);
  }
}

}  // namespace
