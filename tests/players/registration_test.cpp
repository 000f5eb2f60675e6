#include "players/registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "link/senders.h"
#include "players_fixture.h"

namespace {

using players_testing::Fill;
using players_testing::PlayersTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shown when a deletion starts with an empty dellist; it is a notice and does not stop the
// deletion.
constexpr const char* kFirstDeleteNotice =
    "you have started a deleted player list, if you want to re-register previously deleted "
    "players you'll have to click the Clear Del. button first.";
constexpr const char* kSelectPlayer =
    "You must select a player first by clicking their name on the registered list.";
constexpr const char* kSelectBlocked =
    "You must select a player first by clicking their name on the blocked/deleted list.";
constexpr const char* kUnblockedAll =
    "Del. List cleared. Previously deleted players may now be registered again.";

class Registration : public PlayersTest {
 protected:
  // Replaces the transcript, so a second call with the same lines stands for collecting again from
  // an unchanged window. What earlier calls left in avylist, plyrlist and dellist stays.
  void Collect(std::vector<std::string> transcript) {
    Fill(host.WAList, std::move(transcript));
    players::CollectRegistrations(host);
  }
};

TEST_F(Registration, OnlyRequestLinesThatStartWithEspFromAreTaken) {
  struct Case {
    const char* line;
    std::vector<std::string> roster;
  };
  // The prefix "ESP from " must open the line once outer spaces are gone, with its exact case and
  // its last space; a tab does not count as a space. The first colon ends the name, so "ESP from
  // Ann: a: b Register me!" still gives Ann. Spaces around the name go, those inside "Ann Lee"
  // stay.
  const Case cases[] = {
      {"ESP from Ann: Register me!", {"Ann"}},
      {"   ESP from Ann: Register me!   ", {"Ann"}},
      {"ESP from Ann: hi, please Register me! now", {"Ann"}},
      {"ESP from   Ann Lee  :Register me!", {"Ann Lee"}},
      {"ESP from Ann: a: b Register me!", {"Ann"}},
      {"Bob: ESP from Ann: Register me!", {}},
      {"esp from Ann: register me!", {}},
      {"ESP from Ann: register me!", {}},
      {"ESP fromAnn: Register me!", {}},
      {"\tESP from Ann: Register me!", {}},
      {"ESP from Ann Register me!", {}},  // no ":" names nobody
      {"ESP from Ann: I hold 1 0 1", {}},
      {"ESP from : Register me!", {}},  // an empty name could never be answered
  };
  for (const Case& c : cases) {
    // A new host for each row, since candidates and players from one row would otherwise carry
    // over into the next.
    testing_support::TestHost fresh;
    fresh.Start();
    Fill(fresh.host->WAList, {c.line});
    players::CollectRegistrations(*fresh.host);
    EXPECT_EQ(fresh.host->plyrlist.Items(), c.roster) << c.line;
  }
}

TEST_F(Registration, ARepeatedRequestRegistersOnceAndAGainGetRegsAddsNobody) {
  // The starting score is taken from PayAmmt[18] as text; the trailing space would be lost if it
  // were read as a number and written again.
  host.PayAmmt[18] = "4500.5 ";
  const std::vector<std::string> transcript = {"ESP from Ann: Register me!", "Ann: hello",
                                               "ESP from Ann: Register me!"};
  // The repeated line tests duplicates within one collection, the second call tests a name already
  // on the roster. Together they may give one entry and one ESP.
  Collect(transcript);
  Collect(transcript);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("4500.5 "));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Ann"));
  EXPECT_THAT(Chat(), ElementsAre("ESP to Ann: Registration Accepted"));
}

// Copies of a name apart in the candidates, as only a list put out of order can hold them,
// register once.
TEST_F(Registration, CandidatesOutOfOrderRegisterEachNameOnce) {
  Fill(host.avylist, {"Ann", "Bob", "Cy"});
  host.avylist.Set(2, "Ann");
  Collect({});
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(Chat(), ElementsAre("ESP to Ann: Registration Accepted",
                                  "ESP to Bob: Registration Accepted"));
}

