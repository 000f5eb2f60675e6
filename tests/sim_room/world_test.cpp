/*
 * Plays the host's part against a simulated chat room and checks what its players say and when. A
 * test builds options, usually from Quiet, and Start makes the world and registers with it; Say
 * and Esp then send, and Read returns the window's lines. Time is the fixture's own counter, which
 * moves only when a test adds to it, so delayed answers appear through ReadAfter without real
 * waiting. Statuses and window text arrive through C callbacks into variables at namespace scope,
 * which the fixture clears once per test and Start leaves alone.
 */
#include "sim_room/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/hostile_text.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kTitle = "Host";
constexpr const char* kBanner = "***Spinvane by Quellorn v 2.2 ***";
constexpr const char* kComplaint = "My machine is broken: ";

// What the world reports through the C callbacks.
std::vector<std::string> statuses;
std::string chatText;

void RecordStatus(const char* status) { statuses.emplace_back(status); }
void IgnoreEvent(const char* /*a*/, int32_t /*value*/, const char* /*b*/) {}
void RecordText(const char* text) { chatText = text; }

// Needs "\r\n" after each line, the last one included. An empty text gives no lines, and a blank
// line is kept as an empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The sender of an "ESP from NAME: ..." line, or nothing for another line.
std::optional<std::string> EspSender(const std::string& line) {
  if (!line.starts_with("ESP from ")) return std::nullopt;
  // 9 is the length of "ESP from ". In "ESP from bob: hi" the colon is at 12, so 12 - 9 = 3
  // characters are taken: bob.
  return line.substr(9, line.find(':') - 9);
}

// The three characters a host reads 7, 9 and 11 places after "I hold".
std::string HoldDigits(const std::string& line) {
  const std::size_t at = line.find("I hold");
  if (at == std::string::npos || at + 11 >= line.size()) return "";
  return {line[at + 7], line[at + 9], line[at + 11]};
}

// The first spin of three reel codes written together ("050507") with a score of 5000.
std::string FirstSpin(const std::string& reels) {
  // "050507" becomes "FIRST:xxx05xxx05xxx07:xx5000x".
  return "FIRST:xxx" + reels.substr(0, 2) + "xxx" + reels.substr(2, 2) + "xxx" +
         reels.substr(4, 2) + ":xx5000x";
}

class SimWorldTest : public ::testing::Test {
 protected:
  SimWorldTest() {
    statuses.clear();
    chatText.clear();
  }

  // Replaces any world from an earlier call, so a loop can start afresh, but the time goes on from
  // where it was. The clock is set here, so a nowMs in the options passed in is overwritten.
  void Start(simroom::SimOptions options) {
    options.nowMs = [this] { return now; };
    world = std::make_unique<simroom::SimWorld>(std::move(options));
    world->InitDDE(kTitle, RecordStatus, IgnoreEvent, RecordText);
    world->DapiRegister(kTitle);
  }
  // With a busy rate of 0 no send is refused, and the fixed seed makes a failure repeatable.
  static simroom::SimOptions Quiet(int players = 8) {
    simroom::SimOptions options;
    options.players = players;
    options.busyRate = 0.0;
    options.seed = 7;
    return options;
  }

  void Say(const std::string& text) {
    world->DapiCommunicate(kTitle, wadapi::kSpeak, "", text.c_str());
  }
  void Esp(const std::string& target, const std::string& text) {
    world->DapiCommunicate(kTitle, wadapi::kEsp, target.c_str(), text.c_str());
  }
  // Returns the whole window, not just what is new, so a test that wants only later lines must
  // skip the earlier ones itself.
  std::vector<std::string> Read() {
    world->DapiGetAllText(kTitle);
    return Lines(chatText);
  }
  std::vector<std::string> ReadAfter(std::int64_t ms) {
    now += ms;
    return Read();
  }

  // Sends a first spin until the player answers it (a player may skip a round), reading the
  // window as a host does; returns the reply line.
  std::string AnsweredFirstSpin(const std::string& name, const std::string& spin) {
    // Each try gives the player 15 simulated seconds. The whole window is searched from its oldest
    // line, so a second spin for the same player in one world could return the older reply; the
    // tests here ask a player through this method once per world.
    for (int attempt = 0; attempt < 10; ++attempt) {
      Esp(name, spin);
      for (const std::string& line : ReadAfter(15000)) {
        if (EspSender(line) == name && line.find("I hold") != std::string::npos) return line;
      }
    }
    // An ASSERT would not compile here, as it returns no value from a function that must return a
    // string.
    ADD_FAILURE() << name << " never answered " << spin;
    return "";
  }

