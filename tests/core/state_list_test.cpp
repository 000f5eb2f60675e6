/*
 * Checks the list of texts in two ways. Short cases with written-out items fix what a single call
 * does at the edges: positions outside the list, sorted insertion, the selection, lines taken in
 * and handed out. The longer tests draw random changes from a fixed seed and make them both on the
 * list and on something simpler, another list changed one item at a time or a plain vector, then
 * compare the two. In those tests both sides must get every change from the same draw, or they
 * part for good.
 */
#include "core/state_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using core::StateList;
using ::testing::ElementsAre;

StateList Unsorted(std::initializer_list<const char*> items) {
  StateList list;
  for (const char* item : items) list.Append(item);
  return list;
}

TEST(StateList, ReadsOutsideTheListGiveTheEmptyText) {
  const StateList list = Unsorted({"a"});
  EXPECT_EQ(list.Item(0), "a");
  EXPECT_EQ(list.Item(1), "");
  EXPECT_EQ(list.Item(-1), "");
  EXPECT_EQ(StateList().Item(0), "");
}

TEST(StateList, SetReplacesInPlaceAppendsAtCountAndIgnoresFartherPositions) {
  StateList list = Unsorted({"a", "b"});
  list.Set(0, "z");
  list.Set(2, "c");
  // The list now holds three items, so position 3 would append but 5 lies beyond it: the text is
  // dropped, and no empty items fill the gap.
  list.Set(5, "lost");
  list.Set(-1, "lost");
  EXPECT_THAT(list.Items(), ElementsAre("z", "b", "c"));
}

TEST(StateList, SetAtCountOfAnEmptyListAppends) {
  StateList list;
  list.Set(0, "07");
  EXPECT_THAT(list.Items(), ElementsAre("07"));
}

TEST(StateList, RemoveMovesLaterItemsUp) {
  StateList list = Unsorted({"0", "1", "2", "3", "4"});
  list.Remove(2);
  EXPECT_THAT(list.Items(), ElementsAre("0", "1", "3", "4"));
  list.Remove(9);
  EXPECT_EQ(list.Count(), 4);
}

TEST(StateList, SortedListInsertsByCaseInsensitiveOrderWithExactCopiesTogether) {
  StateList list(StateList::Order::Sorted);
  // In plain byte order "Carl" would stand before "ann" and "bob". The last "Ann" arrives when
  // "ann" is already there and must still go beside the first "Ann", not after "ann".
  for (const char* name : {"bob", "Carl", "Ann", "ann", "bob", "Ann"}) list.Append(name);
  EXPECT_THAT(list.Items(), ElementsAre("Ann", "Ann", "ann", "bob", "bob", "Carl"));
}

// Set alone can put a sorted list out of order, and the list says so until it is emptied; an
// unsorted list is never in order.
TEST(StateList, SetOnASortedListDoesNotResort) {
  StateList list(StateList::Order::Sorted);
  list.Append("a");
  list.AppendAll({"c", "b"});
  EXPECT_TRUE(list.IsInOrder());
  list.Set(0, "z");
  EXPECT_THAT(list.Items(), ElementsAre("z", "b", "c"));
  EXPECT_FALSE(list.IsInOrder());
  list.Append("d");
  EXPECT_FALSE(list.IsInOrder());
  list.Clear();
  list.Append("a");
  EXPECT_TRUE(list.IsInOrder());
  EXPECT_FALSE(StateList().IsInOrder());
}

TEST(StateList, SelectionFollowsItsItemAndIsLostWithIt) {
  StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
  for (const char* item : {"a", "b", "c"}) list.Append(item);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_FALSE(list.Select(3));
  EXPECT_TRUE(list.Select(2));
  // The selected "c" slides from position 2 to 1 when "a" goes. The next removal, at 1, takes "c"
  // itself, and the selection must not pass to a neighbour.
  list.Remove(0);
  EXPECT_EQ(list.Selected(), 1);
  list.Remove(1);
  EXPECT_EQ(list.Selected(), -1);
  list.Select(0);
  list.Clear();
  EXPECT_EQ(list.Selected(), -1);
}

TEST(StateList, HoldsFarMoreThanSixteenBitPositions) {
  StateList list;
  // The count passes 32767, the largest signed 16-bit number. After the loop it is 40000, so the
  // Set at that position appends.
  for (int i = 0; i < 40000; ++i) list.Append(std::to_string(i));
  list.Set(40000, "end");
  EXPECT_EQ(list.Count(), 40001);
  EXPECT_EQ(list.Item(32767), "32767");
  EXPECT_EQ(list.Item(40000), "end");
}

}  // namespace

