/*
 * Checks the reading and writing of settings files on a real disk, by their exact bytes. The tests
 * work in a temporary folder, store a starting text where one is needed, write through INIwrite,
 * INIwriteAll or INIwriteLists, and read back through INIread or IniReader. The writers return an
 * error text that is empty on success, so it is compared with "" before the bytes are looked at.
 * The two ways of reading must agree on the same file. The host's text is UTF-8, while the file
 * holds Windows-1252 with CR LF line ends.
 */
#include "store/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/state_list.h"
#include "support/test_host.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

class IniFileTest : public testing::Test {
 protected:
  void Store(const std::string& bytes) const { testing_support::WriteBytes(file_, bytes); }

  // Must stay above file_, whose initializer asks it for the path: members are initialized in the
  // order of declaration. GoogleTest makes a new fixture for each test, so no file passes from one
  // test to the next.
  testing_support::TempFolder folder_;
  fs::path file_ = folder_.Path() / "settings.ini";
};

TEST_F(IniFileTest, BuildsTheSettingsFileKeyByKey) {
  ASSERT_EQ(INIwrite(file_, "Payout", "0", "50000"), "");
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n0=50000\r\n");
  ASSERT_EQ(INIwrite(file_, "Payout", "1", "20000"), "");
  // A new key goes directly under its header, not at the end of the section, so the key written
  // last stands first.
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n1=20000\r\n0=50000\r\n");
  ASSERT_EQ(INIwrite(file_, "Rounds", "Total", "25"), "");
  // A new section goes to the end of the text, with one blank line before it.
  const std::string example3 = "[Payout]\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n";
  EXPECT_EQ(ReadBytes(file_), example3);

  // Sections and keys match in any letter case, but only as whole names: "Tot" does not find
  // "Total".
  EXPECT_EQ(INIread(file_, "payout", "1"), "20000");
  EXPECT_EQ(INIread(file_, "Rounds", "TOTAL"), "25");
  EXPECT_EQ(INIread(file_, "Rounds", "Tot"), "");

  // The match ignores case, so the line is replaced where it stands, and the header keeps the
  // spelling it had in the file.
  ASSERT_EQ(INIwrite(file_, "PAYOUT", "1", "999"), "");
  EXPECT_EQ(ReadBytes(file_), "[Payout]\r\n1=999\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n");
  Store(example3);
  // [Rounds] has a "Total" too. The search must stop at the end of [Payout], so this adds a line
  // there and leaves 25 alone.
  ASSERT_EQ(INIwrite(file_, "Payout", "Total", "7"), "");
  EXPECT_EQ(ReadBytes(file_),
            "[Payout]\r\nTotal=7\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n");
}