  // Declared before world so that it is destroyed after it: the world reads the time through a
  // lambda that refers to this fixture.
  std::int64_t now = 0;
  std::unique_ptr<simroom::SimWorld> world;
};

TEST_F(SimWorldTest, OperatorSpeechAndEspShowAsTheChatClientShowsThem) {
  Start(Quiet());
  Say("hello");
  Esp("Mary Jane", "psst");
  EXPECT_THAT(Read(), ElementsAre("Keeper: hello", "ESP to Mary Jane: psst"));
  EXPECT_THAT(statuses, ElementsAre("0", "0"));
}

TEST_F(SimWorldTest, BannerMakesEveryPlayerAskByEspAfterADelay) {
  simroom::SimOptions options = Quiet(500);
  // Five hundred players ask, some of them twice, and all those lines must still be in the window
  // when it is read.
  options.scrollback = 5000;
  Start(options);
  Say(kBanner);
  ASSERT_THAT(Read(), ElementsAre(std::string("Keeper: ") + kBanner)) << "nobody answers at once";

  std::multiset<std::string> askers;
  bool quoted = false;
  for (const std::string& line : ReadAfter(10000)) {
    const std::optional<std::string> sender = EspSender(line);
    if (sender) {
      EXPECT_THAT(line, HasSubstr("Register me!"));
      askers.insert(*sender);
    } else {
      quoted = quoted || line.find("Register me!") != std::string::npos;
    }
  }
  const std::set<std::string> names(askers.begin(), askers.end());
  EXPECT_EQ(names.size(), 500U);
  // \351 is octal, which ends after three digits; in a hex escape the e that follows would be
  // taken as another digit.
  for (const char* name : {"Ann", "bob", "Mary Jane", "Lee", "LEE", "Ren\351e", "Player 500"}) {
    EXPECT_THAT(names, Contains(name));
  }
  EXPECT_GT(askers.size(), names.size()) << "some players ask twice";
  EXPECT_TRUE(quoted) << "some players say the words aloud";
}

TEST_F(SimWorldTest, OnlyPlayersNotYetInTheGameAskAgainAtTheNextBanner) {
  Start(Quiet());
  Say(kBanner);
  ReadAfter(10000);
  for (const char* name : {"Ann", "Mary Jane", "Lee", "LEE", "Ren\351e", "Otto", "Zoe"}) {
    Esp(name, "Registration Accepted");
  }
  // The lines up to here hold the first round's requests, which would otherwise count as new ones.
  // The index stays right as long as the scrollback drops nothing.
  const std::size_t before = Read().size();

  Say(kBanner);
  std::set<std::string> askers;
  const std::vector<std::string> lines = ReadAfter(10000);
  for (std::size_t i = before; i < lines.size(); ++i) {
    if (const std::optional<std::string> sender = EspSender(lines[i])) askers.insert(*sender);
  }
  EXPECT_THAT(askers, ElementsAre("bob"));
}

TEST_F(SimWorldTest, FirstSpinIsAnsweredWithTheHoldsOfTheStrategy) {
  struct Case {
    const char* name;
    const char* reels;
    const char* holds;
  };
  // Each digit of the holds stands for one reel, 1 for held. 15 00 15 keeps only the wild 00 and
  // lets both devils go, while 11 12 11 keeps the outer pair.
  const std::array<Case, 8> cases = {{
      {"Ann", "050507", "110"},        // a pair
      {"bob", "000314", "101"},        // a wild and a cherry
      {"Mary Jane", "151502", "000"},  // never a pair of devils
      {"Lee", "030912", "000"},        // nothing worth keeping
      {"LEE", "141414", "111"},
      {"Ren\351e", "150015", "010"},
      {"Otto", "070707", "111"},
      {"Zoe", "111211", "101"},
  }};
  Start(Quiet());
  for (const Case& c : cases) {
    const std::string reply = AnsweredFirstSpin(c.name, FirstSpin(c.reels));
    EXPECT_EQ(HoldDigits(reply), c.holds) << reply;
  }
}