namespace {

TEST(StateList, AppendAllGivesTheOrderOfAppendingOneByOne) {
  const std::vector<std::string> names = {"bob", "Ann", "ann", "Émile", "Emile", "carl",
                                          "Bob", "ann", "",    " ann",  "Zed",   "émile"};
  for (const auto order : {StateList::Order::Unsorted, StateList::Order::Sorted}) {
    StateList oneByOne(order);
    StateList together(order);
    // Both lists start with one item, so the sorted batch has to merge around "Mia" rather than
    // fill an empty list: "carl" goes before it and "Zed" after.
    oneByOne.Append("Mia");
    together.Append("Mia");
    for (const std::string& name : names) oneByOne.Append(name);
    together.AppendAll(names);
    EXPECT_EQ(together.Items(), oneByOne.Items());
  }
}

// Batches whose names all begin alike, some of them prefixes of others, some equal but for case
// or accents, some repeated: merged at once they stand as appended one by one. A few batches are
// long, as large batches are sorted by their keys' bits first.
TEST(StateList, AppendAllOfNamesWithALongSharedBeginningGivesTheOrderOfOneByOne) {
  // mt19937 gives the same numbers for a seed on every platform, and they are cut down with %
  // rather than by a library distribution, whose results may differ; a failing trial number can
  // therefore be run again.
  std::mt19937 random(5);
  const std::vector<std::string> endings = {"",   "a",  "A", "\xc3\xa9", "e",  "E", " ", "aa",
                                            "ab", "Ab", "b", "z",        "10", "9", "~"};
  for (int trial = 0; trial < 200; ++trial) {
    const std::string shared = trial % 2 == 0 ? "Player " : "Ann";
    std::vector<std::string> names;
    // Trials 0, 50, 100 and 150 take 3000 names, the others 0 to 39. All four are even trials, so
    // the long batches share "Player ".
    for (std::size_t i = trial % 50 == 0 ? 3000 : random() % 40; i > 0; --i) {
      std::string name = shared;
      // No ending at all gives the shared beginning alone, and different draws can meet in one
      // name: "a" twice and "aa" once both give "Player aa".
      for (std::size_t part = random() % 4; part > 0; --part)
        name += endings[random() % endings.size()];
      names.push_back(name);
    }
    StateList oneByOne(StateList::Order::Sorted);
    StateList together(StateList::Order::Sorted);
    for (const char* name : {"Player 5", "Anna"}) {
      oneByOne.Append(name);
      together.Append(name);
    }
    together.AppendAll({"Zoe"});  // the list keeps collation keys from here on
    oneByOne.Append("Zoe");
    for (const std::string& name : names) oneByOne.Append(name);
    together.AppendAll(names);
    ASSERT_EQ(together.Items(), oneByOne.Items()) << "trial " << trial;
  }
}

TEST(StateList, AppendAllOfABatchInOrderAfterTheLastItemKeepsTheOrderOfOneByOne) {
  StateList oneByOne(StateList::Order::Sorted);
  StateList together(StateList::Order::Sorted);
  for (const char* name : {"Ann", "bob"}) {
    oneByOne.Append(name);
    together.Append(name);
  }
  // The batch starts with a copy of the last item, "bob", the edge of what still counts as coming
  // after it.
  const std::vector<std::string> later = {"bob", "Bob", "carl", "Carl", "Zed"};
  for (const std::string& name : later) oneByOne.Append(name);
  together.AppendAll(later);
  EXPECT_EQ(together.Items(), oneByOne.Items());
}

TEST(StateList, LinesAreItemsLikeAnyOther) {
  core::PackedLines lines;
  for (const char* line : {"first", "", "  third line", "first"}) lines.Add(line);
  StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
  list.Append("gone");
  list.Select(0);
  list.AssignLines(std::move(lines));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.View(2), "  third line");
  EXPECT_EQ(list.View(4), "");
  EXPECT_EQ(list.LastPositionOf("first"), 3);
  EXPECT_EQ(list.Item(1), "");
  EXPECT_THAT(list.Items(), ElementsAre("first", "", "  third line", "first"));
  // A list filled with lines goes on taking single changes. Removing position 0 moves the last
  // "first" from 3 to 2.
  list.Remove(0);
  list.Append("fifth");
  EXPECT_THAT(list.Items(), ElementsAre("", "  third line", "first", "fifth"));
  EXPECT_EQ(list.LastPositionOf("first"), 2);
}

TEST(StateList, TakingTheLinesEmptiesTheListAndHandsOverWhatItHeld) {
  core::PackedLines lines;
  lines.Add("a");
  StateList list;
  list.AssignLines(std::move(lines));
  core::PackedLines taken = list.TakeLines();
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(taken.Count(), 1U);
  EXPECT_EQ(taken.Line(0), "a");
  // "b" was appended, not brought in as lines, so no lines come back, yet the list is emptied all
  // the same.
  list.Append("b");
  EXPECT_EQ(list.TakeLines().Count(), 0U);
  EXPECT_EQ(list.Count(), 0);
}

