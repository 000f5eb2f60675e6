#include "store/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ReadBytes;
using testing_support::TestHost;

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  std::filesystem::path File() const { return test.data.Path() / "vantorhoster.ini"; }
  void WriteFile(const std::string& bytes) const { testing_support::WriteBytes(File(), bytes); }
  void Roster(std::initializer_list<std::pair<const char*, const char*>> players) {
    host.plyrlist.Clear();
    host.scorelist.Clear();
    for (const auto& [name, score] : players) {
      host.plyrlist.Append(name);
      host.scorelist.Append(score);
    }
  }
  std::vector<std::string> Spoken() const {
    std::vector<std::string> lines;
    for (const auto& call : test.link.calls) lines.push_back(call.args[3]);
    return lines;
  }
  TestHost test;
  core::HostConsole& host = *test.host;
};

constexpr const char* kThreePlayers =
    "[plyr]\r\n2=Cy\r\n1=Bob\r\n0=Ann\r\nTotal=3\r\n\r\n[avy]\r\n2=Cy\r\n1=Bob\r\n0=Ann\r\n"
    "Total=3\r\n\r\n[score]\r\n2=6000\r\n1=4000\r\n0=5000\r\nTotal=3\r\n";

TEST_F(Recovery, AFirstSnapshotSkipsEmptyListsAndTellsTheRoom) {
  Roster({{"Ann", "5000"}, {"Bob", "4000"}, {"Cy", "6000"}});
  for (const char* name : {"Cy", "Ann", "Bob"}) host.avylist.Append(name);
  store::SaveRecovery(host);
  EXPECT_EQ(ReadBytes(File()), kThreePlayers);
  EXPECT_THAT(Spoken(), ElementsAre("(Crash Protection) File Saved."));
}

TEST_F(Recovery, ASnapshotOfNothingWritesNoFile) {
  store::SaveRecovery(host);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_THAT(Spoken(), ElementsAre("(Crash Protection) File Saved."));
}

TEST_F(Recovery, RestoresTheThreePlayerSnapshotInOrder) {
  WriteFile(kThreePlayers);
  Roster({{"Old", "1"}});
  host.winnerlist.Append("stale");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("5000", "4000", "6000"));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  EXPECT_THAT(host.winnerlist.Items(), IsEmpty());
  EXPECT_THAT(Spoken(), ElementsAre("Attempting to restore from file...",
                                    "(Crash Protection) Restored players, scores, and dp data."));
}

TEST_F(Recovery, AShorterListLeavesStaleEntriesThatRecoveryIgnores) {
  Roster({{"Ann", "1"}, {"Bob", "2"}, {"Cy", "3"}});
  store::SaveRecovery(host);
  Roster({{"Ann", "1"}, {"Cy", "3"}});
  store::SaveRecovery(host);
  EXPECT_THAT(ReadBytes(File()), ::testing::HasSubstr("2=Cy\r\n1=Cy\r\n0=Ann\r\nTotal=2\r\n"));
  Roster({});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Cy"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("1", "3"));
}

TEST_F(Recovery, AnEmptyListKeepsTheSectionOfAnEarlierSnapshot) {
  Roster({{"Ann", "1"}});
  host.winnerlist.Append("Ann");
  store::SaveRecovery(host);
  host.winnerlist.Clear();
  store::SaveRecovery(host);
  store::AttemptRecovery(host);
  EXPECT_THAT(host.winnerlist.Items(), ElementsAre("Ann"));
}

TEST_F(Recovery, NamesWithBracketsSurviveASnapshotAndARecovery) {
  Roster({{"[Ann]", "1"}, {"B[o]b", "2"}, {"x=y", "3"}});
  store::SaveRecovery(host);
  Roster({});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("[Ann]", "B[o]b", "x=y"));
}

TEST_F(Recovery, DamagedTotalsRestoreEmptyListsWithoutHanging) {
  struct Case {
    const char* total;
    std::size_t restored;
  };
  for (const Case& c :
       {Case{"0", 0}, Case{"", 0}, Case{"-3", 0}, Case{"two", 0}, Case{"99999999999999999999", 0},
        Case{"1e18", 0}, Case{"2", 2}, Case{"2.7", 2}, Case{" 1 ", 1}}) {
    WriteFile(std::string("[plyr]\r\n1=Bob\r\n0=Ann\r\nTotal=") + c.total + "\r\n");
    store::AttemptRecovery(host);
    EXPECT_EQ(static_cast<std::size_t>(host.plyrlist.Count()), c.restored) << c.total;
    EXPECT_EQ(host.scorelist.Count(), host.plyrlist.Count());
  }
}

TEST_F(Recovery, AMissingItemRestoresEmptyAndMissingScoresKeepTheRosterAligned) {
  WriteFile("[plyr]\r\n0=Ann\r\nTotal=2\r\n\r\n[score]\r\n0=10\r\nTotal=1\r\n");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", ""));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("10", "0"));
}

TEST_F(Recovery, WithoutAFileEveryListIsEmptiedAndTheClosingLineIsSpoken) {
  Roster({{"Ann", "1"}});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), IsEmpty());
  EXPECT_EQ(Spoken().back(), "(Crash Protection) Restored players, scores, and dp data.");
}

TEST_F(Recovery, InTheMiddleOfARoundReelAndHoldEntriesFollowTheirPlayerByName) {
  Roster({{"Ann", "1"}, {"Bob", "2"}});
  host.Reel1L.AppendAll({"01", "02"});
  host.Hold1List.AppendAll({"1", "0"});
  WriteFile("[plyr]\r\n2=Ann\r\n1=Cy\r\n0=Bob\r\nTotal=3\r\n");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "Cy", "Ann"));
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("02", "", "01"));
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("0", "", "1"));
  EXPECT_THAT(host.Reel3L.Items(), ElementsAre("", "", ""));
}

TEST_F(Recovery, AFailedSnapshotIsToldToTheOperatorNotReportedToTheRoom) {
  host.ports.folders.data = test.data.Path() / "missing";
  Roster({{"Ann", "1"}});
  store::SaveRecovery(host);
  EXPECT_THAT(Spoken(), IsEmpty());
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_THAT(test.messages.boxes[0],
              ::testing::StartsWith("The crash-protection file was not saved: "));
}

}  // namespace
