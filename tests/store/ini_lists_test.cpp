// Lists written straight into a text in their own layout, and read back from it, against the
// general batch writer and read index, on random snapshots and damaged variants of them.
#include "store/ini_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/state_list.h"
#include "linkkit/code_page.h"
#include "store/ini_document.h"
#include "store/ini_list_layout.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"
#include "store/snapshot_layout.h"
#include "support/test_host.h"

namespace store {
namespace {

using testing_support::Shown;

// One list for each section of a snapshot.
using SnapshotStore = std::array<core::StateList, kSnapshotLists.size()>;

// The general writer on the same entries, coded as a batch of the file is.
std::string General(std::string_view text, std::span<const IniList> lists, const IniEntry& last) {
  // Turns the lists and the last entry into the flat batch of entries that the general writer
  // takes.
  IniListEntries batch(lists, last);
  // Owns the recoded strings that the entries' views point to. A deque keeps its elements in place
  // as it grows at the end; a vector could move them and leave earlier views dangling.
  std::deque<std::string> coded;
  // Text that is already valid in the file is passed on as the same view, without a copy, so the
  // lists must outlive the call to the general writer.
  const auto code = [&coded](std::string_view host, bool oneLine) -> std::string_view {
    return IniIsFileText(host, oneLine) ? host : coded.emplace_back(IniFileText(host, oneLine));
  };
  for (IniEntry& entry : batch.Entries()) {
    // Only the value is coded as one line, which turns its line breaks into spaces.
    entry = {code(entry.section, false), code(entry.key, false), code(entry.value, true)};
  }
  return IniTextWriteAll(text, batch.Entries());
}

// The straight writer, its pieces put together; nothing when it does not take the text.
std::optional<std::string> Straight(std::string_view text, std::span<const IniList> lists,
                                    const IniEntry& last) {
  // The source hands the text out in blocks, and an empty block is its end. So the loop below must
  // stop at the first empty one.
  const auto source = IniListsText(text, lists, last);
  if (!source) return std::nullopt;
  std::string whole;
  for (std::string_view block = source->Next(); !block.empty(); block = source->Next()) {
    whole.append(block);
  }
  return whole;
}

// Makes the random items and lists of a run from a seed. The seed is named when a comparison
// fails, so the same build can repeat the run. Another standard library may give other data, since
// the standard fixes the numbers of mt19937 but not those of uniform_int_distribution.
class Night {
 public:
  explicit Night(std::uint32_t seed) : random_(seed) {}

  std::string Item() {
    // Parts that could be taken for structure or need coding: brackets, "=", line breaks, a tab, a
    // letter beyond ASCII and a whole "x=1". Pick(10) reaches the last of the 11 parts, so a part
    // added here needs a larger bound there.
    static constexpr std::array<std::string_view, 11> kParts{
        "a", "Bo", "\xC3\xA9", "[", "=", "\r", "\n", "\t", " ", "0", "x=1"};
    std::string item;
    // Zero to four parts, so empty items occur as well.
    for (int n = Pick(4); n > 0; --n) item += kParts[static_cast<std::size_t>(Pick(10))];
    return item;
  }
  // Lists of random length, an empty one left out as a snapshot leaves it, and the last entry.
  std::vector<IniList> Lists(SnapshotStore& store, bool everyList) {
    // The lists returned point into the caller's store. They are good only while it lives, and the
    // next call with the same store changes what they show.
    std::vector<IniList> lists;
    for (std::size_t l = 0; l < store.size(); ++l) {
      store[l].Clear();
      // Up to 12 items give keys up to 11, so that one-digit and two-digit keys meet in a list.
      for (int n = Pick(12); n > 0; --n) store[l].Append(Item());
      if (store[l].Count() > 0 || everyList)
        lists.push_back({kSnapshotLists[l].section, &store[l]});
    }
    return lists;
  }
  // Both ends are included: Pick(3) gives 0, 1, 2 or 3.
  int Pick(int most) { return std::uniform_int_distribution<int>(0, most)(random_); }