TEST_F(SimWorldTest, FinalSpinThatBreaksAReadHoldOrHasAnOddScoreIsComplainedAbout) {
  // How far the first spin of 05 05 07 (holds 1 1 0) got before the final spin comes.
  enum class First { NotSent, ReplyUnread, ReplyScrolledAway, ReplyRead };
  struct Case {
    First first;
    const char* finalSpin;
    const char* complaint;  // empty for none
  };
  // The holds 1 1 0 bind reels 1 and 2 only, so 05 05 03 passes and 05 09 07 does not. A broken
  // hold brings a complaint only when the host has read the reply, since without it the host
  // cannot know the holds.
  const std::array<Case, 6> cases = {{
      {First::ReplyRead, "FINAL:xxx05xxx05xxx03:xx5900x", ""},
      {First::ReplyRead, "FINAL:xxx05xxx09xxx07:xx5000x",
       "reel 2 was held at 05 but came back as 09"},
      {First::ReplyUnread, "FINAL:xxx05xxx09xxx07:xx5000x", ""},
      {First::ReplyScrolledAway, "FINAL:xxx05xxx09xxx07:xx5000x", ""},
      {First::ReplyRead, "FINAL:xxx05xxx05xxx07:xx59.5x", "the score 59.5 is not a whole number"},
      {First::NotSent, "FINAL:xxx01xxx02xxx03:xx100x", "a final spin came without a first spin"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finalSpin);
    simroom::SimOptions options = Quiet();
    options.scrollback = 20;
    Start(options);
    const std::string first = FirstSpin("050507");
    if (c.first == First::ReplyRead) AnsweredFirstSpin("Ann", first);
    if (c.first == First::ReplyUnread) Esp("Ann", first);
    if (c.first == First::ReplyScrolledAway) {
      Esp("Ann", first);
      now += 15000;
      // The scrollback is 20, so these twenty lines push the reply out of the window before the
      // read below.
      for (int i = 0; i < 20; ++i) Say("filler");
      Read();
    }
    Esp("Ann", c.finalSpin);

    std::vector<std::string> complaints;
    for (const std::string& line : ReadAfter(5000)) {
      if (line.find(kComplaint) != std::string::npos) complaints.push_back(line);
    }
    if (*c.complaint == '\0') {
      EXPECT_THAT(complaints, IsEmpty());
    } else {
      EXPECT_THAT(complaints, ElementsAre(std::string("Ann: ") + kComplaint + c.complaint));
    }
  }
}

TEST_F(SimWorldTest, DrawnPlayerCheersInTheRoom) {
  Start(Quiet());
  Esp("LEE", "You have been drawn!");
  const std::vector<std::string> lines = ReadAfter(3000);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_TRUE(lines[1].starts_with("LEE: ")) << lines[1];
}

TEST_F(SimWorldTest, PayoutLineIsTakenAndAnUnreadableOneIsComplainedAbout) {
  Start(Quiet());
  Say("Payouts:50000:20000:10000:9000:8000:7000:6000:5000:4000:3500:3000:2500:2000:1500:1000:"
      "1000:1000:100");
  // Stops the test when there is no table, since the next lines dereference it.
  ASSERT_TRUE(world->Payouts().has_value());
  EXPECT_EQ(world->Payouts()->front(), 50000);
  EXPECT_EQ(world->Payouts()->back(), 100);

  Say("Payouts:1:2:3");
  const std::vector<std::string> lines = ReadAfter(3000);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_THAT(lines[2], HasSubstr(std::string(kComplaint) + "it cannot read the payout line"));
  EXPECT_EQ(world->Payouts()->back(), 100) << "the last readable table stays";
}

TEST_F(SimWorldTest, ScrollbackKeepsOnlyTheNewestLines) {
  simroom::SimOptions options = Quiet();
  options.scrollback = 3;
  Start(options);
  for (const char* text : {"a", "b", "c", "d", "e"}) Say(text);
  EXPECT_THAT(Read(), ElementsAre("Keeper: c", "Keeper: d", "Keeper: e"));
}

TEST_F(SimWorldTest, BusyRateDecidesWhetherASendGoesThrough) {
  for (const double rate : {0.0, 1.0}) {
    // Start does not clear the statuses, so those of the first rate would fail the check for the
    // second.
    statuses.clear();
    simroom::SimOptions options = Quiet();
    options.busyRate = rate;
    Start(options);
    for (int i = 0; i < 50; ++i) Esp("Ann", "Registration Accepted");
    EXPECT_THAT(statuses, Each(rate == 0.0 ? "0" : "6"));
    EXPECT_EQ(Read().size(), rate == 0.0 ? 50U : 0U) << "a busy send shows nothing";
  }
}

TEST_F(SimWorldTest, SameSeedRepeatsTheRunExactly) {
  const auto play = [this](std::uint64_t seed) {
    simroom::SimOptions options;
    options.seed = seed;
    // The clock carries over between worlds, so each run has to start from 0 to be comparable.
    // These options do not come from Quiet, so the default busy rate and number of players apply.
    now = 0;
    Start(options);
    Say(kBanner);
    ReadAfter(8000);
    for (const char* name : {"Ann", "bob", "Mary Jane", "Lee", "LEE", "Ren\351e", "Otto", "Zoe"}) {
      Esp(name, FirstSpin("140307"));
      now += 1200;
    }
    ReadAfter(60000);
    return chatText;
  };
  const std::string first = play(11);
  EXPECT_EQ(play(11), first);
  EXPECT_NE(play(12), first);
}

}  // namespace

