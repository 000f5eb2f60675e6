// Whole tournaments from the examples, played by the real program in the simulated room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/program_runner.h"
#include "console/trace.h"

namespace {

using console::Json;
using testing_support::Lines;
using testing_support::ProgramRun;
using testing_support::ReadBytes;

struct Played {
  std::vector<Json> events;
  Json state;  // the last state the script dumped
};

class Tournament : public ProgramRun {
 protected:
  Played Play(const std::string& script, int players, int seed) {
    const auto run =
        Start("--fast --seed " + std::to_string(seed) + " --players " + std::to_string(players) +
                  " --scrollback 1000000 --data-dir . --trace trace.jsonl",
              ReadBytes(std::string(SPINVANE_EXAMPLES "/") + script));
    // A script cannot tell whether "Fix Anchors" will be needed: when every hold came in, its
    // click is refused, and the run ends with status 1 for it.
    EXPECT_TRUE(run.status == 0 || (run.status == 1 && !run.err.empty())) << run.err;
    Played played;
    for (const std::string& line : Lines(ReadBytes(folder.Path() / "trace.jsonl"))) {
      played.events.push_back(Json::parse(line));
      if (played.events.back().contains("state")) played.state = played.events.back()["state"];
    }
    return played;
  }
};

std::vector<std::string> Texts(const Json& list) { return list.get<std::vector<std::string>>(); }

// Every target that the host sent this ESP text to, once each.
std::set<std::string> EspTargets(const Played& played, const std::string& text) {
  std::set<std::string> targets;
  for (const Json& event : played.events) {
    if (event.value("call", "") == "DapiCommunicate" && event["args"][1] == 2 &&
        event["args"][3] == text) {
      targets.insert(event["args"][2].get<std::string>());
    }
  }
  return targets;
}

// What a sound tournament leaves behind: everyone on the roster once, whole-number scores,
// and no slot machine in the room saying that its host got a spin wrong.
void ExpectSoundRoom(const Played& played, std::size_t players) {
  const auto roster = Texts(played.state["lists"]["plyrlist"]);
  EXPECT_EQ(roster.size(), players);
  EXPECT_EQ(std::set<std::string>(roster.begin(), roster.end()).size(), players);
  for (const std::string& score : Texts(played.state["lists"]["scorelist"])) {
    EXPECT_TRUE(!score.empty() && score.find_first_not_of("-0123456789") == std::string::npos)
        << score;
  }
  for (const std::string& line : Texts(played.state["lists"]["WAList"])) {
    EXPECT_EQ(line.find("My machine is broken"), std::string::npos) << line;
  }
  for (const Json& event : played.events) {
    // Only "Fix Anchors" may be refused: when every hold came in, it was never enabled.
    if (event.contains("error")) {
      EXPECT_EQ(event["action"], "click Fix Anchors") << event;
    }
  }
}

TEST_F(Tournament, TheExampleTournamentAndARestartPlayInEveryRoomSize) {
  for (const int players : {8, 500}) {
    SCOPED_TRACE(players);
    std::filesystem::remove(folder.Path() / "vantorhoster.ini");
    const Played first = Play("tournament.txt", players, 11);
    ExpectSoundRoom(first, static_cast<std::size_t>(players));
    EXPECT_EQ(EspTargets(first, "Registration Accepted").size(), static_cast<std::size_t>(players));
    EXPECT_EQ(first.state["fields"]["RoundBox"][0], "4");
    EXPECT_EQ(first.state["lists"]["winnerlist"].size(), 2u);

    const Played restart = Play("recover.txt", players, 12);
    ExpectSoundRoom(restart, static_cast<std::size_t>(players));
    auto before = Texts(first.state["lists"]["plyrlist"]);
    auto after = Texts(restart.state["lists"]["plyrlist"]);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(EspTargets(restart, "Registration Accepted").empty());
    EXPECT_EQ(restart.state["lists"]["winnerlist"], first.state["lists"]["winnerlist"]);
  }
}

}  // namespace