 private:
  std::mt19937 random_;
};

// Hand edits and damage that take a text out of the layout, or keep it in it.
using Damage = std::function<void(std::string&)>;
// Leaves the text alone when it does not hold the searched part, so a variant may do nothing to
// some seeds' texts.
void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
  if (const std::size_t at = text.find(what); at != std::string::npos) {
    text.replace(at, what.size(), with);
  }
}
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search goes on behind the replacement, so the text just put in is not searched again.
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}
// One way to change a written text. The name goes into the failure message.
struct Variant {
  const char* name;
  Damage damage;
  // True demands that the text is taken as a written layout. False demands nothing, since the
  // damage may not have found its place in the text; the results must match either way.
  bool staysInLayout;
};
// The breaks of one kind and the controls in front stay in the layout because IniTextOfFile mends
// them before the text is looked at. The added [other] section shows that the entry after the
// numbered keys may have a name other than Total.
const std::vector<Variant>& Variants() {
  static const std::vector<Variant> variants{
      {"as written", [](std::string&) {}, true},
      {"stale key beyond Total",
       [](std::string& t) { ReplaceFirst(t, "\r\n\r\n", "\r\n7=stale\r\n\r\n"); }, false},
      {"upper-case Total", [](std::string& t) { ReplaceFirst(t, "Total=", "TOTAL="); }, true},
      {"upper-case header", [](std::string& t) { ReplaceFirst(t, "[avy]", "[AVY]"); }, true},
      {"duplicate header", [](std::string& t) { t += "\r\n[plyr]\r\n0=again\r\nTotal=1\r\n"; },
       false},
      {"missing section",
       [](std::string& t) {
         const std::size_t at = t.find("[draw]");
         if (at == std::string::npos) return;
         // With the blank line after it, or before it at the end of the text.
         const std::size_t end = t.find("\r\n\r\n", at);
         // A section followed by another goes with the four bytes of its last line break and the
         // blank line.
         if (end != std::string::npos) {
           t.erase(at, end + 4 - at);
         } else {
           // [draw] is last when a later batch was the first to hold it. Then the CR LF of the
           // blank line before it goes too, or the text would end in a blank line. If the section
           // starts the text, nothing stands before it to remove.
           t.erase(at < 2 ? 0 : at - 2);
         }
       },
       true},
      {"extra key", [](std::string& t) { ReplaceFirst(t, "]\r\n", "]\r\nnote=x\r\n"); }, false},
      {"other section", [](std::string& t) { t += "\r\n[other]\r\n1=a\r\n0=b\r\nkeep=c\r\n"; },
       true},
      {"CR-only breaks", [](std::string& t) { ReplaceAll(t, "\r\n", "\r"); }, true},
      {"LF-only breaks", [](std::string& t) { ReplaceAll(t, "\r\n", "\n"); }, true},
      {"key out of order", [](std::string& t) { ReplaceFirst(t, "\r\n1=", "\r\n0="); }, false},
      {"two blank lines", [](std::string& t) { ReplaceFirst(t, "\r\n\r\n", "\r\n\r\n\r\n"); },
       false},
      {"controls in front", [](std::string& t) { t.insert(0, "\t\x01"); }, true},
      {"no final break", [](std::string& t) { t.resize(t.size() - 2); }, false},
      {"last line ends in a tab", [](std::string& t) { t.insert(t.size() - 2, "\t"); }, false},
      {"leading zero key", [](std::string& t) { ReplaceFirst(t, "\r\n0=", "\r\n00="); }, false},
  };
  return variants;
}

