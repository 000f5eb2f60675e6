#include "store/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>

#include "core/text.h"
#include "store/ini_file.h"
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
  std::vector<std::string> Spoken() const {
    return testing_support::SentLines(test.link.calls, testing_support::SentTo::Room);
  }
  TestHost test;
  core::HostConsole& host = *test.host;
};

// This has no Round section and no draw or winner list, so a recovery from it finds no round
// number and leaves those lists empty.
constexpr const char* kThreePlayers =
    "[plyr]\r\n2=Cy\r\n1=Bob\r\n0=Ann\r\nTotal=3\r\n\r\n[avy]\r\n2=Cy\r\n1=Bob\r\n0=Ann\r\n"
    "Total=3\r\n\r\n[score]\r\n2=6000\r\n1=4000\r\n0=5000\r\nTotal=3\r\n";
// A snapshot also names the round whose results it holds, in a section of its own at the end.
constexpr const char* kRoundOne = "\r\n[Round]\r\nNumber=1\r\n";

TEST_F(Recovery, AFirstSnapshotSkipsEmptyListsAndTellsTheRoom) {
  test.Roster({{"Ann", "5000"}, {"Bob", "4000"}, {"Cy", "6000"}});
  for (const char* name : {"Cy", "Ann", "Bob"}) host.avylist.Append(name);
  store::SaveRecovery(host);
  EXPECT_EQ(ReadBytes(File()), std::string(kThreePlayers) + kRoundOne);
  EXPECT_THAT(Spoken(), ElementsAre("(Crash Protection) File Saved."));
  EXPECT_EQ(host.snapshotRound, "1");
}

TEST_F(Recovery, ASnapshotOfNothingWritesNoFile) {
  store::SaveRecovery(host);
  // With all lists empty not even the Round entry is written, although the room still gets the
  // usual line.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_THAT(Spoken(), ElementsAre("(Crash Protection) File Saved."));
}

TEST_F(Recovery, RestoresTheThreePlayerSnapshotInOrder) {
  WriteFile(kThreePlayers);
  test.Roster({{"Old", "1"}});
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
  test.Roster({{"Ann", "1"}, {"Bob", "2"}, {"Cy", "3"}});
  store::SaveRecovery(host);
  test.Roster({{"Ann", "1"}, {"Cy", "3"}});
  store::SaveRecovery(host);
  EXPECT_THAT(ReadBytes(File()), ::testing::HasSubstr("2=Cy\r\n1=Cy\r\n0=Ann\r\nTotal=2\r\n"));
  test.Roster({});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Cy"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("1", "3"));
}

TEST_F(Recovery, AnEmptyListKeepsTheSectionOfAnEarlierSnapshot) {
  test.Roster({{"Ann", "1"}});
  host.winnerlist.Append("Ann");
  store::SaveRecovery(host);
  host.winnerlist.Clear();
  store::SaveRecovery(host);
  store::AttemptRecovery(host);
  EXPECT_THAT(host.winnerlist.Items(), ElementsAre("Ann"));
}

TEST_F(Recovery, NamesWithBracketsOrAccentsSurviveASnapshotAndARecovery) {
  test.Roster({{"[Ann]", "1"}, {"B[o]b", "2"}, {"x=y", "3"}, {"Ren\u00e9e", "4"}});
  store::SaveRecovery(host);
  EXPECT_THAT(ReadBytes(File()), ::testing::HasSubstr("3=Ren\xe9"
                                                      "e\r\n"));
  test.Roster({});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("[Ann]", "B[o]b", "x=y", "Ren\u00e9e"));
}

TEST_F(Recovery, DamagedTotalsRestoreEmptyListsWithoutHanging) {
  struct Case {
    const char* total;
    std::size_t restored;
  };
  // Total is cut to a whole number, so 2.7 gives 2, and spaces around it are ignored. A Total of 4
  // equals the number of lines in the file and is accepted, giving Ann, Bob and two empty names; 5
  // exceeds it and restores nothing. This bound keeps a huge Total from filling memory.
  for (const Case& c :
       {Case{"0", 0}, Case{"", 0}, Case{"-3", 0}, Case{"two", 0}, Case{"99999999999999999999", 0},
        Case{"1e18", 0}, Case{"2", 2}, Case{"2.7", 2}, Case{" 1 ", 1},
        // The file has four lines: a Total beyond them promises more items than it can hold.
        Case{"4", 4}, Case{"5", 0}}) {
    WriteFile(std::string("[plyr]\r\n1=Bob\r\n0=Ann\r\nTotal=") + c.total + "\r\n");
    store::AttemptRecovery(host);
    EXPECT_EQ(static_cast<std::size_t>(host.plyrlist.Count()), c.restored) << c.total;
    // The file has no scores at all, yet there must be one for each restored player.
    EXPECT_EQ(host.scorelist.Count(), host.plyrlist.Count());
  }
}

