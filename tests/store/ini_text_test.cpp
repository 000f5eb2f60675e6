/*
 * Checks the functions that work on a settings text in memory, without a file. Two tables drive
 * the parameterized tests: one gives a text and the value that IniTextRead finds in it, the other
 * a text and the whole text that IniTextWrite makes of it. Both functions end a line at CR or CR
 * LF but not at a lone LF. The last tests cover the step that goes before them for file bytes,
 * which mends such breaks and clears the start of the text.
 */
#include "store/ini_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace store {
namespace {

// An empty value stands for a key that is not found, as the read gives an empty text for it.
struct ReadCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::string value;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as the
// type. Without it a failure would print the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IniTextReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniTextReadTest, FindsTheFirstMatchingEntry) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(IniTextRead(c.text, c.section, c.key), c.value);
}

// Total stands only in [Rounds], so asking [Payout] for it shows whether a search stops at the end
// of its section.
const std::string kExample3 = "[Payout]\r\n1=20000\r\n0=50000\r\n\r\n[Rounds]\r\nTotal=25\r\n";

// The names become parts of test names, so they must be unique and hold letters and digits only. A
// section may go on under a later header of the same name: z is found under [A] after [b], while x
// gives 1, the first match, and not 2. A line that starts with a bracket ends a section even if
// the bracket is never closed. With a lone LF, "x=1\ny=2" is one line, so x holds all of it and y
// is not there.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextReadTest,
    testing::Values(
        ReadCase{"LowerCaseSection", kExample3, "payout", "1", "20000"},
        ReadCase{"UpperCaseKey", kExample3, "Rounds", "TOTAL", "25"},
        ReadCase{"KeyPrefixOnly", kExample3, "Rounds", "Tot", ""},
        ReadCase{"KeyInAnotherSection", kExample3, "Payout", "Total", ""},
        ReadCase{"MissingSection", kExample3, "Wilds", "1", ""},
        ReadCase{"EmptyText", "", "a", "x", ""},
        ReadCase{"KeyNeedsEqualsRightAfter", "[s]\r\n10=5\r\n", "s", "1", ""},
        ReadCase{"SpaceBeforeEquals", "[s]\r\nkey =1\r\n", "s", "key", ""},
        ReadCase{"ValueHoldsEquals", "[s]\r\na=b=c\r\n", "s", "a", "b=c"},
        ReadCase{"ValueKeptAsStored", "[SeC]\r\nKeY= V v \t\r\n", "sEc", "kEY", " V v \t"},
        ReadCase{"HeaderWithTrailingSpaces", "[s]  \r\nk=1\r\n", "s", "k", ""},
        ReadCase{"BracketInsideValue", "[a]\r\nx=1[2]\r\ny=5\r\n", "a", "y", "5"},
        ReadCase{"ValueWithBracketReads", "[a]\r\nx=1[2]\r\n", "a", "x", "1[2]"},
        ReadCase{"LineBeginningWithBracketEndsSection", "[a]\r\n[b\r\ny=2\r\n", "a", "y", ""},
        ReadCase{"SecondHeaderReopens", "[a]\r\nx=1\r\n[b]\r\n[A]\r\nz=3\r\nx=2\r\n", "a", "z",
                 "3"},
        ReadCase{"FirstMatchWins", "[a]\r\nx=1\r\n[b]\r\n[A]\r\nx=2\r\n", "a", "x", "1"},
        ReadCase{"LoneCrEndsLine", "[a]\ry=1\rz=2", "a", "z", "2"},
        ReadCase{"LoneLfStaysInLine", "[a]\r\nx=1\ny=2\r\n", "a", "x", "1\ny=2"},
        ReadCase{"NoLineAfterLoneLf", "[a]\r\nx=1\ny=2\r\n", "a", "y", ""},
        ReadCase{"NoFinalLineBreak", "[a]\r\nx=1", "a", "x", "1"},
        ReadCase{"EntriesBeforeAnyHeader", "x=1\r\n[a]\r\n", "a", "x", ""}),
    [](const testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });

// Here after is the whole text, so a case also pins what the write does to lines it was not asked
// about.
struct WriteCase {
  const char* name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class IniTextWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniTextWriteTest, GivesTheseBytes) {
  const WriteCase& c = GetParam();
  // The write returns a new text, and the one passed in is const, so it stays as it was.
  EXPECT_EQ(IniTextWrite(c.before, c.section, c.key, c.value), c.after);
}

// A write looks for the key only under the first matching header. In
// KeyOfLaterSameHeaderIsNotReplaced z=4 goes there although z=3 stands further down; a read then
// gives 4, as the first match. A header that the search misses, for want of a line break or
// because of a tab before it, gets a second section at the end. The tab is stripped only after the
// search, so two equal headers remain. Control characters are cut from the end of the whole text,
// not of each line: "2\t" keeps its tab when another line follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextWriteTest,
    testing::Values(
        WriteCase{"KeyReCasedInPlace", "[SeC]\r\nKeY=v\r\nz=1\r\n", "sec", "KEY", "w",
                  "[SeC]\r\nKEY=w\r\nz=1\r\n"},
        WriteCase{"SpaceBeforeEqualsIsAnotherKey", "[s]\r\nkey =1\r\n", "s", "key", "2",
                  "[s]\r\nkey=2\r\nkey =1\r\n"},
        WriteCase{"WholeLineReplaced", "[s]\r\na=b=c\r\n", "s", "a", "x", "[s]\r\na=x\r\n"},
        WriteCase{"HeaderWithTrailingSpacesGetsASecond", "[s]  \r\nk=1\r\n", "s", "k", "2",
                  "[s]  \r\nk=1\r\n\r\n[s]\r\nk=2\r\n"},
        WriteCase{"BlankRunsCollapseEverywhere",
                  "[a]\r\n\r\n\r\nx=1\r\n\r\n\r\n\r\n[b]\r\ny=1\r\n\r\n\r\nz=1\r\n", "b", "y", "2",
                  "[a]\r\n\r\nx=1\r\n\r\n[b]\r\ny=2\r\n\r\nz=1\r\n"},
        WriteCase{"SectionsOutOfOrder", "[b]\r\ny=1\r\n[a]\r\nx=1\r\n", "a", "z", "2",
                  "[b]\r\ny=1\r\n[a]\r\nz=2\r\nx=1\r\n"},
        WriteCase{"KeyOfLaterSameHeaderIsNotReplaced", "[a]\r\nx=1\r\n[b]\r\n[a]\r\nz=3\r\n", "a",
                  "z", "4", "[a]\r\nz=4\r\nx=1\r\n[b]\r\n[a]\r\nz=3\r\n"},
        WriteCase{"LineBeginningWithBracketEndsSection", "[a]\r\nx=1\r\n[b\r\ny=2\r\n", "a", "y",
                  "3", "[a]\r\ny=3\r\nx=1\r\n[b\r\ny=2\r\n"},
        WriteCase{"BracketInValueKeepsLaterKeys", "[a]\r\nx=[1]\r\ny=2\r\n", "a", "y", "3",
                  "[a]\r\nx=[1]\r\ny=3\r\n"},
        WriteCase{"ValueMayHoldBracket", "[a]\r\nx=1\r\n", "a", "x", "[2]", "[a]\r\nx=[2]\r\n"},
        WriteCase{"ReplaceLastLineWithoutBreak", "[a]\r\nx=1", "a", "x", "2", "[a]\r\nx=2\r\n"},
        WriteCase{"InsertAboveLastLineWithoutBreak", "[a]\r\nx=1", "a", "y", "3",
                  "[a]\r\ny=3\r\nx=1\r\n"},
        WriteCase{"HeaderWithoutBreakIsNotFound", "[a]", "a", "x", "1",
                  "[a]\r\n\r\n[a]\r\nx=1\r\n"},
        WriteCase{"LeadingBlankAndTabLinesStripped", "\r\n\t\r\n[a]\r\nx=1\r\n", "a", "x", "2",
                  "[a]\r\nx=2\r\n"},
        WriteCase{"TabBeforeFirstHeaderHidesItThenGoes", "\t[a]\r\nx=1\r\n", "a", "x", "2",
                  "[a]\r\nx=1\r\n\r\n[a]\r\nx=2\r\n"},
        WriteCase{"TrailingControlsOfLastValueStripped", "[a]\r\nx=1\r\n", "a", "x", "2\t\x01",
                  "[a]\r\nx=2\r\n"},
        WriteCase{"TrailingTabInsideTextKept", "[a]\r\nx=1\r\ny=1\r\n", "a", "x", "2\t",
                  "[a]\r\nx=2\t\r\ny=1\r\n"},
        WriteCase{"HighBytesAreNotControls", "[a]\r\nx=1\r\n", "a", "x", "\xe9\xa0",
                  "[a]\r\nx=\xe9\xa0\r\n"},
        WriteCase{"LinesWithoutHeaderCarriedAlong", "note\r\n\r\n\r\n[a]\r\n", "a", "x", "1",
                  "note\r\n\r\n[a]\r\nx=1\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& c) { return std::string(c.param.name); });

// Texts already in plain CR LF lines are taken as they are; any other break becomes CR LF. The
// start loses its control characters and UTF-8 byte order marks, in any order, and only those.
TEST(IniTextOfFileTest, GivesPlainCrLfLinesWithoutLeadingControlsOrMarks) {
  // A lone CR and a lone LF each end a line, so "\r\r\n" and "\n\r" both make two breaks and leave
  // a blank line between. Two of the mark's three bytes are no mark and stay, and so does a whole
  // mark after the first line. The text that starts with NUL is given with a length, as it would
  // otherwise end at once.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"[a]\r\nx=1\r\n", "[a]\r\nx=1\r\n"},
      {"[a]\r\nx=1", "[a]\r\nx=1"},
      {std::string("\0\r\n\t[a]\r\n", 8), "[a]\r\n"},
      {"\r\n\r\n", ""},
      {"[a]\nx=1\n", "[a]\r\nx=1\r\n"},
      {"[a]\rx=1\r", "[a]\r\nx=1\r\n"},
      {"[a]\r\r\nx=1", "[a]\r\n\r\nx=1"},
      {"[a]\n\rx=1", "[a]\r\n\r\nx=1"},
      {"[a]\r\nx=1\n", "[a]\r\nx=1\r\n"},
      {"[a]\r\nx=1\r", "[a]\r\nx=1\r\n"},
      {"\t\n[a]\r\n", "[a]\r\n"},
      {"\xEF\xBB\xBF[a]\r\nx=1\r\n", "[a]\r\nx=1\r\n"},
      {"\xEF\xBB\xBF[a]\nx=1", "[a]\r\nx=1"},
      {"\xEF\xBB\xBF\r\n\t\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\n", "[a]\r\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB[a]\r\n", "\xEF\xBB[a]\r\n"},
      {"[a]\r\n\xEF\xBB\xBF\r\n", "[a]\r\n\xEF\xBB\xBF\r\n"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(IniTextOfFile(bytes), text) << bytes;
    // The version that works in place must give the same text as the one that returns a new
    // string, so both run on every case.
    std::string inPlace = bytes;
    IniMakeTextOfFile(inPlace);
    EXPECT_EQ(inPlace, text) << bytes;
  }
}

TEST(IniTextOfFileTest, PlainLinesAreToldFromOtherBreaks) {
  // A text without any break passes as well, the empty one included.
  for (const char* paired : {"", "x", "\r\n", "a\r\nb\r\n", "\r\n\r\n"}) {
    EXPECT_TRUE(IniHasOnlyLineBreakPairs(paired)) << paired;
  }
  // One break out of a pair is enough to fail, wherever it stands. In "\r\r\n" it is the first CR,
  // in "a\r\n\n" the last LF, and in "a\r" a CR with nothing after it.
  for (const char* unpaired : {"\r", "\n", "a\rb", "a\nb", "\n\r", "\r\r\n", "a\r\n\n", "a\r"}) {
    EXPECT_FALSE(IniHasOnlyLineBreakPairs(unpaired)) << unpaired;
  }
}

}  // namespace
}  // namespace store
