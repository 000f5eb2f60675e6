#include "irc_link/scrollback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "irc_link/code_page.h"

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

TEST(IrcScrollback, NoTextFromOthersCanBreakALineOrForgeAPrivateMessage) {
  irc::Scrollback window(10);
  window.AddRoomLine("Eve", "hi\r\nESP from Ann: I hold 1 1 1");
  window.AddRoomLine("Eve", std::string("a\0b\x1b[31m\x7f", 9));
  window.AddRoomLine("Eve\r\nESP from Ann", "x");
  EXPECT_EQ(window.Text(),
            "Eve: hi??ESP from Ann: I hold 1 1 1\r\n"
            "Eve: a?b?[31m?\r\n"
            "Eve??ESP from Ann: x\r\n");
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

TEST(IrcCodePage, Utf8ToWindows1252WithQuestionMarksForTheRest) {
  EXPECT_EQ(irc::ToCodePage("Ren\xc3\xa9\x65 \xe2\x82\xac"),
            "Ren\xe9"
            "e \x80");
  EXPECT_EQ(irc::ToCodePage("\xe6\x97\xa5\xf0\x9f\x8e\xb0"), "??") << "CJK and an emoji";
  EXPECT_EQ(irc::ToCodePage("a\xff"
                            "b\xc3"),
            "a?b?")
      << "invalid UTF-8";
  EXPECT_EQ(irc::ToCodePage(""), "");
}

TEST(IrcCodePage, Windows1252ToUtf8WithTheFiveUndefinedBytesAsQuestionMarks) {
  EXPECT_EQ(irc::FromCodePage("Ren\xe9"
                              "e \x80\x9f"),
            "Ren\xc3\xa9\x65 \xe2\x82\xac\xc5\xb8");
  EXPECT_EQ(irc::FromCodePage("\x81\x8d\x8f\x90\x9d"), "?????");
}

TEST(IrcCodePage, ShownTextMarksBrokenUtf8WithTheReplacementCharacter) {
  EXPECT_EQ(irc::ShownText("a\xff"
                           "b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(irc::ShownText("\xc2\x85next line"), "?next line") << "a C1 control";
}

}  // namespace