TEST(StateList, RemoveIfRemovesEveryMatchAndTheSelectionFollowsItsItem) {
  StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
  for (const char* item : {"x", "a", "x", "b", "x"}) list.Append(item);
  // "b" is selected at 3, behind two matches at 0 and 2, so it ends at 1. The match at 4 lies
  // after it and must not count.
  list.Select(3);
  list.RemoveIf([](std::ptrdiff_t, std::string_view item) { return item == "x"; });
  EXPECT_THAT(list.Items(), ElementsAre("a", "b"));
  EXPECT_EQ(list.Selected(), 1);
  list.RemoveIf([](std::ptrdiff_t position, std::string_view) { return position == 1; });
  EXPECT_THAT(list.Items(), ElementsAre("a"));
  EXPECT_EQ(list.Selected(), -1);
}

// Every change, in any order, on lists of every kind: the positions found by text are the last
// ones holding it, as a search of the items gives, and the items are those of appending one at a
// time.
TEST(StateList, LookupsByTextFollowEveryChange) {
  std::mt19937 random(5);
  const auto name = [&random] { return "n" + std::to_string(random() % 60); };
  for (const auto order : {StateList::Order::Unsorted, StateList::Order::Sorted}) {
    StateList list(order);
    // The model is a StateList too, but it is changed only by Append, Set, Remove and Clear, never
    // by a batch call, and its own lookups are not used: expected positions come from scanning its
    // items.
    StateList model(order);
    for (int step = 0; step < 3000; ++step) {
      switch (random() % 7) {
        case 0: {
          const std::string item = name();
          list.Append(item);
          model.Append(item);
          break;
        }
        case 1: {
          std::vector<std::string> items;
          for (int i = static_cast<int>(random() % 30); i > 0; --i) items.push_back(name());
          if (random() % 2 == 0) std::sort(items.begin(), items.end());
          list.AppendAll(items);
          for (const std::string& item : items) model.Append(item);
          break;
        }
        case 2: {
          if (order == StateList::Order::Sorted) break;  // a sorted list stays in order
          const auto at = static_cast<std::ptrdiff_t>(random() % 80);
          const std::string item = name();
          list.Set(at, item);
          model.Set(at, item);
          break;
        }
        case 3: {
          const auto at = static_cast<std::ptrdiff_t>(random() % 80);
          list.Remove(at);
          model.Remove(at);
          break;
        }
        case 4: {
          const std::string gone = name();
          list.RemoveIf([&](std::ptrdiff_t, std::string_view item) { return item == gone; });
          // Going backwards, a removal shifts only items already looked at; going forwards, the
          // item after each match would be skipped.
          for (std::ptrdiff_t i = model.Count() - 1; i >= 0; --i) {
            if (model.Item(i) == gone) model.Remove(i);
          }
          break;
        }
        case 5: {
          if (order == StateList::Order::Sorted) break;  // lines are never sorted
          // TakeLines empties the list and gives back what lines it held, which are cleared,
          // filled again and returned to it. The model is cleared to match.
          core::PackedLines lines = list.TakeLines();
          lines.Clear();
          model.Clear();
          for (int i = static_cast<int>(random() % 40); i > 0; --i) {
            const std::string item = name();
            lines.Add(item);
            model.Append(item);
          }
          list.AssignLines(std::move(lines));
          break;
        }
        default:
          // This branch comes up about once in seven steps and clears in one of twenty of those,
          // about every 140 steps, so the lists have time to grow.
          if (random() % 20 == 0) {
            list.Clear();
            model.Clear();
          }
          break;
      }
      const std::string probe = name();
      std::ptrdiff_t last = -1;
      for (std::ptrdiff_t i = 0; i < model.Count(); ++i) {
        if (model.Item(i) == probe) last = i;
      }
      ASSERT_EQ(list.LastPositionOf(probe), last) << step;
      ASSERT_EQ(list.Contains(probe), last >= 0) << step;
      // Many texts looked up at once, more than one batch of them, tell the same as a search.
      std::vector<std::string> probes;
      for (int i = static_cast<int>(random() % 80); i > 0; --i) probes.push_back(name());
      const std::vector<std::string_view> views(probes.begin(), probes.end());
      // At most 79 probes are drawn, so 80 places hold an answer for each view.
      std::array<bool, 80> found{};
      list.ContainsEach(views, found);
      const std::vector<std::string>& items = model.Items();
      for (std::size_t i = 0; i < views.size(); ++i) {
        const bool there = std::find(items.begin(), items.end(), views[i]) != items.end();
        ASSERT_EQ(found[i], there) << step << " " << views[i];
      }
      if (step % 10 == 0) {
        ASSERT_EQ(list.Items(), model.Items()) << step;
      }
    }
  }
}