TEST_F(IniFileTest, TidiesBlankLinesAroundAnyWrite) {
  // The write touches only y, yet the whole text is tidied: blank lines at the start and the end
  // go, and the run of three between the sections becomes one.
  Store("\r\n\r\n[a]\r\nx=1\r\n\r\n\r\n\r\n[b]\r\ny=2\r\n\r\n");
  ASSERT_EQ(INIwrite(file_, "b", "y", "3"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1\r\n\r\n[b]\r\ny=3\r\n");
}

TEST_F(IniFileTest, BracketInValueHidesNothing) {
  // Only a bracket at the start of a line ends a section. If the one inside x's value did, y would
  // not be found, and the write would add a second y.
  Store("[a]\r\nx=1[2]\r\ny=5\r\n");
  EXPECT_EQ(INIread(file_, "a", "y"), "5");
  ASSERT_EQ(INIwrite(file_, "a", "y", "7"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1[2]\r\ny=7\r\n");
  EXPECT_EQ(INIread(file_, "a", "y"), "7");
  EXPECT_EQ(INIread(file_, "a", "x"), "1[2]");
}

TEST_F(IniFileTest, ReadingCreatesNothingAndAFileWithoutEntriesCountsAsMissing) {
  EXPECT_EQ(INIread(file_, "Payout", "0"), "");
  EXPECT_EQ(IniReader(file_).Result(), IniReader::Outcome::Missing);
  EXPECT_FALSE(fs::exists(file_));
  // In the last of these texts x=1 stands before any header, so it belongs to no section and is
  // not an entry.
  for (const char* bytes : {"", "\r\n\r\n", "[Payout]\r\n[Rounds]\r\n", "x=1\r\n[a]\r\n"}) {
    Store(bytes);
    EXPECT_EQ(IniReader(file_).Result(), IniReader::Outcome::Missing) << bytes;
  }
  // A key with an empty value is an entry. Read alone gives "" for it as for a missing key, so the
  // outcome is what tells them apart here.
  Store("[a]\r\nx=\r\n");
  EXPECT_EQ(IniReader(file_).Result(), IniReader::Outcome::Read);
  // A batch without entries succeeds and leaves no empty file behind.
  EXPECT_EQ(INIwriteAll(folder_.Path() / "third.ini", {}), "");
  EXPECT_FALSE(fs::exists(folder_.Path() / "third.ini"));
}

TEST_F(IniFileTest, LfAndLoneCrEndLinesAsCrLfDoesAndAWriteRewritesInCrLf) {
  // One text with all three kinds of line break and none after z=3. Its lines are [a], x=1, y=2,
  // [b] and z=3, which makes the count of 5 below.
  Store("[a]\nx=1\ny=2\r[b]\r\nz=3");
  const IniReader reader(file_);
  EXPECT_EQ(reader.Read("a", "x"), "1");
  EXPECT_EQ(reader.Read("a", "y"), "2");
  EXPECT_EQ(reader.Read("b", "z"), "3");
  EXPECT_EQ(reader.LineCount(), 5U);
  ASSERT_EQ(INIwrite(file_, "a", "y", "7"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1\r\ny=7\r\n[b]\r\nz=3\r\n");
}

// Every write strips control characters from the start of the text, and some editors put a UTF-8
// byte order mark there: reads must see the header behind them too, or a write appends a second
// section that the old one then hides. No write leaves a mark.
TEST_F(IniFileTest, ControlCharactersAndByteOrderMarksBeforeTheFirstHeaderHideItFromNeither) {
  // The NUL is built by count, since a string made from the literal "\0" would be empty. The last
  // start has a mark on both sides of a line break, so one pass that takes off a single mark is
  // not enough.
  for (const std::string& start :
       {std::string(1, '\0'), std::string("\t\v"), std::string("\r\n"), std::string("\xEF\xBB\xBF"),
        std::string("\xEF\xBB\xBF\r\n\xEF\xBB\xBF")}) {
    SCOPED_TRACE(testing_support::Shown(start));
    Store(start + "[plyr]\r\n0=Old\r\nTotal=1\r\n");
    EXPECT_EQ(INIread(file_, "plyr", "0"), "Old");
    EXPECT_EQ(IniReader(file_).Read("plyr", "0"), "Old");
    // Total is replaced in place and 1 goes in under the header, above 0. A header missed by the
    // write would show as a second [plyr] at the end.
    ASSERT_EQ(INIwriteAll(file_, {{"plyr", "Total", "2"}, {"plyr", "1", "Bob"}}), "");
    EXPECT_EQ(ReadBytes(file_), "[plyr]\r\n1=Bob\r\n0=Old\r\nTotal=2\r\n");
    EXPECT_EQ(IniReader(file_).Read("plyr", "Total"), "2");
  }
  // A mark anywhere else is text.
  Store("[a]\r\n\xEF\xBB\xBFx=1\r\n");
  EXPECT_EQ(INIread(file_, "a", "x"), "");
  // The mark's three bytes, read as Windows-1252, are three ordinary letters, and they belong to
  // the key's name here.
  EXPECT_EQ(INIread(file_, "a", "\u00ef\u00bb\u00bfx"), "1");
}

// The largest file that a read takes is the largest that a write makes: a byte more, and the
// write is refused and the old file kept. A list's text is measured in the file's code page, where
// an accented letter takes one byte, not two as in the host's text.
TEST_F(IniFileTest, NoWriteMakesAFileLargerThanAReadTakes) {
  const std::string stored = "[a]\r\nx=1\r\n";
  const std::string refused = "cannot write " + file_.string() +
                              ": it would be larger than 64 MiB, which the host could not read "
                              "back; the file stays as it was";
  // The stored text has 10 bytes, 9 of them outside the value, so the value may take the limit
  // less 9.
  const std::size_t valueRoom = kLargestIniFile - stored.size() + 1;  // the value "1" is replaced
  Store(stored);
  EXPECT_EQ(INIwrite(file_, "a", "x", std::string(valueRoom + 1, 'v')), refused);
  EXPECT_EQ(ReadBytes(file_), stored);
  ASSERT_EQ(INIwrite(file_, "a", "x", std::string(valueRoom, 'v')), "");
  EXPECT_EQ(fs::file_size(file_), kLargestIniFile);
  EXPECT_EQ(IniReader(file_).Result(), IniReader::Outcome::Read);

  // "[plyr]", "0=" and the item, "Total=1", a blank line, "[Round]", "Number=1": each and CR LF.
  const std::size_t itemRoom = kLargestIniFile - 42;
  // Eight bytes in the host's UTF-8 but four in the file. A size taken from the host's text would
  // be four too large and refuse the item that just fits.
  const std::string accents = "\u00e9\u00e8\u00ea\u00eb";
  core::StateList items;
  const IniList lists[] = {{"plyr", &items}};
  const IniEntry last{"Round", "Number", "1"};
  // The refused size comes first, so that the file of exactly the largest size is there for the
  // checks after the loop.
  for (const std::size_t letters : {itemRoom + 1, itemRoom}) {
    items.Clear();
    items.Append(std::string(letters - 4, 'e') + accents);
    fs::remove(file_);
    EXPECT_EQ(INIwriteLists(file_, lists, last), letters > itemRoom ? refused : "");
  }
  EXPECT_EQ(fs::file_size(file_), kLargestIniFile);
  EXPECT_EQ(IniReader(file_).Read("Round", "Number"), "1");
}

TEST_F(IniFileTest, ALineBreakInAValueIsWrittenAsASpace) {
  // CR and LF each become a space of their own, so the CR LF after "two" gives two spaces.
  ASSERT_EQ(INIwrite(file_, "a", "x", "one\ntwo\r\nthree\r"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=one two  three \r\n");
}

TEST_F(IniFileTest, BatchWritesTheBytesOfOneByOne) {
  // Untidy on purpose: a blank first line, a line without "=", a run of blank lines, a bracket in
  // a value and no final line break.
  const std::string handEdited = "\r\n; notes\r\n[Score]\r\n\r\n\r\n2=x[1]\r\n[plyr]\r\n1=Old";
  // The batch has the same section in two spellings, goes back to plyr after other sections, and
  // gives its key 0 twice. The later value must win, as it does when the entries are written in
  // turn.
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
  // In Windows-1252 é is the byte E9 and the euro sign is 80. The literal is split because a hex
  // escape would take in the "e" or "5" after it.
  EXPECT_EQ(ReadBytes(file_),
            "[plyr]\r\n0=Ren\xe9"
            "e \x80"
            "5\r\n");
  EXPECT_EQ(INIread(file_, "plyr", "0"), "Ren\u00e9e \u20ac5");
  EXPECT_EQ(IniReader(file_).Read("plyr", "0"), "Ren\u00e9e \u20ac5");
}

// Reading needs no write permission and changes no mode; a replaced file keeps its mode, a new
// one gets what the umask gives.
TEST_F(IniFileTest, ReadsAsItIsAndKeepsEveryFilesMode) {
  Store("[a]\r\nx=1\r\n");
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file_, readOnly);
  EXPECT_EQ(INIread(file_, "a", "x"), "1");
  EXPECT_EQ(fs::status(file_).permissions(), readOnly);
  // The write succeeds although the file has no write permission, because the file is replaced and
  // not changed in place.
  ASSERT_EQ(INIwrite(file_, "a", "x", "2"), "");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=2\r\n");
  EXPECT_EQ(fs::status(file_).permissions(), readOnly);

  // The mask 027 takes write from the group and everything from others, which leaves read and
  // write for the owner and read for the group.
  const mode_t previousMask = ::umask(027);
  ASSERT_EQ(INIwrite(folder_.Path() / "new.ini", "a", "x", "1"), "");
  ::umask(previousMask);
  EXPECT_EQ(fs::status(folder_.Path() / "new.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileTest, ALinkIsReadThroughAndReplacedByAWrite) {
  Store("[a]\r\nx=1\r\n");
  const fs::path link = folder_.Path() / "link.ini";
  fs::create_symlink(file_, link);
  EXPECT_EQ(INIread(link, "a", "x"), "1");
  // The write puts a regular file where the link was. The file that the link pointed to keeps its
  // old value.
  ASSERT_EQ(INIwrite(link, "a", "x", "2"), "");
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(link), "[a]\r\nx=2\r\n");
  EXPECT_EQ(ReadBytes(file_), "[a]\r\nx=1\r\n");
}

TEST_F(IniFileTest, UnusableFileGivesErrorTextNotException) {
  testing_support::WriteBytes(folder_.Path() / "plain", "x");
  const fs::path underFile = folder_.Path() / "plain" / "settings.ini";
  const fs::path missingFolder = folder_.Path() / "gone" / "settings.ini";
  const fs::path folderInPlace = folder_.Path() / "folder.ini";
  fs::create_directory(folderInPlace);
  const fs::path fifo = folder_.Path() / "pipe.ini";
  // A plain open of a FIFO for reading waits for a writer, so a read or write that did this would
  // hang the test instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {underFile, missingFolder, folderInPlace, fifo}) {
    EXPECT_NE(INIwrite(path, "a", "x", "1"), "") << path;
    EXPECT_NE(INIwriteAll(path, {{"a", "x", "1"}, {"a", "y", "2"}}), "") << path;
    EXPECT_EQ(INIread(path, "a", "x"), "") << path;
    EXPECT_EQ(IniReader(path).Read("a", "x"), "") << path;
  }
  // The failed writes must leave things as they were: no folder made on the way, and the folder
  // and the FIFO not replaced by a file.
  EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
  EXPECT_TRUE(fs::is_directory(folderInPlace));
  EXPECT_TRUE(fs::is_fifo(fifo));
  const IniReader folderReader(folderInPlace);
  // A folder at the path is a failure with a reason, not a missing file, though Read gives "" in
  // both cases.
  EXPECT_EQ(folderReader.Result(), IniReader::Outcome::Failed);
  EXPECT_EQ(folderReader.Error(),
            "cannot read " + folderInPlace.string() + ": it is a folder, not a regular file");
}

}  // namespace
}  // namespace store
