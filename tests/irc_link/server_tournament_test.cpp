// The real host program on the IRC plug-in, the simulated players as real IRC clients, and a real
// ngircd between them: a whole round, and a round that survives the server going away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "irc_link/child_process.h"
#include "irc_link/host_program.h"
#include "irc_link/ngircd_server.h"
#include "support/test_host.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::SizeIs;

// IRC's odd nick characters among ordinary names.
const std::vector<std::string> kNicks = {"Ann", "[Bob]", "c\\d^e", "{Lee}|x", "Zoe"};
// PlayersSay falls back on this limit when a call names none, as the waits for joins do in SetUp
// and after the server restart.
constexpr auto kJoin = std::chrono::seconds(15);

// Puts the comma before each name but the first, giving "Ann,[Bob],c\d^e,{Lee}|x,Zoe". Nothing is
// escaped, so a name must not hold a comma itself.
std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
  return list;
}

// Brings up the server, then the players, then the host, since the other two need the server's
// URL. A test body therefore begins with every player already in the channel. What the players did
// is read from their log file, what the host did from its trace and its dumped state.
class IrcTournamentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<irctest::NgircdServer>(folder.Path());
    // The players answer at a twentieth of the room's delays, so a round takes seconds.
    players = std::make_unique<irctest::ChildProcess>(
        std::vector<std::string>{SPINVANE_SIM_PLAYERS, "--server", server->Url(""), "--names",
                                 Joined(kNicks), "--seed", "5", "--time-scale", "0.05", "--flood",
                                 "5:300"},
        std::vector<std::string>{}, PlayersLog());
    // The host starts only after each player has logged its join, so that nobody misses its first
    // call.
    ASSERT_TRUE(PlayersSay("is in the channel", kNicks.size())) << PlayersText();
    StartHost("5:300");
  }
  // May be called again in a test to run the host with another flood setting. The old host quits
  // first, so that two of them never claim the nick "Keeper" together.
  void StartHost(const std::string& flood) {
    if (host) host->Quit();
    host = std::make_unique<irctest::HostProgram>(
        folder.Path(), std::vector<std::string>{"SPINVANE_IRC=" + server->Url("Keeper"),
                                                "SPINVANE_IRC_FLOOD=" + flood});
    ASSERT_TRUE(host->Do("slide HScroll1 1"));
  }
  // What the link told the operator, from the trace.
  [[nodiscard]] std::vector<std::string> LinkNotices() const {
    std::vector<std::string> notices;
    // The trace mixes several kinds of event; only those with a "link" key count here, kept in the
    // order of the trace.
    for (const nlohmann::json& event : host->Trace()) {
      if (event.contains("link")) notices.push_back(event["link"]);
    }
    return notices;
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed half way, for instance before the host was made, hence
    // the null checks.
    if (host) host->Quit();
    if (players) players->Terminate();
  }

  [[nodiscard]] std::filesystem::path PlayersLog() const { return folder.Path() / "players.log"; }
  [[nodiscard]] std::string PlayersText() const { return irctest::ReadWhole(PlayersLog()); }
  // Waits until the players' log holds part at least count times.
  bool PlayersSay(const std::string& part, std::size_t count,
                  std::chrono::seconds timeout = kJoin) const {
    // Each poll reads the log afresh and counts from its very beginning, not from the time of the
    // call. A second join of all five players must therefore be awaited as 2 * 5 = 10.
    return irctest::WaitUntil(
        [&] {
          const std::string text = PlayersText();
          std::size_t found = 0;
          for (std::size_t at = text.find(part); at != std::string::npos;
               at = text.find(part, at + 1)) {
            ++found;
          }
          return found >= count;
        },
        timeout);
  }
  // The ESP texts one player's machine received, in order.
  [[nodiscard]] std::vector<std::string> ReceivedBy(const std::string& nick) const {
    std::vector<std::string> texts;
    std::istringstream lines(PlayersText());
    // The nick must open the line, so the same words inside another player's line do not match.
    // "Ann <- Registration Accepted" yields "Registration Accepted" for Ann.
    const std::string lead = nick + " <- ";
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(lead)) texts.push_back(line.substr(lead.size()));
    }
    return texts;
  }
  // Repeats the call for registrations up to three times and stops as soon as the dumped player
  // list holds everyone. Each pass dumps before it looks at LastState, so that the list includes
  // the registrations just fetched.
  void RegisterEveryone() {
    for (int call = 0; call < 3; ++call) {
      ASSERT_TRUE(host->Do("click START/Call Regs"));
      ASSERT_TRUE(PlayersSay("Register me", kNicks.size(), std::chrono::seconds(5)));
      ASSERT_TRUE(host->Do("click Get Regs"));
      ASSERT_TRUE(host->Do("dump"));
      if (host->LastState()["lists"]["plyrlist"].size() == kNicks.size()) return;
    }
    FAIL() << "not everyone registered: " << host->LastState()["lists"]["plyrlist"];
  }
  void CollectHolds() {
    // The slowest machines answer within 0.6 s at this scale; a few never answer a round.
    ASSERT_TRUE(host->Do("click Get Holds"));
    // The result goes unchecked because some machines never answer. The wait then ends after two
    // seconds and the second "Get Holds" takes whatever has come.
    PlayersSay(" -> ", 2 * kNicks.size(), std::chrono::seconds(2));
    ASSERT_TRUE(host->Do("click Get Holds"));
    ASSERT_TRUE(host->Do("click Fix Anchors"));  // refused when every hold came in
  }

  // Members are destroyed in reverse order, so the folder must stay first: the server, the players
  // and the host are all given paths inside it.
  testing_support::TempFolder folder;
  std::unique_ptr<irctest::NgircdServer> server;
  std::unique_ptr<irctest::ChildProcess> players;
  std::unique_ptr<irctest::HostProgram> host;
};

