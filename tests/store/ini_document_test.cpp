// The batch writer and the read index against the plain one-key rules, on random texts that
// include hand-damaged layouts.
#include "store/ini_document.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "store/ini_read_index.h"
#include "store/ini_text.h"
#include "support/test_host.h"

namespace store {
namespace {

using testing_support::Shown;

// The reference result: each write works on the text the one before it left, so a later entry for
// the same key wins and the tidy-up runs once per entry. Without entries the text comes back
// unchanged.
std::string OneByOne(std::string text, std::span<const IniEntry> entries) {
  for (const IniEntry& entry : entries) {
    text = IniTextWrite(text, entry.section, entry.key, entry.value);
  }
  return text;
}

// Gives a batch as (section|key|value) groups for failure messages. The calls inside take single
// strings and so go to the imported Shown, not back to this overload.
std::string Shown(std::span<const IniEntry> entries) {
  std::string shown;
  for (const IniEntry& entry : entries) {
    shown.append("(").append(Shown(entry.section)).append("|").append(Shown(entry.key));
    shown.append("|").append(Shown(entry.value)).append(")");
  }
  return shown;
}

// Draws texts and batches from small pools, so that the same sections and keys meet often. The
// generator starts from a fixed seed, so a failing round comes back on the next run with the same
// library.
class RandomIni {
 public:
  explicit RandomIni(unsigned seed) : random_(seed) {}

  // Mostly tidy CR LF texts; some with lone CR or LF, blank runs, tabs, brackets in values,
  // repeated and look-alike headers, and no final line break.
  std::string Text() {
    // The empty line stands in the pool three times among 30 entries, so about one line in ten is
    // blank and runs of blanks turn up.
    static const std::vector<std::string> lines = {
        "[a]", "[A]", "[b]",   "[B]",  "[c]", "[a] ",  "[",      "[b",      "[]",     "\t[a]",
        "x=1", "X=2", "y=[3]", "x =1", "=5",  "a=b=c", "z=1[2]", "Total=9", "10=4",   "1=3",
        "0=",  "",    "",      "",     "\t",  "note",  "\tx=1",  "x=1\t",   "y=\xe9", "[x=1"};
    // Decided once per text: three texts in four use CR LF throughout, and the odd breaks gather
    // in the rest, where about one break in three is drawn from oddBreaks_.
    const bool damaged = Chance(4);
    std::string text;
    const int count = Number(0, 14);
    for (int i = 0; i < count; ++i) {
      text += Pick(lines);
      // Only the last line can go without a break, one time in five; for earlier lines the first
      // test already holds and Chance(5) is not drawn.
      if (i + 1 < count || !Chance(5)) text += damaged && Chance(3) ? Pick(oddBreaks_) : "\r\n";
    }
    return text;
  }

  std::vector<IniEntry> Batch() {
    // No header in Text names d, so an entry for it makes the writer add a section, while a and A
    // must meet in one. Pick returns references into these static vectors, which outlive every
    // batch.
    static const std::vector<std::string> sections = {"a", "A", "b", "c", "d", "B"};
    static const std::vector<std::string> keys = {"x", "X", "y", "z", "0", "1", "10", "Total", "a"};
    static const std::vector<std::string> values = {"",   "1",   "22",   "v[2]", "=",  "a b",
                                                    "\t", "x\t", "\xe9", " ",    "[c]"};
    // Entries that the line model leaves to the plain rules.
    static const std::vector<IniEntry> odd = {{"a", "x=1", "2"},   {"a", "[x", "1"},
                                              {"a\r\n", "x", "1"}, {"a", "x", "1\r\ny=2"},
                                              {"b", "y", "\n"},    {"a", "x\r", "1"}};
    std::vector<IniEntry> batch;
    const int count = Number(1, 24);
    batch.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) batch.push_back({Pick(sections), Pick(keys), Pick(values)});
    // One batch in five gets the same odd entry in one to three random slots. The ordinary entries
    // around it stay, so both ways of writing must work on each other's results within one batch.
    if (Chance(5)) {
      const IniEntry& oddOne = Pick(odd);
      for (int times = Number(1, 3); times > 0; --times) {
        batch[static_cast<std::size_t>(Number(0, count - 1))] = oddOne;
      }
    }
    return batch;
  }

