// The line editor's parts that need no terminal: the keys in a terminal's bytes, and the one row
// of the prompt and the line at any width.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/edit_line.h"
#include "console/edit_row.h"
#include "console/key_decoder.h"

namespace {

using console::Key;
using Kind = console::Key::Kind;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

Key Text(std::string text) { return {Kind::Text, std::move(text)}; }
Key K(Kind kind) { return {kind, {}}; }

TEST(KeyDecoder, FindsTheKeysTheTerminalSent) {
  struct Case {
    const char* what;
    std::vector<std::string> reads;  // the bytes as separate reads bring them
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"text and Enter, CR LF as one",
       {"ab\xc3\xa9\r\nc\n"},
       {Text("ab\xc3\xa9"), K(Kind::Enter), Text("c"), K(Kind::Enter)}},
      {"arrows and their SS3 forms",
       {"\x1b[A\x1b[B\x1bOC\x1b[1;5D"},
       {K(Kind::Up), K(Kind::Down), K(Kind::Right), K(Kind::Left)}},
      {"Home, End, Delete",
       {"\x1b[H\x1b[4~\x1b[1~\x1bOF\x1b[3~"},
       {K(Kind::Home), K(Kind::End), K(Kind::Home), K(Kind::End), K(Kind::Delete)}},
      {"a sequence cut between reads", {"a\x1b", "[", "D"}, {Text("a"), K(Kind::Left)}},
      {"control keys",
       {"\x01\x05\x7f\x08\x15\x0b\x17\t\x04\x07"},
       {K(Kind::Home), K(Kind::End), K(Kind::Backspace), K(Kind::Backspace), K(Kind::DeleteToStart),
        K(Kind::DeleteToEnd), K(Kind::DeleteWord), K(Kind::Tab), K(Kind::EndOfInput)}},
      {"Alt with a key, and unknown sequences", {"\x1bx\x1b[15~\x1b[200X", "y"}, {Text("y")}},
      {"a paste: breaks are no Enter, tabs are blanks, other controls and keys are dropped",
       {"\x1b[200~a\tb\r\nc\x01\x1b[A\rd\x1b[20", "1~\r"},
       {Text("a b"), K(Kind::PastedBreak), Text("c"), K(Kind::PastedBreak), Text("d"),
        K(Kind::PasteEnd), K(Kind::Enter)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console::KeyDecoder decoder;
    std::vector<Key> keys;
    for (const std::string& read : c.reads) {
      for (Key& key : decoder.Feed(read)) keys.push_back(std::move(key));
    }
    EXPECT_THAT(keys, ElementsAreArray(c.keys));
  }
}

// A sequence that never ends is dropped after a few bytes, not held without end.
TEST(KeyDecoder, ASequenceThatNeverEndsIsDropped) {
  console::KeyDecoder decoder;
  EXPECT_THAT(decoder.Feed("\x1b[" + std::string(40, '1') + "2"),
              ElementsAre(Text(std::string(9, '1') + "2")));
  EXPECT_THAT(decoder.Feed("\x1b[D"), ElementsAre(K(Kind::Left)));
}

TEST(EditLine, EditsByWholeCharacters) {
  console::EditLine line;
  const auto edit = [&](std::initializer_list<Kind> keys) {
    for (const Kind key : keys) EXPECT_TRUE(line.Edit(key));
    return line.Text();
  };
  line.Insert("ab \xc3\xa9\xe2\x82\xac");
  EXPECT_EQ(edit({Kind::Left, Kind::Backspace}), "ab \xe2\x82\xac");  // the é
  EXPECT_EQ(edit({Kind::Home, Kind::Right, Kind::Delete}), "a \xe2\x82\xac");
  line.Edit(Kind::End);
  line.Insert("  x");
  EXPECT_EQ(edit({Kind::DeleteWord}), "a \xe2\x82\xac  ");
  EXPECT_EQ(edit({Kind::DeleteWord}), "a ");
  EXPECT_EQ(edit({Kind::Left, Kind::DeleteToStart}), " ");
  EXPECT_EQ(line.Cursor(), 0u);
  EXPECT_EQ(edit({Kind::DeleteToEnd}), "");
  EXPECT_FALSE(line.Edit(Kind::Enter));
}

// The prompt shortens to the width and the line moves sideways; the row never reaches the last
// column, where a terminal would wrap.
TEST(EditRow, FitsOneRowAtEveryWidth) {
  const std::vector<std::string> prompts = {"round 1 - between rounds - next: A or B > ",
                                            "r1 - next: A > ", "r1 > "};
  struct Case {
    std::size_t width;
    std::string line;
    std::size_t cursor;
    std::string row;
    std::size_t column;
  };
  const std::string longLine = "click " + std::string(100, 'x') + "END";
  const std::vector<Case> cases = {
      {200, "help", 4, "round 1 - between rounds - next: A or B > help", 46},
      {40, "help", 2, "r1 - next: A > help", 17},
      {12, "help", 4, "r1 > help", 9},
      {3, "help", 0, "rh", 1},  // the prompt cut to leave a cell for the cursor
      {40, longLine, longLine.size(), "r1 - next: A > " + std::string(20, 'x') + "END", 38},
      {40, longLine, 0, "r1 - next: A > click " + std::string(18, 'x'), 15},
      // Wide characters take two columns; a control character or a stray byte shows as "?".
      {30, "\xe4\xb8\xad\xe6\x96\x87\x1b[2J\xff", 11,
       "r1 - next: A > \xe4\xb8\xad\xe6\x96\x87?[2J?", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " columns: " + c.line);
    std::size_t scroll = 0;
    const console::Row row = console::EditRow(prompts, c.line, c.cursor, c.width, scroll);
    EXPECT_EQ(row.text, c.row);
    EXPECT_EQ(row.cursorColumn, c.column);
    EXPECT_LT(console::Columns(row.text), std::max<std::size_t>(c.width, 2));
  }
}

// The line moves only when the cursor would leave the row, and shows all it can.
TEST(EditRow, TheLineMovesSidewaysOnlyWhenTheCursorLeavesTheRow) {
  const std::vector<std::string> prompts = {"> "};
  const std::string line = "0123456789abcdefghij";
  std::size_t scroll = 0;
  EXPECT_EQ(console::EditRow(prompts, line, line.size(), 12, scroll).text, "> cdefghij");
  EXPECT_EQ(console::EditRow(prompts, line, 15, 12, scroll).text, "> cdefghij");  // stays
  const console::Row left = console::EditRow(prompts, line, 5, 12, scroll);
  EXPECT_EQ(left.text, "> 123456789");  // half a row before the cursor comes into view
  EXPECT_EQ(left.cursorColumn, 6u);
  EXPECT_EQ(console::EditRow(prompts, "0123", 4, 12, scroll).text, "> 0123");
  EXPECT_EQ(console::FinishedRow(prompts, line, "^C", 12), "> 0123456^C");
}

}  // namespace