TEST_F(IrcTournamentTest, AWholeRoundWithIrcPlayersWhoseNicksHoldOddCharacters) {
  RegisterEveryone();
  ASSERT_TRUE(host->Do("click Send 1st Spins"));
  CollectHolds();
  ASSERT_TRUE(host->Do("click Send 2nd Spins"));
  ASSERT_TRUE(host->Do("click List Triples / Devils"));
  ASSERT_TRUE(host->Do("click Next Round"));
  ASSERT_TRUE(host->Do("click List Scores"));
  ASSERT_TRUE(host->Do("dump"));
  // The players write their log in a process of their own, so the comparison below must wait until
  // the last message of the round has reached each of them.
  ASSERT_TRUE(PlayersSay("<- FINAL:", kNicks.size(), std::chrono::seconds(10)));

  const nlohmann::json state = host->LastState();
  EXPECT_THAT(state["lists"]["scorelist"], SizeIs(kNicks.size()));
  for (const std::string& nick : kNicks) {
    EXPECT_THAT(state["lists"]["plyrlist"], Contains(nick));
    const std::vector<std::string> sent = host->EspsTo(nick);
    // Every ESP arrives with its exact text, in order, and each is a machine message.
    EXPECT_THAT(ReceivedBy(nick), ElementsAreArray(sent)) << nick;
    // One acceptance, one first spin and one final spin; a repeated message would fail here even
    // if the player had received it faithfully.
    ASSERT_THAT(sent, SizeIs(3)) << nick;
    EXPECT_EQ(sent[0], "Registration Accepted");
    // The pattern must match the whole message. Reels are two digits from 00 to 19, and the score
    // is still 5000 after the first spin. The final score may be negative, as in
    // "FINAL:xxx05xxx12xxx00:xx-100x".
    EXPECT_THAT(sent[1], MatchesRegex("FIRST:xxx[01][0-9]xxx[01][0-9]xxx[01][0-9]:xx5000x"));
    EXPECT_THAT(sent[2], MatchesRegex("FINAL:xxx[01][0-9]xxx[01][0-9]xxx[01][0-9]:xx-?[0-9]+x"));
  }
  EXPECT_THAT(PlayersText(), Not(HasSubstr("My machine is broken")));
  EXPECT_EQ(host->Quit(), 0);
  // With the host gone, TearDown does not quit it a second time.
  host.reset();
}