  // The vector must not be empty, since Number(0, -1) is not a valid range, and it must outlive
  // the returned reference.
  template <typename T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[static_cast<std::size_t>(Number(0, static_cast<int>(choices.size()) - 1))];
  }

 private:
  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Chance(4) draws from 1 to 4 and is true for 1, so one time in four; Chance(1) is always true.
  bool Chance(int oneIn) { return Number(1, oneIn) == 1; }

  const std::vector<std::string> oddBreaks_ = {"\r", "\n", "\r\r\n", "\n\r", "\r\n\r\n\r\n"};
  std::mt19937 random_;
};

// The text is drawn before the batch in each round; swapping the two draws would change every
// later case of this seed. Comparing the Shown forms keeps control characters readable in a
// failure.
TEST(IniTextWriteAllTest, GivesTheBytesOfWritingOneByOne) {
  RandomIni random(20240611);
  for (int round = 0; round < 8000; ++round) {
    const std::string text = random.Text();
    const std::vector<IniEntry> batch = random.Batch();
    ASSERT_EQ(Shown(IniTextWriteAll(text, batch)), Shown(OneByOne(text, batch)))
        << "text: " << Shown(text) << "\nentries: " << Shown(batch);
  }
}

// The tidy-up strips control characters from the end of the text: from whichever line is last
// when the batch ends, be it added under a header, replaced, or replaced after being added.
TEST(IniTextWriteAllTest, TheLastLineLosesItsTrailingControls) {
  // New keys go directly under their header. In the second case y therefore lands above x, x is
  // the last line, and its new value 3 loses the tab. In the fifth case section d follows c, so x
  // is no longer last when it gets its tab.
  const std::vector<std::pair<std::string, std::vector<IniEntry>>> cases = {
      {"[c]\r\n", {{"c", "x", "1"}, {"c", "x", "2\t"}}},
      {"[c]\r\n", {{"c", "x", "1"}, {"c", "y", "2"}, {"c", "x", "3\t"}}},
      {"[c]\r\nx=1\r\n", {{"c", "x", "2\t"}}},
      {"[c]\r\nx=1\r\n", {{"c", "y", "2\t"}, {"c", "x", "3\t"}}},
      {"[c]\r\nx=1\r\n", {{"d", "y", "2\t"}, {"c", "x", "3\t"}}},
  };
  for (const auto& [text, batch] : cases) {
    EXPECT_EQ(Shown(IniTextWriteAll(text, batch)), Shown(OneByOne(text, batch)))
        << "text: " << Shown(text) << "\nentries: " << Shown(batch);
  }
}

TEST(IniTextWriteAllTest, NoEntriesLeaveTheTextAlone) {
  // An empty batch must skip the tidy-up too: the leading blank lines and the lone CR, which any
  // real write would change, stay.
  EXPECT_EQ(IniTextWriteAll("\r\n\r\n[a]\rx", {}), "\r\n\r\n[a]\rx");
}

TEST(IniTextWriteAllTest, ManySectionsAndKeysMatchOneByOne) {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::vector<std::string> changed;
  for (int i = 0; i < 150; ++i) {
    keys.push_back(std::to_string(i));
    values.push_back(std::to_string(i * 7));
    // For i = 3 the key is 3, the value 21 and the changed value 21!, so the second batch makes
    // every item line longer.
    changed.push_back(values.back() + "!");
  }
  // Pairs items[i] with keys[i], so items must not be longer than keys. Five sections of 151
  // entries give 755 writes per batch.
  const auto batchOf = [&keys](const std::vector<std::string>& items) {
    std::vector<IniEntry> batch;
    for (const char* section : {"plyr", "avy", "draw", "winner", "score"}) {
      batch.push_back({section, "Total", "150"});
      for (std::size_t i = 0; i < items.size(); ++i) batch.push_back({section, keys[i], items[i]});
    }
    return batch;
  };
  // The first batch only adds, starting from an empty text; the second finds every key present and
  // only replaces.
  const std::string fresh = IniTextWriteAll("", batchOf(values));
  EXPECT_EQ(fresh, OneByOne("", batchOf(values)));
  EXPECT_EQ(IniTextWriteAll(fresh, batchOf(changed)), OneByOne(fresh, batchOf(changed)));
}

