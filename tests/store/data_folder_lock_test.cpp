/*
 * Checks that a data folder serves one host at a time and that temporaries left by a killed host
 * are cleared away. Take gives back either a lock object, whose lifetime is the hold on the
 * folder, or a text that says why there is none. The clean-up is a separate call on the folder's
 * path, and its test compares the whole listing that remains.
 */
#include "store/data_folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(DataFolderLock, OneHostAtATimeHoldsAFolder) {
  const testing_support::TempFolder folder;
  auto first = store::DataFolderLock::Take(folder.Path());
  ASSERT_TRUE(std::holds_alternative<store::DataFolderLock>(first));
  // The first lock is still alive here, so even a second Take within the same process must be
  // refused.
  const auto second = store::DataFolderLock::Take(folder.Path());
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  EXPECT_THAT(std::get<std::string>(second), HasSubstr(folder.Path().string()));
  EXPECT_THAT(std::get<std::string>(second), HasSubstr("--data-dir"));
  // Putting a string into the variant destroys the lock it held, which has to free the folder for
  // the next Take.
  first = std::string();  // the first host ends
  EXPECT_TRUE(
      std::holds_alternative<store::DataFolderLock>(store::DataFolderLock::Take(folder.Path())));
}

TEST(DataFolderLock, AFolderWhereTheLockCannotBeMadeSaysWhy) {
  const testing_support::TempFolder folder;
  testing_support::WriteBytes(folder.Path() / "file", "x");
  const auto lock = store::DataFolderLock::Take(folder.Path() / "file");
  ASSERT_TRUE(std::holds_alternative<std::string>(lock));
  EXPECT_THAT(std::get<std::string>(lock), HasSubstr("cannot lock the data folder"));
  EXPECT_THAT(std::get<std::string>(lock), HasSubstr("Not a directory"));
}

// Only the temporary files of the two INI files go; anything else of the folder stays.
TEST(DataFolderLock, TheTemporariesOfAKilledHostAreRemoved) {
  const testing_support::TempFolder folder;
  const std::set<std::string> leftovers = {"vantorhoster.ini.a1B2c3", "vantorSettings.ini.Zz9yY8"};
  // A temporary is one of the two INI names, a dot and six letters or digits: a1B2c has only five,
  // and a1-2c3 contains a dash.
  const std::set<std::string> kept = {"vantorhoster.ini",       "vantorhoster.ini.bak",
                                      "vantorhoster.ini.a1B2c", "vantorSettings.ini.a1-2c3",
                                      "other.ini.a1B2c3",       "vantorhoster-backup.ini"};
  for (const auto& names : {leftovers, kept}) {
    for (const std::string& name : names) testing_support::WriteBytes(folder.Path() / name, "x");
  }
  // The name fits the pattern, as dir123 has six letters and digits, but a directory must stay.
  fs::create_directory(folder.Path() / "vantorhoster.ini.dir123");
  store::RemoveLeftoverTemporaries(folder.Path());
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    left.insert(entry.path().filename().string());
  }
  std::set<std::string> expected = kept;
  expected.insert("vantorhoster.ini.dir123");
  EXPECT_EQ(left, expected);
}

}  // namespace