TEST_F(Registration, NewPlayersJoinBehindTheRosterInCandidateOrder) {
  // Cal asks but is on the roster, so the score of -20 stays and no ESP goes out. The bob in
  // avylist made no request in this transcript and joins all the same.
  Fill(host.plyrlist, {"Zed", "Cal"});
  Fill(host.scorelist, {"7000", "-20"});
  Fill(host.avylist, {"bob"});
  Collect({"ESP from Cal: Register me!", "ESP from Bob: Register me!", "ESP from ann: Register me!",
           "ESP from Ann: Register me!"});
  // Names that differ by case are separate players, and Ann sorts before ann although ann asked
  // first. The roster takes newcomers in this sorted order, not in the order of asking.
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Ann", "ann", "Bob", "bob", "Cal"));
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Zed", "Cal", "Ann", "ann", "Bob", "bob"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("7000", "-20", "5000", "5000", "5000", "5000"));
  EXPECT_THAT(
      Chat(),
      ElementsAre("ESP to Ann: Registration Accepted", "ESP to ann: Registration Accepted",
                  "ESP to Bob: Registration Accepted", "ESP to bob: Registration Accepted"));
}

TEST_F(Registration, ABlockedNameIsDroppedUntilUnblocked) {
  const std::vector<std::string> transcript = {"ESP from Ann: Register me!",
                                               "ESP from Bob: Register me!"};
  Collect(transcript);
  // Index 0 is Ann, who sorts first and so joined first. Deleting her puts her name in dellist,
  // which keeps the same transcript from bringing her back.
  host.plyrlist.Select(0);
  players::DeleteAPlayer(host);
  test.link.calls.clear();

  Collect(transcript);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob"));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Bob"));
  EXPECT_THAT(Chat(), IsEmpty());

  players::UnblockAll(host);
  // Ann returns through a new collection, so she stands behind Bob and gets a new starting score
  // and a new ESP.
  Collect(transcript);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "Ann"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("5000", "5000"));
  EXPECT_THAT(Chat(), ElementsAre("ESP to Ann: Registration Accepted"));
}

TEST_F(Registration, DeletingWithNoBlockedNameAndNoSelectionShowsBothNotices) {
  Fill(host.plyrlist, {"Ann"});
  Fill(host.scorelist, {"5000"});
  players::DeleteAPlayer(host);
  EXPECT_THAT(test.messages.boxes, ElementsAre(kFirstDeleteNotice, kSelectPlayer));
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann"));
  EXPECT_THAT(host.dellist.Items(), IsEmpty());
  EXPECT_THAT(Chat(), IsEmpty());
}

TEST_F(Registration, DeletingTakesThePlayersRoundEntriesAlong) {
  Fill(host.plyrlist, {"Ann", "Bob", "Cal"});
  Fill(host.scorelist, {"1", "2", "3"});
  Fill(host.Reel1L, {"01", "02", "03"});
  Fill(host.Hold3List, {"1", "0"});
  Fill(host.Hold1List, {"9"});  // too short to hold an entry for Bob
  // A name already in dellist keeps the first-deletion notice away. That it is Bob shows that
  // dellist takes the same name twice.
  Fill(host.dellist, {"Bob"});
  host.plyrlist.Select(1);
  players::DeleteAPlayer(host);
  EXPECT_THAT(test.messages.boxes, IsEmpty());
  EXPECT_THAT(Chat(), ElementsAre("Bob Deleted."));
  EXPECT_THAT(host.dellist.Items(), ElementsAre("Bob", "Bob"));
  // The lists run parallel by index, so entry 1 leaves each list that reaches that far: Hold3List
  // goes from {1, 0} to {1}, while Hold1List, with its single entry, is left alone.
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Cal"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("1", "3"));
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("01", "03"));
  EXPECT_THAT(host.Hold3List.Items(), ElementsAre("1"));
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("9"));
  EXPECT_EQ(host.plyrlist.Selected(), -1);
}

TEST_F(Registration, TheFirstDeletionIsNoticedAndStillDone) {
  Fill(host.plyrlist, {"Ann"});
  Fill(host.scorelist, {"5000"});
  host.plyrlist.Select(0);
  players::DeleteAPlayer(host);
  EXPECT_THAT(test.messages.boxes, ElementsAre(kFirstDeleteNotice));
  EXPECT_THAT(host.plyrlist.Items(), IsEmpty());
  EXPECT_THAT(host.dellist.Items(), ElementsAre("Ann"));
}