// Texts in the layout that a run of snapshots leaves: lists of changing length, so that keys
// beyond a Total stay behind, then now and then damaged by hand: an upper-case or repeated
// header, numbers with a leading zero or far too large, a repeated key, a line lost or moved.
class SnapshotTexts {
 public:
  explicit SnapshotTexts(unsigned seed) : random_(seed) {}

  // Each call ends the life of the texts behind the previous batch, so a batch must be used up
  // before the next call to Batch or to Text, which calls Batch itself.
  std::vector<IniEntry> Batch() {
    batchTexts_.clear();
    std::vector<IniEntry> batch;
    for (const char* section : {"plyr", "avy", "draw", "winner", "score"}) {
      // One list in four is empty, and the others have 1 to 12 items. After a list of 5, a list of
      // 3 rewrites Total and keys 0 to 2 and leaves 3 and 4 behind.
      const int count = Number(0, 3) == 0 ? 0 : Number(1, 12);
      if (count == 0 && Chance(2)) continue;  // an empty list keeps its old section
      batch.push_back({section, "Total", Kept(std::to_string(count))});
      for (int i = 0; i < count; ++i) {
        batch.push_back({section, Kept(std::to_string(i)),
                         Kept(Chance(3) ? "" : "p" + std::to_string(Number(0, 9)))});
      }
    }
    // Written every time, so a batch has at least this entry even when all five lists are skipped.
    batch.push_back({"Round", "Number", Kept(std::to_string(Number(1, 9)))});
    return batch;
  }

  std::string Text() {
    std::string text;
    // OneByOne finishes with each batch before the loop asks for the next, as the shared
    // batchTexts_ requires. Later snapshots write over what earlier ones left.
    for (int snapshots = Number(1, 3); snapshots > 0; --snapshots) text = OneByOne(text, Batch());
    if (Chance(2)) Damage(text);
    return text;
  }

  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int oneIn) { return Number(1, oneIn) == 1; }

 private:
  // Stores the text and returns a view of it. Adding at the end of a deque leaves existing
  // elements where they are; a growing vector would move its strings and break views of short
  // ones.
  std::string_view Kept(std::string text) { return batchTexts_.emplace_back(std::move(text)); }

  void Damage(std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      // Without a further break, end is npos and the huge length is cut to the rest of the text. A
      // final CR LF adds no empty line: "[a]\r\nx=1\r\n" gives two lines.
      lines.push_back(text.substr(start, end - start));
      start = end == std::string::npos ? text.size() : end + 2;
    }
    static const std::vector<std::string> odd = {"[PLYR]",
                                                 "[avy]",
                                                 "[score]",
                                                 "TOTAL=4",
                                                 "01=x",
                                                 "007=y",
                                                 "5=dup",
                                                 "0=first?",
                                                 "",
                                                 "99999999=far",
                                                 "1000000000=farther",
                                                 "3 =spaced"};
    // An erase can remove the last line left, and then there is no valid position to draw, so the
    // loop also stops on an empty list.
    for (int edits = Number(1, 3); edits > 0 && !lines.empty(); --edits) {
      const auto at = static_cast<std::size_t>(Number(0, static_cast<int>(lines.size()) - 1));
      switch (Number(0, 3)) {
        case 0:
          // A header put in the middle of a section cuts it in two: the lines below now belong to
          // the inserted header.
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                       odd[static_cast<std::size_t>(Number(0, static_cast<int>(odd.size()) - 1))]);
          break;
        case 1:
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        case 2:
          if (at + 1 < lines.size()) std::swap(lines[at], lines[at + 1]);
          break;
        default:
          // Inserting a copy of an element of the same vector is allowed; insert has to cope with
          // a reference into itself.
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
      }
    }
    text.clear();
    // About one line in forty gets a lone LF, so most damaged texts still have mainly CR LF
    // breaks.
    for (const std::string& line : lines) text.append(line).append(Chance(40) ? "\n" : "\r\n");
  }

  std::deque<std::string> batchTexts_;
  std::mt19937 random_;
};