// A Total may promise at most twice the numbered entries that its section holds, so that a few
// lines cannot make the host hold millions of items: beyond that the list is damaged and comes
// back empty, however many lines the rest of the file has.
TEST_F(Recovery, ATotalBeyondTwiceTheItemsOfItsSectionRestoresAnEmptyList) {
  std::string padding = "[pad]\r\n";
  for (int i = 20; i-- > 0;) padding += std::to_string(i) + "=x\r\n";
  padding += "Total=20\r\n";
  struct Case {
    const char* total;
    std::size_t restored;
  };
  for (const Case& c : {Case{"4", 4}, Case{"5", 0}, Case{"22", 0}}) {
    for (const bool lf : {false, true}) {
      SCOPED_TRACE(std::string(c.total) + (lf ? " in LF lines" : ""));
      std::string bytes = padding + "\r\n[plyr]\r\n1=Bob\r\n0=Ann\r\nTotal=" + c.total + "\r\n";
      if (lf) std::erase(bytes, '\r');
      WriteFile(bytes);
      store::AttemptRecovery(host);
      EXPECT_EQ(static_cast<std::size_t>(host.plyrlist.Count()), c.restored);
      EXPECT_EQ(host.scorelist.Count(), host.plyrlist.Count());
    }
  }
}

TEST_F(Recovery, AMissingItemRestoresEmptyAndMissingScoresKeepTheRosterAligned) {
  WriteFile("[plyr]\r\n0=Ann\r\nTotal=2\r\n\r\n[score]\r\n0=10\r\nTotal=1\r\n");
  store::AttemptRecovery(host);
  // Total promises two players and key 1 is missing, so the second name is empty instead of the
  // list being shortened. The one stored score goes to Ann and the other place is filled with "0".
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", ""));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("10", "0"));
}

// A file that is missing, holds nothing or cannot be read restores nothing: the operator is told,
// the room hears nothing, the lists stay as they are and no file is made.
TEST_F(Recovery, AFileThatIsNotThereOrCannotBeReadChangesNothing) {
  const auto fifo = test.data.Path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"missing", [] {}, "there is no recovery file"},
      {"empty", [&] { WriteFile(""); }, "there is no recovery file"},
      {"headers only", [&] { WriteFile("[plyr]\r\n[score]\r\n"); }, "there is no recovery file"},
      {"a folder", [&] { std::filesystem::create_directory(File()); },
       "it is a folder, not a regular file"},
      {"a named pipe", [&] { std::filesystem::create_symlink(fifo, File()); },
       "it is a named pipe, not a regular file"},
      {"a device", [&] { std::filesystem::create_symlink("/dev/zero", File()); },
       "it is a device, not a regular file"},
      {"too large",
       [&] { std::filesystem::resize_file((WriteFile("[plyr]\r\n"), File()), 65 << 20); },
       "larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(File());
    c.place();
    test.Roster({{"Ann", "1"}});
    test.link.calls.clear();
    test.messages.boxes.clear();
    store::AttemptRecovery(host);
    EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann"));
    EXPECT_THAT(Spoken(), IsEmpty());
    ASSERT_EQ(test.messages.boxes.size(), 1u);
    EXPECT_THAT(test.messages.boxes[0], ::testing::StartsWith("Nothing was restored: "));
    EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr(c.told));
    EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr(File().string()));
  }
  std::filesystem::remove_all(File());
  store::AttemptRecovery(host);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// A recovery over a live roster keeps that roster in a backup first, and says what it restored;
// the backup brings the replaced tournament back.
TEST_F(Recovery, ReplacingALiveRosterKeepsItInABackupThatUndoesTheRecovery) {
  WriteFile(kThreePlayers);
  test.Roster({{"Zed", "9"}, {"Yul", "8"}});
  host.winnerlist.Append("Zed");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  EXPECT_THAT(Spoken(), ElementsAre("Attempting to restore from file...",
                                    "(Crash Protection) Restored players, scores, and dp data."));
  const auto backup = test.data.Path() / "vantorhoster-backup.ini";
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_THAT(test.messages.boxes[0],
              ::testing::StartsWith("Restored 3 players, from the recovery file of "));
  EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr("are kept in " + backup.string()));

  std::filesystem::rename(backup, File());
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Zed", "Yul"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("9", "8"));
  EXPECT_THAT(host.winnerlist.Items(), ElementsAre("Zed"));
  EXPECT_THAT(host.drawlist.Items(), IsEmpty());
  EXPECT_THAT(test.messages.boxes.back(), ::testing::StartsWith("Restored round 1, 2 players, "));
}