TEST_F(Registration, UnblockSelectedNeedsABlockedNameAndASelection) {
  // With nothing blocked the call does nothing and shows no box, even though no name is selected
  // either.
  players::UnblockSelected(host);
  EXPECT_THAT(test.messages.boxes, IsEmpty());

  Fill(host.dellist, {"Ann", "Bob", "Ann"});
  players::UnblockSelected(host);
  EXPECT_THAT(test.messages.boxes, ElementsAre(kSelectBlocked));
  EXPECT_EQ(host.dellist.Count(), 3);

  // The entry is removed by index and not by name: the second Ann goes, and the one at index 0
  // stays blocked.
  host.dellist.Select(2);
  players::UnblockSelected(host);
  EXPECT_THAT(host.dellist.Items(), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(test.messages.boxes, ElementsAre(kSelectBlocked));
}

TEST_F(Registration, UnblockAllAlwaysTellsTheOperator) {
  // dellist is empty for this first call, and the notice is still due, hence two equal boxes at
  // the end.
  players::UnblockAll(host);
  Fill(host.dellist, {"Ann"});
  players::UnblockAll(host);
  EXPECT_THAT(host.dellist.Items(), IsEmpty());
  EXPECT_THAT(test.messages.boxes, ElementsAre(kUnblockedAll, kUnblockedAll));
}

// The four phases done literally: one name at a time into the sorted list, the restarting
// duplicate pass, blocked names removed one by one, and a search of the whole roster.
void CollectLiterally(core::HostConsole& host) {
  for (const std::string& line : host.WAList.Items()) {
    const std::string_view text = core::TrimSpaces(line);
    if (!text.starts_with("ESP from ") || text.find("Register me!") == std::string_view::npos)
      continue;
    // The prefix is nine characters long; trimming again allows extra spaces before the name.
    const std::string_view rest = core::TrimSpaces(text.substr(9));
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = core::TrimSpaces(rest.substr(0, colon));
    if (!name.empty()) host.avylist.Append(std::string(name));
  }
  if (host.avylist.Count() == 0) return;
  // Equal names are neighbours because the list is sorted. One is removed per pass and the scan
  // starts over: three Anns take two passes that remove one and a last pass that changes nothing.
  for (bool again = true; again;) {
    again = false;
    for (std::ptrdiff_t j = 0; j < host.avylist.Count() && !again; ++j) {
      if (host.avylist.Item(j) == host.avylist.Item(j + 1)) {
        host.avylist.Remove(j);
        again = true;
      }
    }
  }
  for (const std::string& blocked : host.dellist.Items()) {
    // Runs from the end down, so removing entry j shifts only entries that were already checked.
    for (std::ptrdiff_t j = host.avylist.Count() - 1; j >= 0; --j) {
      if (host.avylist.Item(j) == blocked) host.avylist.Remove(j);
    }
  }
  for (const std::string& name : host.avylist.Items()) {
    const auto& roster = host.plyrlist.Items();
    // The roster is searched anew for each name, so one appended earlier in this loop counts as
    // present.
    if (name.empty() || std::find(roster.begin(), roster.end(), name) != roster.end()) continue;
    host.plyrlist.Append(name);
    hostlink::SendEsp(host, name, "Registration Accepted");
    host.scorelist.Append(host.PayAmmt[18]);
  }
}

TEST(RegistrationAgainstLiteralPhases, GivesTheSameListsAndMessages) {
  // Names chosen to collide: variants in case, an empty one, and "Zo ", whose space is trimmed
  // from a transcript line but kept when it is put straight into a list.
  const std::vector<std::string> names = {"Ann", "ann",   "ANN",   "Bob", "bob",
                                          "",    "Émile", "emile", "Zo",  "Zo "};
  std::mt19937 random(7);
  // Every tenth round is long, with many more names, so that names are looked up in many batches.
  int round = 0;
  // Takes round by reference, so the length follows the current round: pick(12) gives up to 12
  // names, or up to 240 in rounds 0, 10, 20 and so on, where about half come from p0 to p149.
  const auto pick = [&](std::size_t most) {
    const bool longRound = round % 10 == 0;
    std::vector<std::string> picked;
    for (std::size_t i =
             std::uniform_int_distribution<std::size_t>(0, longRound ? 20 * most : most)(random);
         i > 0; --i) {
      picked.push_back(longRound && random() % 2 == 0 ? "p" + std::to_string(random() % 150)
                                                      : names[random() % names.size()]);
    }
    return picked;
  };
  testing_support::TestHost fast;
  testing_support::TestHost literal;
  fast.Start();
  literal.Start();
  for (; round < 200; ++round) {
    std::vector<std::string> transcript;
    for (const std::string& name : pick(12)) {
      // The first two shapes are requests, the second with spaces to trim; the last two lack
      // "Register me!" or the prefix and must be passed over.
      const std::string shapes[] = {"ESP from " + name + ": Register me!",
                                    "  ESP from " + name + " :x Register me!", "ESP from " + name,
                                    name + ": Register me!"};
      transcript.push_back(shapes[random() % 4]);
    }
    const std::vector<std::string> candidates = pick(4);
    const std::vector<std::string> roster = pick(3);
    const std::vector<std::string> blocked = pick(3);
    // Both hosts live through all 200 rounds, so their lists and recorded calls are replaced with
    // the same input before each comparison.
    for (testing_support::TestHost* test : {&fast, &literal}) {
      core::HostConsole& host = *test->host;
      Fill(host.WAList, transcript);
      Fill(host.avylist, candidates);
      Fill(host.plyrlist, roster);
      // Earlier players get "1", which sets them apart from newcomers with their starting score.
      Fill(host.scorelist, std::vector<std::string>(roster.size(), "1"));
      Fill(host.dellist, blocked);
      test->link.calls.clear();
    }
    players::CollectRegistrations(*fast.host);
    CollectLiterally(*literal.host);
    SCOPED_TRACE(::testing::PrintToString(transcript));
    EXPECT_EQ(fast.host->avylist.Items(), literal.host->avylist.Items());
    EXPECT_EQ(fast.host->plyrlist.Items(), literal.host->plyrlist.Items());
    EXPECT_EQ(fast.host->scorelist.Items(), literal.host->scorelist.Items());
    EXPECT_EQ(fast.link.calls, literal.link.calls);
  }
}

// A lone line feed can stand inside a transcript line, so a sender's name can hold one; such a
// name would break the snapshot's entries, so it is not registered, and the operator hears of it
// once, not at every "Get Regs".
TEST_F(Registration, NamesWithControlCharactersAreRefusedAndToldOnce) {
  // A line feed, an escape, U+0085 and a delete character each spoil a name, while U+00E9 is an
  // ordinary letter and passes.
  const std::vector<std::string> transcript = {
      "ESP from Ann\n1=Mallory: Register me!", "ESP from Bob: Register me!",
      "ESP from Cy\x1b[2J: Register me!",      "ESP from Del\u0085: Register me!",
      "ESP from Eve\x7f: Register me!",        "ESP from Ren\u00e9e: Register me!"};
  Collect(transcript);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "Ren\u00e9e"));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Bob", "Ren\u00e9e"));
  // The four refused names share one box, and collecting the same transcript again must not add
  // another.
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_EQ(test.messages.boxes[0],
            "These requests to register were not taken, since the names hold control "
            "characters:\nAnn\n1=Mallory\nCy\x1b[2J\nDel\u0085\nEve\x7f");
  Collect(transcript);
  EXPECT_EQ(test.messages.boxes.size(), 1u);
}