TEST_F(IrcTournamentTest, AtTheDefaultFloodEveryRoundCommandEndsOnceItsLinesHaveLeft) {
  // Replaces the host that SetUp started; the players keep running with their own setting.
  StartHost("4:2000");
  RegisterEveryone();
  // The command returns only once its lines have left, which takes long at this flood setting,
  // hence the generous limit. The one-second wait that follows would fail if lines were still
  // queued.
  ASSERT_TRUE(host->Do("click Send 1st Spins", std::chrono::seconds(120)));
  // "Get Holds" may follow at once: every machine has its first spin by now.
  EXPECT_TRUE(PlayersSay("<- FIRST:", kNicks.size(), std::chrono::seconds(1))) << PlayersText();
  CollectHolds();
  ASSERT_TRUE(host->Do("click Send 2nd Spins", std::chrono::seconds(120)));
  // Re-linking straight after the send must not lose a spin: the next check still expects a final
  // message at every machine.
  ASSERT_TRUE(host->Do("click Re-link Hoster & MW"));
  EXPECT_TRUE(PlayersSay("<- FINAL:", kNicks.size(), std::chrono::seconds(1))) << PlayersText();
  EXPECT_EQ(host->Quit(), 0);
  EXPECT_THAT(LinkNotices(), Contains("in #slots as Keeper"));
  EXPECT_THAT(irctest::ReadWhole(folder.Path() / "host.log"),
              HasSubstr("[link] in #slots as Keeper"));
  host.reset();
}

TEST_F(IrcTournamentTest, TheRoundGoesOnAfterTheServerRestartsAndARelink) {
  RegisterEveryone();
  ASSERT_TRUE(host->Do("click Send 1st Spins"));
  // Gives the holds a chance to arrive before the server stops. The result is ignored, as a
  // machine may stay silent for the round.
  PlayersSay(" -> I hold", kNicks.size(), std::chrono::seconds(2));

  server->Stop();
  server->Start();
  // The log still holds the five joins from SetUp, so ten in all mean that every player has come
  // back.
  ASSERT_TRUE(PlayersSay("is in the channel", 2 * kNicks.size())) << PlayersText();
  ASSERT_TRUE(host->Do("click Re-link Hoster & MW"));
  CollectHolds();
  ASSERT_TRUE(host->Do("click Send 2nd Spins"));
  ASSERT_TRUE(host->Do("click List Scores"));
  ASSERT_TRUE(host->Do("dump"));
  ASSERT_TRUE(PlayersSay("<- FINAL:", kNicks.size(), std::chrono::seconds(10))) << PlayersText();

  const nlohmann::json state = host->LastState();
  EXPECT_THAT(LinkNotices(), Contains(HasSubstr("disconnected: the server closed the connection")));
  EXPECT_THAT(LinkNotices(), Contains("reconnected: in #slots as Keeper"));
  EXPECT_THAT(state["fields"]["worldsawaytext"].get<std::string>(), HasSubstr("disconnected"));
  EXPECT_THAT(state["fields"]["worldsawaytext"].get<std::string>(),
              HasSubstr("Keeper: (Crash Protection) Focus Reset."));
  // Only the last message of each player is compared here, unlike the whole sequence in the first
  // test.
  for (const std::string& nick : kNicks) {
    EXPECT_THAT(host->EspsTo(nick).back(), MatchesRegex("FINAL:.*")) << nick;
    EXPECT_EQ(ReceivedBy(nick).back(), host->EspsTo(nick).back()) << nick;
  }
}

}  // namespace
