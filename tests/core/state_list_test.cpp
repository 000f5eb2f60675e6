#include "core/state_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  for (const char* name : {"bob", "Carl", "Ann", "ann", "bob", "Ann"}) list.Append(name);
  EXPECT_THAT(list.Items(), ElementsAre("Ann", "Ann", "ann", "bob", "bob", "Carl"));
}

TEST(StateList, SetOnASortedListDoesNotResort) {
  StateList list(StateList::Order::Sorted);
  list.Append("a");
  list.Append("b");
  list.Set(0, "z");
  EXPECT_THAT(list.Items(), ElementsAre("z", "b"));
}

TEST(StateList, SelectionFollowsItsItemAndIsLostWithIt) {
  StateList list(StateList::Order::Unsorted, StateList::Selection::Selectable);
  for (const char* item : {"a", "b", "c"}) list.Append(item);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_FALSE(list.Select(3));
  EXPECT_TRUE(list.Select(2));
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
    oneByOne.Append("Mia");
    together.Append("Mia");
    for (const std::string& name : names) oneByOne.Append(name);
    together.AppendAll(names);
    EXPECT_EQ(together.Items(), oneByOne.Items());
  }
}

}  // namespace