TEST(IniTextWriteAllTest, SnapshotsOverEarlierOrDamagedSnapshotsMatchOneByOne) {
  SnapshotTexts random(99);
  for (int round = 0; round < 800; ++round) {
    // Text has to come first: it calls Batch, which clears the strings that an earlier batch still
    // refers to.
    const std::string text = random.Text();
    const std::vector<IniEntry> batch = random.Batch();
    ASSERT_EQ(Shown(IniTextWriteAll(text, batch)), Shown(OneByOne(text, batch)))
        << "text: " << Shown(text) << "\nentries: " << Shown(batch);
  }
}

TEST(IniReadIndexTest, ReadsTheItemsOfASnapshotByPositionAsOneKeyReadsDo) {
  SnapshotTexts random(5);
  for (int round = 0; round < 500; ++round) {
    const std::string text = random.Text();
    const IniReadIndex index(text);
    for (const char* section : {"plyr", "PLYR", "avy", "score", "winner", "Round", "none"}) {
      std::vector<std::string_view> items;
      // Asks for 16 items where a snapshot writes at most 12, so the positions past the list are
      // checked as well. The views are used after the callback returns, while text and index are
      // still alive.
      index.ReadNumbered(section, 16, [&items](std::string_view item) { items.push_back(item); });
      // Missing items must still be reported, as empty ones; without this check a short list would
      // just make the loop below compare less.
      ASSERT_EQ(items.size(), 16U);
      for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(Shown(items[i]), Shown(IniTextRead(text, section, std::to_string(i))))
            << "text: " << Shown(text) << "\nsection: " << section << " item: " << i;
      }
      // An index that files numbers by value could mix up 01 with 1 or 007 with 7, and the last
      // two keys are far too large to be list positions.
      for (const char* key : {"Total", "total", "01", "007", "99999999", "1000000000"}) {
        ASSERT_EQ(Shown(index.Read(section, key)), Shown(IniTextRead(text, section, key)))
            << "text: " << Shown(text) << "\nsection: " << section << " key: " << key;
      }
    }
  }
}

TEST(IniReadIndexTest, ReadsWhatTheOneKeyRuleReads) {
  RandomIni random(7);
  const std::vector<std::string> sections = {"a", "A", "b", "c", "", "a ", "x=1"};
  // The line a=b=c can be split at either equals sign, so both a and a=b ask about it. The key
  // with a line break and the one with a bracket try names that do not fit a normal line.
  const std::vector<std::string> keys = {"x", "X",   "y", "z",  "1",    "10", "Total",
                                         "a", "a=b", "",  "x ", "1\ny", "[x"};
  for (int round = 0; round < 3000; ++round) {
    std::string text = random.Text();
    // Odd rounds read a text that writes have already tidied, even rounds the raw one. The index
    // is built afterwards, so it covers the final text.
    if (round % 2 == 1) text = OneByOne(text, random.Batch());
    const IniReadIndex index(text);
    for (const std::string& section : sections) {
      for (const std::string& key : keys) {
        ASSERT_EQ(Shown(index.Read(section, key)), Shown(IniTextRead(text, section, key)))
            << "text: " << Shown(text) << "\nsection: " << section << " key: " << Shown(key);
      }
    }
  }
}

}  // namespace
}  // namespace store