// A file as earlier snapshots leave it: one to three batches of random lists.
std::string EarlierSnapshots(Night& night) {
  std::string text;
  SnapshotStore earlier;
  // Counting down to 0 inclusive makes at least one batch, so the text holds at least the round.
  // The variants that cut into the last two bytes rely on that.
  for (int n = night.Pick(2); n >= 0; --n) {
    const std::string round = std::to_string(night.Pick(30));
    // Each batch is written over the text of the one before. If a list had five items and now has
    // two, the keys 4, 3 and 2 stay above the new 1 and 0.
    text = General(text, night.Lists(earlier, false), {kRoundSection, kRoundKey, round});
  }
  return text;
}

TEST(IniLists, WriteTheBytesOfTheGeneralWriter) {
  for (std::uint32_t seed = 0; seed < 400; ++seed) {
    // One generator serves all variants of a seed, so the lists drawn for a variant depend on the
    // ones before it. To repeat a failure, run the seed from its first variant; a variant added in
    // the middle changes the data of those after it.
    Night night(seed);
    const std::string earlier = EarlierSnapshots(night);
    for (const Variant& variant : Variants()) {
      std::string bytes = earlier;
      variant.damage(bytes);
      const std::string text = IniTextOfFile(bytes);
      SnapshotStore lists;
      // In about one run of four, empty lists are passed on too and not left out.
      const bool everyList = night.Pick(3) == 0;
      // The round at times ends in control characters, which the last line loses.
      const std::string round = night.Item() + (night.Pick(2) == 0 ? "\t" : "");
      const IniEntry last{kRoundSection, kRoundKey, round};
      const std::vector<IniList> chosen = night.Lists(lists, everyList);
      const std::optional<std::string> straight = Straight(text, chosen, last);
      // Without this the test could pass with a straight writer that refuses everything, since a
      // refused text is not compared.
      if (variant.staysInLayout || earlier.empty()) {
        ASSERT_TRUE(straight) << variant.name << " seed " << seed << "\n" << Shown(text);
      }
      if (straight) {
        ASSERT_EQ(Shown(*straight), Shown(General(text, chosen, last)))
            << variant.name << " seed " << seed << "\n"
            << Shown(text);
      }
    }
  }
}