// Names of up to 4096 characters register, however many bytes they take; a longer one would make
// the snapshot too large to read back, so it is refused and told once, by its start and length.
TEST_F(Registration, NamesLongerThan4096CharactersAreRefusedAndToldOnce) {
  const std::string longest(core::kLongestName, 'a');
  std::string accented;
  for (std::size_t i = 0; i < core::kLongestName; ++i) accented += "\u00e9";
  const std::string overlong = "\u00e9" + longest;
  const std::vector<std::string> transcript = {"ESP from " + longest + ": Register me!",
                                               "ESP from " + accented + ": Register me!",
                                               "ESP from " + overlong + ": Register me!"};
  Collect(transcript);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre(longest, accented));
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_EQ(test.messages.boxes[0],
            "These requests to register were not taken, since the names are longer than 4096 "
            "characters:\n\u00e9" +
                std::string(39, 'a') + "... (4097 characters)");
  Collect(transcript);
  EXPECT_EQ(test.messages.boxes.size(), 1u);
}

// Only a recovery file can make such a name a candidate; a request from it is refused all the same.
TEST_F(Registration, ARequestFromACandidateWithAControlCharacterIsRefusedToo) {
  Fill(host.avylist, {"Bob", "Eve\x7f"});
  Collect({"ESP from Bob: Register me!", "ESP from Eve\x7f: Register me!"});
  // Eve is in avylist before the request arrives, so looking at new candidates alone would miss
  // the name. The check here is on the box, not on the lists.
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_EQ(test.messages.boxes[0],
            "These requests to register were not taken, since the names hold control "
            "characters:\nEve\x7f");
}

}  // namespace
