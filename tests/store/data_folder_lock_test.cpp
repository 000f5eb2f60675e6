#include "store/data_folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/payout_settings.h"
#include "store/recovery.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Held;

bool Locked(const fs::path& folder) {
  return std::holds_alternative<std::string>(store::DataFolderLock::Take(Held(folder)));
}

TEST(DataFolderLock, OneHostAtATimeHoldsAFolder) {
  const testing_support::TempFolder folder;
  auto first = store::DataFolderLock::Take(Held(folder.Path()));
  ASSERT_TRUE(std::holds_alternative<store::DataFolderLock>(first));
  const auto second = store::DataFolderLock::Take(Held(folder.Path()));
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  EXPECT_THAT(std::get<std::string>(second), HasSubstr(folder.Path().string()));
  EXPECT_THAT(std::get<std::string>(second), HasSubstr("--data-dir"));
  first = std::string();  // the first host ends
  EXPECT_FALSE(Locked(folder.Path()));
}

TEST(DataFolderLock, AFolderWhereTheLockCannotBeMadeSaysWhy) {
  const testing_support::TempFolder folder;
  fs::create_directory(folder.Path() / "spinvane.lock");
  const auto lock = store::DataFolderLock::Take(Held(folder.Path()));
  ASSERT_TRUE(std::holds_alternative<std::string>(lock));
  EXPECT_EQ(std::get<std::string>(lock),
            "cannot lock the data folder " + folder.Path().string() + ": Is a directory");
}

// The lock goes with the folder: a folder moved away stays locked, and a new folder made at its
// old path is free for another host.
TEST(DataFolderLock, TheLockStaysInTheHeldFolderWhenItIsMoved) {
  const testing_support::TempFolder folder;
  const fs::path named = folder.Path() / "data";
  fs::create_directory(named);
  const auto lock = store::DataFolderLock::Take(Held(named));
  ASSERT_TRUE(std::holds_alternative<store::DataFolderLock>(lock));
  fs::rename(named, folder.Path() / "moved");
  fs::create_directory(named);
  EXPECT_TRUE(Locked(folder.Path() / "moved"));
  EXPECT_FALSE(Locked(named));
}

// A host whose data folder is moved, with a new folder made at its path, goes on reading and
// writing its own files where the folder is now, and never in the new folder; the operator is
// told once each time the folder's place changes.
TEST(DataFolderLock, AMovedDataFolderKeepsTheHostsFilesAndIsToldOncePerMove) {
  testing_support::TestHost test;
  core::HostConsole& host = *test.host;
  const fs::path named = test.data.Path() / "data";
  const fs::path moved = test.data.Path() / "moved";
  fs::create_directory(named);
  host.ports.folders.data = Held(named);
  test.Start();
  host.plyrlist.Append("Ann");
  host.scorelist.Append("5000");
  std::vector<std::string>& boxes = test.messages.boxes;

  store::SaveRecovery(host);
  EXPECT_TRUE(boxes.empty());
  fs::rename(named, moved);
  fs::create_directory(named);
  store::SaveRecovery(host);
  store::SavePayouts(host);
  host.plyrlist.Clear();
  host.scorelist.Clear();
  store::AttemptRecovery(host);  // from the snapshot in the moved folder
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "The data folder " + named.string() + " was moved to " + moved.string() +
                          ": this host's settings, crash-protection file and lock stay with it "
                          "there, and " +
                          named.string() + " is not this host's folder.");
  EXPECT_THAT(boxes[1], HasSubstr(" saved to vantorSettings.ini"));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(fs::is_empty(named));
  EXPECT_TRUE(fs::exists(moved / "vantorhoster.ini"));
  EXPECT_TRUE(fs::exists(moved / "vantorSettings.ini"));
  EXPECT_THAT(host.plyrlist.Items(), ElementsAre("Ann"));

  boxes.clear();
  fs::remove(named);
  fs::rename(moved, named);
  store::SaveRecovery(host);
  EXPECT_THAT(boxes, ElementsAre("The data folder is at " + named.string() +
                                 " again: this host's files are saved there."));

  boxes.clear();
  fs::remove_all(named);
  store::SaveRecovery(host);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "The data folder " + named.string() +
                          " was removed: this host cannot save its settings or crash-protection "
                          "file any more.");
  EXPECT_THAT(boxes[1], ::testing::StartsWith("The crash-protection file was not saved: "));
}

}  // namespace
