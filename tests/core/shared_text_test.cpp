/*
 * Checks a text that shares its buffer until someone changes it: a share handed out earlier keeps
 * its content through later edits, replacement and assignment.
 */
#include "core/shared_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(SharedText, AShareKeepsTheTextItWasGivenWhateverComesAfter) {
  core::SharedText text("first");
  const std::shared_ptr<const std::string> share = text.Share();
  text.Edit().append(" edited");
  EXPECT_EQ(text.Text(), "first edited");
  const std::shared_ptr<const std::string> second = text.Share();
  text = "replaced";
  EXPECT_EQ(*share, "first");
  EXPECT_EQ(*second, "first edited");
  EXPECT_EQ(text.Text(), "replaced");
}

TEST(SharedText, ANewTextTakesTheRoomOfTheOldOneOnlyWhenNobodySharesIt) {
  core::SharedText text(std::string(1000, 'a'));
  const char* room = text.Text().data();
  // With no share alive, Replace empties the text but keeps its buffer, so the data pointer stays
  // the same.
  text.Replace().append("b");
  EXPECT_EQ(text.Text().data(), room);
  const std::shared_ptr<const std::string> share = text.Share();
  text.Replace().append("c");
  EXPECT_NE(text.Text().data(), room);
  EXPECT_EQ(*share, "b");
}

}  // namespace