TEST(IniLists, WriteLongListsAndItemsAcrossBlocks) {
  SnapshotStore lists;
  // Keys from 0 to 79999 pass through every length from one digit to five.
  for (int i = 0; i < 80'000; ++i) lists[0].Append("player" + std::to_string(i));
  // A single value of 1,500,000 bytes, so that one item alone is long, next to the list that is
  // long by its number of items.
  lists[1].Append(std::string(1'500'000, 'y'));
  lists[2].Append("caf\xC3\xA9 [bar]");
  const std::vector<IniList> all{{"plyr", &lists[0]}, {"avy", &lists[1]}, {"draw", &lists[2]}};
  const IniEntry last{"Round", "Number", "12"};
  const std::string first = General("", all, last);
  EXPECT_EQ(Straight("", all, last), first);
  // Read back a line at a time, through every change in the number of the keys' digits.
  const std::optional<IniListLayout> layout = IniListLayout::Of(first);
  ASSERT_TRUE(layout);
  std::vector<std::string> players(80'000);
  // Each value is stored at the index it comes with, so the comparison below checks the numbers as
  // well as the values.
  layout->ForNumbered("plyr", players.size(),
                      [&players](std::size_t at, std::string_view v, bool) { players[at] = v; });
  EXPECT_EQ(players, lists[0].Items());
  // Shorter now: the stale keys above stay, the rest is written again.
  for (int i = 0; i < 1'000; ++i) lists[0].Remove(lists[0].Count() - 1);
  lists[2].Set(0, "bar");
  EXPECT_EQ(Straight(first, all, last), General(first, all, last));
}

TEST(IniLists, AFileIsWrittenAsItsEntriesOneByOneInOrAndOutOfTheLayout) {
  testing_support::TempFolder folder;
  core::StateList players;
  players.Append("Ann");
  players.Append(
      "B\xC3\xB6"
      "b");
  const std::vector<IniList> lists{{"plyr", &players}};
  // The same content as the lists, spelled out as a batch: Total, then the items from 0 up, then
  // the round.
  const std::vector<IniEntry> entries{{"plyr", "Total", "2"},
                                      {"plyr", "0", "Ann"},
                                      {"plyr", "1",
                                       "B\xC3\xB6"
                                       "b"},
                                      {"Round", "Number", "4"}};
  // No file text, one in the layout, one put out of it by the note line, and one that is in it
  // only after its tab and its LF breaks are mended.
  for (const char* before :
       {"", "[plyr]\r\n0=Old\r\nTotal=1\r\n", "[plyr]\r\nnote=x\r\n0=Old\r\nTotal=1\r\n",
        "\t[plyr]\n0=Old\nTotal=1\n"}) {
    const std::filesystem::path straight = folder.Path() / "straight.ini";
    const std::filesystem::path general = folder.Path() / "general.ini";
    testing_support::WriteBytes(straight, before);
    testing_support::WriteBytes(general, before);
    ASSERT_EQ(INIwriteLists(straight, lists, {"Round", "Number", "4"}), "");
    ASSERT_EQ(INIwriteAll(general, entries), "");
    EXPECT_EQ(Shown(testing_support::ReadBytes(straight)),
              Shown(testing_support::ReadBytes(general)))
        << Shown(before);
    // The fresh write gives the same bytes for each starting text, so the note line, too, is gone.
    ASSERT_EQ(INIwriteListsFresh(straight, lists, {"Round", "Number", "4"}), "");
    // The ö takes two bytes in the host's text and is the single byte F6 in the file. The literal
    // is split because "b" would be read as a further hex digit.
    EXPECT_EQ(testing_support::ReadBytes(straight),
              "[plyr]\r\n1=B\xF6"
              "b\r\n0=Ann\r\nTotal=2\r\n\r\n[Round]\r\nNumber=4\r\n");
  }
}

// The values that a read gives, for every section and key worth asking of the text.
std::vector<std::string> Reads(
    std::string_view text,
    const std::function<std::string(std::string_view, std::string_view)>& read,
    const std::function<std::vector<std::string>(std::string_view, std::size_t)>& numbered) {
  std::vector<std::string> values;
  // AVY asks in another case than the file's, "other" is there only in one variant, and "none" is
  // in no text.
  for (const char* section : {"plyr", "AVY", "draw", "winner", "score", "Round", "other", "none"}) {
    // Besides plain keys these include what the variants add, such as "keep" and "00", and names
    // holding "=" or nothing, for which both readers must still give the same answer.
    for (const char* key :
         {"Total", "total", "Number", "keep", "0", "1", "7", "11", "00", "x", "0=a", "1=", ""}) {
      values.push_back(section + std::string("/") + key + ": " + Shown(read(section, key)));
    }
    // 14 is more than the 12 items that a list can have, so the reads also go past its end.
    for (const std::string& value : numbered(section, 14)) values.push_back(Shown(value));
  }
  values.push_back(std::to_string(text.size()));
  return values;
}

TEST(IniLists, ReadWhatTheGeneralIndexReads) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "lists.ini";
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    Night night(seed);
    const std::string earlier = EarlierSnapshots(night);
    for (const Variant& variant : Variants()) {
      std::string bytes = earlier;
      variant.damage(bytes);
      testing_support::WriteBytes(file, bytes);
      const IniReader reader(file);
      // The index works on the mended text and gives bytes in the file's code page, so its values
      // are converted here. The reader takes the file itself and gives host text already.
      const IniReadIndex index(IniTextOfFile(bytes));
      const auto fromIndex = Reads(
          bytes,
          [&index](std::string_view s, std::string_view k) {
            return linkkit::FromCodePage(index.Read(s, k));
          },
          [&index](std::string_view s, std::size_t count) {
            std::vector<std::string> values;
            index.ReadNumbered(s, count, [&values](std::string_view v) {
              values.push_back(linkkit::FromCodePage(v));
            });
            return values;
          });
      const auto fromReader = Reads(
          bytes, [&reader](std::string_view s, std::string_view k) { return reader.Read(s, k); },
          [&reader](std::string_view s, std::size_t count) {
            return reader.ReadNumbered(s, count);
          });
      ASSERT_EQ(fromReader, fromIndex) << variant.name << " seed " << seed << "\n" << Shown(bytes);
      ASSERT_EQ(reader.Result() == IniReader::Outcome::Read, !index.Empty()) << variant.name;
      const std::string text = IniTextOfFile(bytes);
      // After IniTextOfFile each LF belongs to a CR LF, so counting LF counts the ended lines. A
      // last line without a break adds one: "[a]\r\nx=1" has two lines.
      ASSERT_EQ(reader.LineCount(),
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                    (!text.empty() && !text.ends_with("\r\n") ? 1 : 0))
          << variant.name;
      if (variant.staysInLayout) {
        // Equal values alone would not show that the text was recognized as the layout.
        ASSERT_TRUE(IniListLayout::Of(text)) << variant.name << " seed " << seed;
      }
    }
  }
}

// A text is file text unless it holds a byte beyond ASCII or, as a value, a line break, wherever
// that byte stands.
TEST(IniLists, FileTextHasNoByteBeyondAsciiAndAValueNoLineBreak) {
  struct Case {
    char inserted;
    bool fileText;
    bool fileValue;
  };
  // The bytes 80 and FF are the two ends of the range beyond ASCII. A tab is a control character
  // but breaks no line, so a value may hold it.
  const Case cases[] = {{'\r', true, false},    {'\n', true, false},    {'\t', true, true},
                        {'\x80', false, false}, {'\xff', false, false}, {'~', true, true}};
  for (const Case& c : cases) {
    // Each position in each length up to 20 is tried, so a check that took several bytes at a time
    // could not miss one at a block's edge or in the rest.
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'n');
        text.insert(at, 1, c.inserted);
        EXPECT_EQ(IniIsFileText(text, false), c.fileText) << Shown(text);
        EXPECT_EQ(IniIsFileText(text, true), c.fileValue) << Shown(text);
      }
    }
  }
  EXPECT_TRUE(IniIsFileText("", true));
}

