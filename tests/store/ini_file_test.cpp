#include "store/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_host.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

class IniFileTest : public testing::Test {
 protected:
  void Store(const std::string& bytes) const { testing_support::WriteBytes(file_, bytes); }

  testing_support::TempFolder folder_;
  fs::path file_ = folder_.Path() / "settings.ini";
};

TEST_F(IniFileTest, BuildsTheSettingsFileKeyByKey) {
  ASSERT_EQ(INIwrite(file_, "Payout", "0", "50000"), "");
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n0=50000\r\n");
  ASSERT_EQ(INIwrite(file_, "Payout", "1", "20000"), "");
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n1=20000\r\n0=50000\r\n");
  ASSERT_EQ(INIwrite(file_, "Rounds", "Total", "25"), "");
  const std::string example3 = "[Payout]\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n";
  EXPECT_EQ(ReadBytes(file_), example3);

  EXPECT_EQ(INIread(file_, "payout", "1"), "20000");
  EXPECT_EQ(INIread(file_, "Rounds", "TOTAL"), "25");
  EXPECT_EQ(INIread(file_, "Rounds", "Tot"), "");

  ASSERT_EQ(INIwrite(file_, "PAYOUT", "1", "999"), "");
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n1=999\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n");
  Store(example3);
  ASSERT_EQ(INIwrite(file_, "Payout", "Total", "7"), "");
  EXPECT_EQ(ReadBytes(file_),
            "[Payout]\r\nTotal=7\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n");
}

TEST_F(IniFileTest, TidiesBlankLinesAroundAnyWrite) {
  Store("\r\n\r\n[a]\r\nx=1\r\n\r\n\r\n\r\n[b]\r\ny=2\r\n\r\n");
  ASSERT_EQ(INIwrite(file_, "b", "y", "3"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1\r\n\r\n[b]\r\ny=3\r\n");
}

TEST_F(IniFileTest, BracketInValueHidesNothing) {
  Store("[a]\r\nx=1[2]\r\ny=5\r\n");
  EXPECT_EQ(INIread(file_, "a", "y"), "5");
  ASSERT_EQ(INIwrite(file_, "a", "y", "7"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1[2]\r\ny=7\r\n");
  EXPECT_EQ(INIread(file_, "a", "y"), "7");
  EXPECT_EQ(INIread(file_, "a", "x"), "1[2]");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreated) {
  EXPECT_EQ(INIread(file_, "Payout", "0"), "");
  ASSERT_TRUE(fs::is_regular_file(file_));
  EXPECT_EQ(fs::file_size(file_), 0U);

  const fs::path other = folder_.Path() / "other.ini";
  EXPECT_EQ(IniReader(other).Read("a", "x"), "");
  EXPECT_TRUE(fs::is_regular_file(other));
  EXPECT_EQ(INIwriteAll(folder_.Path() / "third.ini", {}), "");
  EXPECT_EQ(ReadBytes(folder_.Path() / "third.ini"), "");
}

TEST_F(IniFileTest, BatchWritesTheBytesOfOneByOne) {
  const std::string handEdited = "\r\n; notes\r\n[Score]\r\n\r\n\r\n2=x[1]\r\n[plyr]\r\n1=Old";
  const std::vector<IniEntry> entries = {
      {"plyr", "Total", "3"}, {"PLYR", "0", "Ann"}, {"plyr", "1", "Bob"},   {"plyr", "2", "Cid"},
      {"score", "0", "10"},   {"score", "2", "30"}, {"draw", "Total", "0"}, {"plyr", "0", "Ann2"}};
  const fs::path single = folder_.Path() / "single.ini";
  Store(handEdited);
  testing_support::WriteBytes(single, handEdited);

  ASSERT_EQ(INIwriteAll(file_, entries), "");
  for (const IniEntry& entry : entries) {
    ASSERT_EQ(INIwrite(single, entry.section, entry.key, entry.value), "");
  }
  EXPECT_EQ(ReadBytes(file_), ReadBytes(single));

  const IniReader reader(file_);
  for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
           {"plyr", "0"}, {"Plyr", "1"}, {"score", "2"}, {"draw", "Total"}, {"none", "1"}}) {
    EXPECT_EQ(reader.Read(section, key), INIread(file_, section, key)) << section << " " << key;
  }
  EXPECT_EQ(reader.Read("plyr", "0"), "Ann2");
}

TEST_F(IniFileTest, StoresWindows1252AndReadsBackUtf8) {
  ASSERT_EQ(INIwrite(file_, "plyr", "0", "Ren\u00e9e \u20ac5"), "");
  EXPECT_EQ(ReadBytes(file_),
            "[plyr]\r\n0=Ren\xe9"
            "e \x80"
            "5\r\n");
  EXPECT_EQ(INIread(file_, "plyr", "0"), "Ren\u00e9e \u20ac5");
  EXPECT_EQ(IniReader(file_).Read("plyr", "0"), "Ren\u00e9e \u20ac5");
}

TEST_F(IniFileTest, ReadOnlyFileGetsWritableAgain) {
  Store("[a]\r\nx=1\r\n");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(INIread(file_, "a", "x"), "1");
  EXPECT_NE(fs::status(file_).permissions() & fs::perms::owner_write, fs::perms::none);

  fs::permissions(file_, fs::perms::owner_read);
  ASSERT_EQ(INIwrite(file_, "a", "x", "2"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=2\r\n");
  EXPECT_NE(fs::status(file_).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(IniFileTest, UnusableFileGivesErrorTextNotException) {
  testing_support::WriteBytes(folder_.Path() / "plain", "x");
  const fs::path underFile = folder_.Path() / "plain" / "settings.ini";
  const fs::path missingFolder = folder_.Path() / "gone" / "settings.ini";
  const fs::path folderInPlace = folder_.Path() / "folder.ini";
  fs::create_directory(folderInPlace);
  for (const fs::path& path : {underFile, missingFolder, folderInPlace}) {
    EXPECT_NE(INIwrite(path, "a", "x", "1"), "") << path;
    EXPECT_NE(INIwriteAll(path, {{"a", "x", "1"}, {"a", "y", "2"}}), "") << path;
    EXPECT_EQ(INIread(path, "a", "x"), "") << path;
    EXPECT_EQ(IniReader(path).Read("a", "x"), "") << path;
  }
  EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
}

}  // namespace
}  // namespace store