namespace {

TEST_F(SimWorldTest, EveryLineAPlayerAddsIsToldToTheWatcher) {
  simroom::SimOptions options = Quiet();
  std::vector<std::string> told;
  options.onPlayerLine = [&told](const std::string& line) { told.push_back(line); };
  Start(options);
  Say(kBanner);
  std::vector<std::string> players;
  for (const std::string& line : ReadAfter(60000)) {
    // The operator's own lines are left out; what remains must match the watcher's lines in order
    // and number.
    if (!line.starts_with("Keeper: ")) players.push_back(line);
  }
  EXPECT_FALSE(players.empty());
  EXPECT_EQ(told, players);
}

}  // namespace

namespace {

TEST_F(SimWorldTest, APlayerViewShowsRegistrationReelsScoreAndLastReply) {
  Start(Quiet(2));
  const simroom::SimPlayers& players = world->Players();
  ASSERT_EQ(players.Count(), 2U);
  EXPECT_EQ(players.View(0).name, "Ann");
  EXPECT_FALSE(players.View(0).registered);
  EXPECT_FALSE(players.View(0).reels.has_value());

  Esp("Ann", "Registration Accepted");
  EXPECT_TRUE(players.View(0).registered);
  const std::string reply = AnsweredFirstSpin("Ann", FirstSpin("050512"));
  const simroom::SimPlayerView ann = players.View(0);
  EXPECT_EQ(ann.reels, (simroom::Reels{"05", "05", "12"}));
  EXPECT_EQ(ann.score, "5000");
  // lastReply holds the text alone, so the prefix is put back before comparing it with the
  // window's line.
  EXPECT_EQ("ESP from Ann: " + ann.lastReply, reply);
  EXPECT_FALSE(players.View(1).registered) << "bob was not spoken to";
}

TEST_F(SimWorldTest, AnyPlayerCanSpeakOrSendAnEspAndEveryWindowLineIsTold) {
  std::vector<std::string> windowLines;
  std::vector<std::string> playerLines;
  simroom::SimOptions options = Quiet(2);
  options.onWindowLine = [&](const std::string& line) { windowLines.push_back(line); };
  options.onPlayerLine = [&](const std::string& line) { playerLines.push_back(line); };
  Start(options);
  Say("hello");
  // Zed is not one of the room's two players, Ann and bob, yet the line is shown and told like
  // theirs.
  world->AddPlayerLine("Zed", "hi host");
  world->SendEspAs("bob", "Register me!");
  const std::vector<std::string> expected = {"Keeper: hello", "Zed: hi host",
                                             "ESP from bob: Register me!"};
  EXPECT_EQ(Read(), expected);
  EXPECT_EQ(windowLines, expected);
  EXPECT_THAT(playerLines, ElementsAre("Zed: hi host", "ESP from bob: Register me!"));
}

// What a player types, in the room or by ESP, the room window's line included, reaches the host on
// one line of its own, whatever control characters the name or the text holds.
TEST_F(SimWorldTest, NoNameOrTextOfAPlayerCanBreakALineOrForgeOne) {
  for (const testing_support::HostileText& hostile : testing_support::HostileTexts()) {
    chatText.clear();
    // There are no players, so nothing but the five lines added below reaches the window.
    Start(Quiet(0));
    world->AddPlayerLine("Bob", hostile.typed);
    world->SendEspAs("Bob", hostile.typed);
    world->AddPlayerLine(hostile.typed, "hi");
    world->SendEspAs(hostile.typed, "hi");
    world->AddPlayerLine("Ann", "after");
    // Takes the raw text rather than Read, whose split at "\r\n" would not show a line broken by a
    // lone control character.
    world->DapiGetAllText(kTitle);
    EXPECT_THAT(
        testing_support::HostTranscript(chatText),
        ElementsAre("Bob: " + hostile.shown, "ESP from Bob: " + hostile.shown,
                    hostile.shown + ": hi", "ESP from " + hostile.shown + ": hi", "Ann: after"))
        << hostile.what;
  }
}

}  // namespace