// Short items (a round's marks, reels and holds) are kept apart from strings until a longer one
// comes: through every change, and across that switch, the list reads as a plain vector of the
// same items, and a batch of lookups finds what one lookup at a time finds.
TEST(StateList, ShortItemsReadAsStringsThroughEveryChange) {
  std::mt19937 random(9);
  const auto item = [&random] {
    switch (random() % 9) {
      case 0:
        return std::string();
      case 1:
        return std::string(core::ShortItems::kMostBytes, 'z');
      case 2:
        return std::string(core::ShortItems::kMostBytes + 1, 'z');  // too long: strings from now
      default:
        return std::to_string(random() % 12);
    }
  };
  for (int run = 0; run < 40; ++run) {
    StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
    std::vector<std::string> model;
    for (int step = 0; step < 200; ++step) {
      // Even runs always draw from item, so a text too long for short items is likely to come
      // early. Odd runs do so for one text in eight and otherwise take "0", "1" or "2", so a too
      // long one is drawn about once in 72 and the list can stay with short items for longer.
      const std::string text =
          random() % 8 == 0 || run % 2 == 0 ? item() : std::to_string(step % 3);
      switch (random() % 6) {
        case 0:
          list.Append(text);
          model.push_back(text);
          break;
        case 1: {
          // The range ends one past the count: with 5 items, 0 to 4 replace, 5 appends and 6 must
          // change nothing.
          const auto at = static_cast<std::size_t>(random() % (model.size() + 2));
          list.Set(static_cast<std::ptrdiff_t>(at), text);
          if (at < model.size()) model[at] = text;
          if (at == model.size()) model.push_back(text);
          break;
        }
        case 2: {
          // A new order with positions past the end, as the standings give a shorter list.
          std::vector<std::size_t> from(model.size() + random() % 3);
          for (std::size_t k = 0; k < from.size(); ++k) from[k] = k;
          std::shuffle(from.begin(), from.end(), random);
          // from[k] is the old position of the item that comes to stand at k, not the place where
          // item k goes.
          list.Rearrange(from);
          std::vector<std::string> rearranged;
          for (const std::size_t at : from)
            rearranged.push_back(at < model.size() ? model[at] : "");
          model = rearranged;
          break;
        }
        case 3:
          // An empty model would make the remainder below a division by zero.
          if (!model.empty()) {
            const auto at = static_cast<std::size_t>(random() % model.size());
            list.Remove(static_cast<std::ptrdiff_t>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
          }
          break;
        case 4:
          if (random() % 10 == 0) {
            list.Clear();
            model.clear();
            list.Reserve(5);
          }
          break;
        default:
          if (random() % 10 == 0) {
            ASSERT_EQ(list.Items(), model) << run << " " << step;
          }
          break;
      }
      ASSERT_EQ(list.Count(), static_cast<std::ptrdiff_t>(model.size()));
      for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list.View(static_cast<std::ptrdiff_t>(i)), model[i]) << run << " " << step;
      }
      std::vector<std::string> probes;
      for (int i = static_cast<int>(random() % 40); i > 0; --i) probes.push_back(item());
      const std::vector<std::string_view> views(probes.begin(), probes.end());
      std::vector<std::ptrdiff_t> positions(views.size());
      list.LastPositionOfEach(views, positions);
      for (std::size_t i = 0; i < views.size(); ++i) {
        const auto last = std::find(model.rbegin(), model.rend(), probes[i]);
        // A reverse iterator counts from the end: a match at index 3 of 5 items is one step from
        // rbegin(), so rend() - last is 4 and the position 3.
        const std::ptrdiff_t expected =
            last == model.rend() ? -1 : static_cast<std::ptrdiff_t>(model.rend() - last - 1);
        ASSERT_EQ(positions[i], expected) << run << " " << step << " " << probes[i];
        ASSERT_EQ(list.LastPositionOf(probes[i]), expected);
      }
    }
  }
}

TEST(StateList, RearrangingDropsTheSelectionAndCountsAsAChange) {
  StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
  for (const char* item : {"1", "22", "a longer item"}) list.Append(item);
  list.Select(1);
  const std::uint64_t before = list.Revision();
  // Four positions from three items: 2, 0 and 1 take the old items, and 5, past the end, gives an
  // empty one, so the count grows to 4.
  const std::array<std::size_t, 4> from{2, 0, 5, 1};
  list.Rearrange(from);
  EXPECT_THAT(list.Items(), ElementsAre("a longer item", "1", "", "22"));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_NE(list.Revision(), before);
}

}  // namespace