TEST(IniLists, TheLayoutIsOnlyThatOfWrittenLists) {
  struct Case {
    const char* text;
    bool layout;
  };
  // Numbered keys must fall without a gap to 0, and one more entry must close the section.
  // Sections are parted by one blank line, and a name may not come back, even in another case. The
  // text may not end in a blank line.
  const Case cases[] = {
      {"", true},
      {"[a]\r\n1=x\r\n0=y\r\nTotal=2\r\n\r\n[Round]\r\nNumber=3\r\n", true},
      {"[a]\r\n1=x\r\n0=y\r\nTotal=1\r\n", true},  // stale keys above a shorter list
      {"[a]\r\nTotal=0\r\n", true},
      {"[a]\r\n0=y\r\n", false},             // no last entry
      {"[a]\r\n1=x\r\nTotal=2\r\n", false},  // "0" missing
      {"[a]\r\n1=x\r\n0=y\r\n2=z\r\nTotal=2\r\n", false},
      {"[a]\r\nTotal=0\r\n[b]\r\nTotal=0\r\n", false},  // no blank line between
      {"[a]\r\nTotal=0\r\n\r\n[A]\r\nTotal=0\r\n", false},
      {"[a] \r\nTotal=0\r\n", false},
      {"x=1\r\n[a]\r\nTotal=0\r\n", false},
      {"[a]\r\n[b]\r\nTotal=0\r\n", false},
      {"[a]\r\nTotal\r\n", false},
      {"[a]\r\n=0\r\n", false},
      {"[a]\r\nTotal=0\r\n\r\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniListLayout::Of(c.text).has_value(), c.layout) << Shown(c.text);
  }
}

}  // namespace
}  // namespace store
