#include "irc_link/scrollback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "irc_link/formatting.h"
#include "support/hostile_text.h"

namespace {

TEST(IrcScrollback, RendersTheChatWindowAsTheHostReadsIt) {
  irc::Scrollback window(10);
  window.AddNotice("in #slots as Keeper");
  window.AddRoomLine("Keeper", "***Spinvane by Quellorn v 2.2 ***");
  window.AddEspFrom("Ann", "Register me!");
  window.AddEspTo("Ann", "Registration Accepted");
  window.AddRoomLine("bob", "hi all");
  EXPECT_EQ(window.Text(),
            "*** in #slots as Keeper\r\n"
            "Keeper: ***Spinvane by Quellorn v 2.2 ***\r\n"
            "ESP from Ann: Register me!\r\n"
            "ESP to Ann: Registration Accepted\r\n"
            "bob: hi all\r\n");
}

TEST(IrcScrollback, KeepsTheNewestLinesUpToItsBound) {
  irc::Scrollback window(2);
  window.AddRoomLine("a", "1");
  window.AddRoomLine("a", "2");
  window.AddRoomLine("a", "3");
  EXPECT_EQ(window.Text(), "a: 2\r\na: 3\r\n");
  EXPECT_EQ(window.LineCount(), 2U);
  EXPECT_EQ(irc::Scrollback(0).Text(), "") << "a bound of 0 still keeps one line";
}

// Names and texts from the network, in the room or in a private message, reach the host on one
// line of their own, whatever control characters they hold.
TEST(IrcScrollback, NoNameOrTextFromOthersCanBreakALineOrForgeOne) {
  for (const testing_support::HostileText& hostile : testing_support::HostileTexts()) {
    irc::Scrollback window(10);
    window.AddRoomLine("Bob", hostile.typed);
    window.AddEspFrom("Bob", hostile.typed);
    window.AddRoomLine(hostile.typed, "hi");
    window.AddEspFrom(hostile.typed, "hi");
    window.AddNotice(hostile.typed);
    window.AddRoomLine("Ann", "after");
    EXPECT_THAT(testing_support::HostTranscript(window.Text()),
                ::testing::ElementsAre("Bob: " + hostile.shown, "ESP from Bob: " + hostile.shown,
                                       hostile.shown + ": hi", "ESP from " + hostile.shown + ": hi",
                                       "*** " + hostile.shown, "Ann: after"))
        << hostile.what;
  }
}

TEST(IrcScrollback, ControlCharactersOutsideAsciiShowAsQuestionMarks) {
  irc::Scrollback window(10);
  window.AddRoomLine("Eve", "\xc2\x85next \xc2\x81line \xc2\x9f");  // C1: NEL, and two more
  EXPECT_EQ(window.Text(), "Eve: ?next ?line ?\r\n");
}

TEST(IrcScrollback, FormattingCodesAreDroppedAndTabsKept) {
  irc::Scrollback window(10);
  // Bold, a colour with fore- and background, a hex colour, reset, italics, underline, reverse.
  window.AddRoomLine("Ann",
                     "\x02"
                     "bold\x02 \x03"
                     "04,12red\x03 \x04"
                     "ff00ffpink\x0f \x1di\x1d\x1fu\x16r\tt");
  window.AddRoomLine("Ann",
                     "\x03"
                     "1,x and \x03"
                     "123");
  EXPECT_EQ(window.Text(), "Ann: bold red pink iur\tt\r\nAnn: ,x and 3\r\n");
}

TEST(IrcFormatting, EachIllFormedPartOfTheUtf8BecomesOneReplacementCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {"\xe2\x82", "\xef\xbf\xbd"},                              // "€" cut short at the end
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xc0\xaf\x02", "\xef\xbf\xbd\xef\xbf\xbd"},              // an overlong "/", then bold
      {"\xef\xbf\xbd \xe2\x82\xac", "\xef\xbf\xbd \xe2\x82\xac"},
  };
  for (const auto& [typed, kept] : cases) {
    EXPECT_EQ(irc::WithoutFormatting(typed), kept) << testing::PrintToString(typed);
  }
}

}  // namespace