// A second press finds the live lists to be the file's own: the backup keeps the roster that was
// live before the first, and the box says so. Once the file holds something else (the backup put
// back to undo the recovery), the restored lists are kept in their turn.
TEST_F(Recovery, ASecondPressKeepsTheBackupOfTheLastLiveRoster) {
  WriteFile(kThreePlayers);
  test.Roster({{"Live", "5000"}});
  store::AttemptRecovery(host);
  const auto backup = test.data.Path() / "vantorhoster-backup.ini";
  const std::string liveBackup = ReadBytes(backup);
  store::AttemptRecovery(host);
  EXPECT_EQ(ReadBytes(backup), liveBackup);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  ASSERT_EQ(test.messages.boxes.size(), 2u);
  EXPECT_THAT(test.messages.boxes[1],
              ::testing::HasSubstr("were already the file's, so no backup was needed; " +
                                   backup.string() + " still holds the lists it kept at "));

  std::filesystem::rename(backup, File());
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Live"));
  EXPECT_THAT(test.messages.boxes.back(), ::testing::HasSubstr("are kept in " + backup.string()));
  std::filesystem::rename(backup, File());
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("5000", "4000", "6000"));
}

TEST_F(Recovery, OverAnEmptyRosterNoBackupIsWrittenAndNoBoxShown) {
  WriteFile(kThreePlayers);
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob", "Cy"));
  // With an empty roster nothing is lost, so there is neither a backup nor a box to tell of it.
  EXPECT_THAT(test.messages.boxes, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(test.data.Path() / "vantorhoster-backup.ini"));
}

// A file saved by an editor with LF line ends, or with a UTF-8 byte order mark in front, reads as
// the host wrote it; the next snapshot rewrites it in CR LF throughout, without the mark, instead
// of appending new sections.
TEST_F(Recovery, AFileFromAnEditorIsReadAndRewrittenAsTheHostWritesIt) {
  const std::string crLf =
      "[plyr]\r\n1=Bob\r\n0=Ann\r\nTotal=2\r\n\r\n[score]\r\n1=7\r\n0=5\r\nTotal=2\r\n";
  const std::string lf = "[plyr]\n1=Bob\n0=Ann\nTotal=2\n\n[score]\n1=7\n0=5\nTotal=2\n";
  const std::string mark = "\xEF\xBB\xBF";
  for (const std::string& bytes : {lf, mark + crLf, mark + lf}) {
    SCOPED_TRACE(testing_support::Shown(bytes));
    WriteFile(bytes);
    test.Roster({});
    store::AttemptRecovery(host);
    EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob"));
    EXPECT_THAT(host.scorelist.Items(), ElementsAre("5", "7"));
    store::SaveRecovery(host);
    EXPECT_EQ(ReadBytes(File()), crLf + kRoundOne);
  }
}

// A name with a line break (a lone LF can stand inside a transcript line) cannot break the
// entries that follow it.
TEST_F(Recovery, ALineBreakInsideANameIsWrittenAsASpace) {
  test.Roster({{"Ann\n1=Mallory", "1"}, {"Bob", "2"}});
  store::SaveRecovery(host);
  test.Roster({});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann 1=Mallory", "Bob"));
}

TEST_F(Recovery, InTheMiddleOfARoundReelAndHoldEntriesFollowTheirPlayerByName) {
  test.Roster({{"Ann", "1"}, {"Bob", "2"}});
  host.Reel1L.AppendAll({"01", "02"});
  host.Hold1List.AppendAll({"1", "0"});
  WriteFile("[plyr]\r\n2=Ann\r\n1=Cy\r\n0=Bob\r\nTotal=3\r\n");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Bob", "Cy", "Ann"));
  EXPECT_THAT(host.Reel1L.Items(), ElementsAre("02", "", "01"));
  EXPECT_THAT(host.Hold1List.Items(), ElementsAre("0", "", "1"));
  EXPECT_THAT(host.Reel3L.Items(), ElementsAre("", "", ""));
}

