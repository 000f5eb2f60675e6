#include "irc_link/nick_book.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(IrcNickBook, APlayerKeepsTheFirstNameAcrossNickChanges) {
  irc::NickBook book;
  EXPECT_EQ(book.NameOf("Ann"), "Ann");
  book.Renamed("Ann", "Ann_away");
  EXPECT_EQ(book.NameOf("Ann_away"), "Ann");
  EXPECT_EQ(book.NickFor("Ann"), std::optional<std::string>("Ann_away"));
  book.Renamed("Ann_away", "Annie");
  EXPECT_EQ(book.NameOf("Annie"), "Ann");
  EXPECT_EQ(book.NickFor("Ann"), std::optional<std::string>("Annie"));
}

TEST(IrcNickBook, WhoeverTakesAFreedNickIsSomebodyElse) {
  irc::NickBook book;
  book.NameOf("Ann");
  book.Renamed("Ann", "Annie");
  EXPECT_EQ(book.NameOf("Ann"), "Ann (2)");
  EXPECT_EQ(book.NickFor("Ann (2)"), std::optional<std::string>("Ann"));
  EXPECT_EQ(book.NickFor("Ann"), std::optional<std::string>("Annie"));
  book.Renamed("Ann", "Zed");
  EXPECT_EQ(book.NameOf("Ann"), "Ann (3)");
}

TEST(IrcNickBook, APlayerBackUnderAStandInNickIsThemselvesOnceTheyTakeTheirOwnAgain) {
  irc::NickBook book;
  book.NameOf("Ann");
  EXPECT_EQ(book.NameOf("Ann_"), "Ann_") << "speaks once while the lost connection holds Ann";
  book.Renamed("Ann_", "Ann");
  EXPECT_EQ(book.NameOf("Ann"), "Ann");
  EXPECT_EQ(book.NickFor("Ann"), std::optional<std::string>("Ann"));
  EXPECT_EQ(book.NickFor("Ann_"), std::nullopt);

  book.NameOf("Bob");
  book.Renamed("Bob", "Bobby");
  book.NameOf("Bob2");
  book.Renamed("Bob2", "Bob");
  EXPECT_EQ(book.NameOf("Bob"), "Bob2") << "Bob is Bobby now: this is someone else";
}

TEST(IrcNickBook, NicksCompareAsTheServerComparesThem) {
  irc::NickBook book;
  EXPECT_EQ(book.NameOf("[Lee]"), "[Lee]");
  EXPECT_EQ(book.NameOf("{lee}"), "[Lee]") << "RFC 1459 folds [] to {}";
  book.SetCaseMapping("ascii");
  EXPECT_EQ(book.NameOf("[LEE]"), "[Lee]");
  EXPECT_EQ(book.NameOf("{lee}"), "{lee}");
}

TEST(IrcNickBook, ANickTakenOverByARenameLeavesItsOldHolderWithoutOne) {
  irc::NickBook book;
  book.NameOf("Ann");
  book.NameOf("Bob");
  book.Renamed("Ann", "Bob");  // the server let Bob's nick go unseen, then Ann took it
  EXPECT_EQ(book.NameOf("Bob"), "Ann");
  EXPECT_EQ(book.NickFor("Bob"), std::nullopt);
  EXPECT_EQ(book.NickFor("Nobody"), std::nullopt);
}

}  // namespace
