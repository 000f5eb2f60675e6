#include "history/round_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "history/history_database.h"
#include "history/history_fixture.h"
#include "store/recovery.h"

namespace {

using history_testing::HistoryHost;
using history_testing::Player;
using history_testing::RoundNumbers;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::vector<Player> kAnnAndBob = {{"Ann", "5000", {"05", "05", "05"}},
                                        {"Bob", "5000", {"15", "01", "02"}}};

TEST(RoundHistory, ARoundIsRecordedAtNextRoundAndSurvivesARestart) {
  HistoryHost run;
  run.PlayRound(kAnnAndBob);
  run.host.RoundBox[0] = "2";
  run.PlayRound(
      {{"Ann", "12000", {"01", "02", "03"}}, {"Bob, \"Jr\"", "2500", {"14", "03", "04"}}});
  for (int restart = 0; restart < 2; ++restart) {
    const auto& rounds = run.history->Rounds();
    ASSERT_THAT(RoundNumbers(rounds), ElementsAre("1", "2")) << restart;
    const history::PlayerRound& ann = rounds[0].players[0];
    EXPECT_EQ(ann.player, "Ann");
    EXPECT_EQ(ann.score, "12000");
    ASSERT_TRUE(ann.result);
    EXPECT_EQ(ann.result->outcome.win, core::Win::Triple);
    EXPECT_EQ(ann.result->change, 7000);
    EXPECT_EQ(ann.payout, "Gold Bar");
    EXPECT_EQ(ann.reels, "05 05 05");
    EXPECT_EQ(ann.holds, "1 1 1");
    const history::PlayerRound& bob = rounds[0].players[1];
    EXPECT_EQ(bob.result->outcome.win, core::Win::Devil);
    EXPECT_EQ(bob.result->change, -2500);
    EXPECT_EQ(rounds[1].players[1].player, "Bob, \"Jr\"");
    EXPECT_EQ(rounds[1].players[1].result->outcome.win, core::Win::Singles);
    EXPECT_FALSE(run.history->Incomplete());
    run.Reopen();
  }
  EXPECT_THAT(run.test.messages.boxes, IsEmpty());
  // The round is in the snapshot as well, which the history leaves as it would be without it.
  EXPECT_THAT(ReadBytes(run.File("vantorhoster.ini")), HasSubstr("Bob, \"Jr\""));
}

TEST(RoundHistory, ACountFromTheStartBeginsANewTournament) {
  HistoryHost run;
  run.PlayRound(kAnnAndBob);
  run.host.RoundBox[0] = "1";
  run.PlayRound(kAnnAndBob);
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1"));
  run.Reopen();
  ASSERT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1"));
  EXPECT_EQ(run.history->Rounds()[0].tournament, 2);
}

TEST(RoundHistory, ARecoveryFromAnOlderSnapshotKeepsAndMarksTheRoundsItDoesNotKnow) {
  HistoryHost run;
  run.PlayRound(kAnnAndBob);
  const std::string afterRoundOne = ReadBytes(run.File("vantorhoster.ini"));
  run.PlayRound(kAnnAndBob);
  run.PlayRound(kAnnAndBob);
  WriteBytes(run.File("vantorhoster.ini"), afterRoundOne);
  const auto changes = run.history->Changes();
  store::AttemptRecovery(run.host);
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1", "2?", "3?"));
  EXPECT_EQ(run.history->Changes(), changes + 1);  // the board sees the marks
  // The tournament goes on from the restored round, beside the rounds it replaces.
  run.host.RoundBox[0] = "2";
  run.PlayRound(kAnnAndBob);
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1", "2?", "3?", "2"));
  run.Reopen();
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1", "2?", "3?", "2"));
}

TEST(RoundHistory, AFullDiskLeavesTheRoundAndTheSnapshotWholeAndIsToldOnce) {
  HistoryHost run;
  run.PlayRound(kAnnAndBob);
  run.Reopen({.readOnly = false, .busyMs = 0, .maxPages = 1});  // no room for a page more
  std::vector<Player> many;
  for (int i = 0; i < 50; ++i) {
    many.push_back(
        {"Player " + std::to_string(i) + std::string(400, 'x'), "5000", {"05", "05", "05"}});
  }
  run.PlayRound(many);
  run.PlayRound(many);
  ASSERT_THAT(run.test.messages.boxes, ElementsAre(HasSubstr("disk is full")));
  EXPECT_THAT(testing_support::SentLines(run.test.link.calls, testing_support::SentTo::Room),
              Contains("(Crash Protection) File Saved.").Times(3));
  EXPECT_TRUE(run.history->Incomplete());
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1", "2", "3"));
  EXPECT_EQ(run.host.RoundBox[0], "4");
  EXPECT_THAT(ReadBytes(run.File("vantorhoster.ini")), HasSubstr("Player 49"));
  run.Reopen();
  EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1"));
}

// The history opened again to give up at once on a lock, and another connection to its file
// holding the write lock until it is closed; null when the lock could not be taken.
sqlite3* LockedElsewhere(HistoryHost& run) {
  run.Reopen({.busyMs = 0, .maxPages = std::nullopt});
  sqlite3* other = nullptr;
  if (sqlite3_open(run.File("spinvane-history.sqlite").c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return nullptr;
  }
  return other;
}

// The write runs beside the host: its failure is told when the host next looks after it ended.
TEST(RoundHistory, AFailedWriteIsToldOnceTheHostLooksAfterItEnded) {
  HistoryHost run;
  sqlite3* other = LockedElsewhere(run);
  ASSERT_NE(other, nullptr);
  run.PlayRoundLeavingTheWrite(kAnnAndBob);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (run.test.messages.boxes.empty() && std::chrono::steady_clock::now() < end) {
    run.history->TellFinishedWrites(run.host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_THAT(run.test.messages.boxes, ElementsAre(HasSubstr("locked")));
  EXPECT_TRUE(run.history->Incomplete());
  run.history->TellFinishedWrites(run.host);
  EXPECT_EQ(run.test.messages.boxes.size(), 1U);
  sqlite3_close(other);
}

// Another process holding the file's write lock, and bytes that are no database.
TEST(RoundHistory, ALockedOrDamagedFileLeavesTheRoundsAndIsToldOnce) {
  {
    HistoryHost run;
    sqlite3* other = LockedElsewhere(run);
    ASSERT_NE(other, nullptr);
    run.PlayRound(kAnnAndBob);
    run.PlayRound(kAnnAndBob);
    sqlite3_close(other);  // gives the lock up: the rounds after are kept again
    run.PlayRound(kAnnAndBob);
    EXPECT_THAT(run.test.messages.boxes, ElementsAre(HasSubstr("locked")));
    EXPECT_TRUE(run.history->Incomplete());
    EXPECT_EQ(run.host.RoundBox[0], "4");
    run.Reopen();
    EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("3"));
  }
  {
    HistoryHost run;
    const std::string damaged(8192, '\x5a');
    run.Close();
    WriteBytes(run.File("spinvane-history.sqlite"), damaged);
    run.Reopen();
    EXPECT_TRUE(run.history->Incomplete());
    EXPECT_THAT(run.history->Rounds(), IsEmpty());
    run.PlayRound(kAnnAndBob);
    run.PlayRound(kAnnAndBob);
    EXPECT_THAT(run.test.messages.boxes, ElementsAre(HasSubstr("not a database")));
    EXPECT_THAT(RoundNumbers(run.history->Rounds()), ElementsAre("1", "2"));
    EXPECT_TRUE(ReadBytes(run.File("spinvane-history.sqlite")) == damaged);  // left as it was
    EXPECT_THAT(ReadBytes(run.File("vantorhoster.ini")), HasSubstr("Ann"));
  }
}

}  // namespace

namespace {

TEST(RoundHistory, AMovedDataFolderTakesTheHistoryWithIt) {
  HistoryHost run;
  run.PlayRound(kAnnAndBob);
  const std::filesystem::path folder = run.test.data.Path();
  const std::filesystem::path moved = folder.string() + ".moved";
  std::filesystem::rename(folder, moved);
  // A new folder at the old path, where another host keeps its history.
  std::filesystem::create_directory(folder);
  WriteBytes(folder / "spinvane-history.sqlite-wal", "another host's");
  run.PlayRound(kAnnAndBob);
  run.Close();  // SQLite removes its WAL file as the history closes
  EXPECT_EQ(ReadBytes(folder / "spinvane-history.sqlite-wal"), "another host's");
  EXPECT_FALSE(std::filesystem::exists(moved / "spinvane-history.sqlite-wal"));
  {
    history::HistoryDatabase database =
        history::HistoryDatabase::Open(testing_support::Held(moved), {});
    EXPECT_THAT(RoundNumbers(database.Rounds(true)), ElementsAre("1", "2"));
  }
  std::filesystem::remove_all(moved);
}

}  // namespace