// The rule that a recovery in the middle of a round follows, said plainly: the k-th copy of a
// name in the restored roster takes the round entries of the k-th copy of that name in the roster
// before, a player without one takes empty entries, and every round list is as long as the roster.
std::vector<std::vector<std::string>> EntriesByName(
    const std::vector<std::string>& before, const std::vector<std::string>& restored,
    const std::vector<std::vector<std::string>>& lists) {
  std::vector<std::vector<std::string>> followed(lists.size());
  std::vector<bool> taken(before.size(), false);
  for (const std::string& name : restored) {
    std::size_t at = 0;
    while (at < before.size() && (taken[at] || before[at] != name)) ++at;
    if (at < before.size()) taken[at] = true;
    for (std::size_t l = 0; l < lists.size(); ++l) {
      followed[l].push_back(at < before.size() && at < lists[l].size() ? lists[l][at] : "");
    }
  }
  return followed;
}

// Names of one letter out of six, so that copies of a name are common.
std::vector<std::string> FewNames(std::mt19937& random, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    names.emplace_back(1, static_cast<char>('A' + random() % 6));
  }
  return names;
}

// Fills every round list with random entries, each list one shorter than the roster, as long or
// one longer (empty now and then), and returns them.
std::vector<std::vector<std::string>> FillRoundLists(core::HostConsole& host, std::mt19937& random,
                                                     std::size_t roster, bool empty) {
  std::vector<std::vector<std::string>> lists;
  for (core::StateList* list : host.RoundLists()) {
    std::vector<std::string> entries;
    const std::size_t length = empty ? 0 : roster + random() % 3 - (roster == 0 ? 0 : 1);
    for (std::size_t i = 0; i < length; ++i) entries.push_back(std::to_string(random() % 100));
    list->Clear();
    list->AppendAll(entries);
    lists.push_back(std::move(entries));
  }
  return lists;
}

// Random rosters with copies of names, and round lists shorter and longer than the roster; the
// file's roster is the live one now and then (with the live lists the file's or not), else
// another of the same few names.
TEST_F(Recovery, InTheMiddleOfARoundEntriesFollowTheSameCopyOfTheirNameInRandomRosters) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const std::vector<std::string> live = FewNames(random, random() % 12);
    std::vector<std::string> restored = trial % 4 == 0 ? live : FewNames(random, random() % 12);
    if (restored.empty()) restored.emplace_back("A");  // a snapshot of no players writes none
    host.plyrlist.Clear();
    host.plyrlist.AppendAll(restored);
    host.scorelist.Clear();
    host.scorelist.AppendAll(std::vector<std::string>(restored.size(), "7"));
    store::SaveRecovery(host);
    host.plyrlist.Clear();
    host.plyrlist.AppendAll(live);
    if (trial % 8 == 4) host.scorelist.Set(0, "8");
    const auto lists = FillRoundLists(host, random, live.size(), trial % 16 == 2);
    const bool inRound = std::any_of(lists.begin(), lists.end(),
                                     [](const auto& entries) { return !entries.empty(); });
    store::AttemptRecovery(host);
    ASSERT_EQ(host.plyrlist.Items(), restored);
    const auto followed = inRound ? EntriesByName(live, restored, lists) : lists;
    for (std::size_t l = 0; l < lists.size(); ++l) {
      EXPECT_EQ(host.RoundLists()[l]->Items(), followed[l]) << "round list " << l;
    }
  }
}

// A live list that already holds the file's items is kept, as a refill would leave it: the
// operator's selection goes, and the candidates stay in their order.
TEST_F(Recovery, ALiveListThatIsTheFilesOwnIsKeptWithItsSelectionCleared) {
  test.Roster({{"Ann", "1"}, {"Bob", "2"}});
  host.avylist.AppendAll({"cy", "Bob", "ann"});
  store::SaveRecovery(host);
  host.scorelist.Set(1, "3");
  ASSERT_TRUE(host.plyrlist.Select(1));
  store::AttemptRecovery(host);
  EXPECT_EQ(host.plyrlist.Selected(), -1);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("1", "2"));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("ann", "Bob", "cy"));
  EXPECT_TRUE(std::filesystem::exists(test.data.Path() / "vantorhoster-backup.ini"));
}

TEST_F(Recovery, AFailedSnapshotIsToldToTheOperatorNotReportedToTheRoom) {
  host.ports.folders.data = testing_support::RemovedFolder(test.data);
  test.Roster({{"Ann", "1"}});
  store::SaveRecovery(host);
  EXPECT_THAT(Spoken(), IsEmpty());
  ASSERT_EQ(test.messages.boxes.size(), 2u);  // the folder's removal is told first
  EXPECT_THAT(test.messages.boxes[1],
              ::testing::StartsWith("The crash-protection file was not saved: "));
}

// A truncated snapshot restores what it still holds; random bytes restore nothing of use, and a
// live roster is kept in the backup before either replaces it.
TEST_F(Recovery, TruncatedOrRandomFilesRestoreWhatTheyHoldAndKeepTheLiveRoster) {
  test.Roster({{"Ann", "5"}, {"Bob", "6"}});
  store::SaveRecovery(host);
  const std::string whole = ReadBytes(File());
  WriteFile(whole.substr(0, whole.find("[score]")));
  test.Roster({{"Live", "1"}});
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("0", "0"));

  std::mt19937 random(5);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteFile("[plyr]\r\nTotal=1\r\n" + noise);
  store::AttemptRecovery(host);
  EXPECT_EQ(host.scorelist.Count(), host.plyrlist.Count());
  std::filesystem::rename(test.data.Path() / "vantorhoster-backup.ini", File());
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "Bob"));
}

// No list takes an item longer than a name may be, as registration takes none: a player goes with
// their score, and the operator hears how many were left out.
TEST_F(Recovery, ItemsLongerThanANameMayBeAreLeftOutAndTold) {
  const std::string longest(core::kLongestName, 'a');
  // Two bytes each in UTF-8, one in the file: as long as a name may be.
  std::string accented;
  for (std::size_t i = 0; i < core::kLongestName; ++i) accented += "\u00e9";
  const std::string overlong = longest + "b";
  WriteFile("[plyr]\r\n3=Dee\r\n2=" + overlong + "\r\n1=\xe9" + longest.substr(1) +
            "\r\n0=Ann\r\nTotal=4\r\n\r\n[avy]\r\n1=" + overlong +
            "\r\n0=Ann\r\nTotal=2\r\n\r\n[score]\r\n3=" + overlong +
            "\r\n2=20\r\n1=10\r\n0=0\r\nTotal=4\r\n");
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann", "\u00e9" + longest.substr(1)));
  EXPECT_THAT(host.scorelist.Items(), ElementsAre("0", "10"));
  EXPECT_THAT(host.avylist.Items(), ElementsAre("Ann"));
  EXPECT_THAT(Spoken(), ElementsAre("Attempting to restore from file...",
                                    "(Crash Protection) Restored players, scores, and dp data."));
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("Not restored, since they are longer than 4096 characters: 2 players and "
                          "their scores and 1 other item."));

  test.Roster({{accented.c_str(), "1"}});
  store::SaveRecovery(host);
  test.Roster({});
  test.messages.boxes.clear();
  store::AttemptRecovery(host);
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre(accented));
  EXPECT_THAT(test.messages.boxes, IsEmpty());
}

// A snapshot whose text would be larger than any read takes is refused before anything is
// replaced, whether the old file is in the layout of lists or not, and so is the backup that a
// recovery over such a roster needs first: the last readable snapshot stays.
TEST_F(Recovery, ASnapshotTooLargeToReadBackIsRefusedAndTheLastOneKept) {
  const std::string longest(core::kLongestName, 'n');
  std::vector<std::string> names;
  for (std::uintmax_t size = 0; size <= store::kLargestIniFile; size += longest.size() + 8) {
    names.push_back(std::to_string(names.size()) + longest);
  }
  for (const char* stored : {kThreePlayers, "[plyr]\n0=Ann\nTotal=1\n"}) {
    SCOPED_TRACE(testing_support::Shown(stored));
    WriteFile(stored);
    host.plyrlist.Clear();
    host.plyrlist.AppendAll(names);
    host.scorelist.Clear();
    host.scorelist.AppendAll(std::vector<std::string>(names.size(), "1"));
    test.link.calls.clear();
    test.messages.boxes.clear();
    store::SaveRecovery(host);
    EXPECT_EQ(ReadBytes(File()), stored);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test.data.Path()), {}), 1)
        << "nothing is left beside the file";
    EXPECT_THAT(Spoken(), IsEmpty());
    ASSERT_EQ(test.messages.boxes.size(), 1u);
    EXPECT_EQ(test.messages.boxes[0], "The crash-protection file was not saved: cannot write " +
                                          File().string() +
                                          ": it would be larger than 64 MiB, which the host could "
                                          "not read back; the file stays as it was");
  }
  WriteFile(kThreePlayers);
  test.messages.boxes.clear();
  store::AttemptRecovery(host);
  EXPECT_EQ(static_cast<std::size_t>(host.plyrlist.Count()), names.size());
  EXPECT_FALSE(std::filesystem::exists(test.data.Path() / "vantorhoster-backup.ini"));
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_THAT(test.messages.boxes[0],
              ::testing::StartsWith(
                  "Nothing was restored, since the live players could not be kept first: "));
  EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr("larger than 64 MiB"));
}

}  // namespace
