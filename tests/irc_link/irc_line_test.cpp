/*
 * Pins down the text rules for IRC lines: which nicks are valid, how a command is put together and
 * how long text is cut to fit. The sizes are in bytes, as the protocol counts them, so a character
 * of several bytes has to move to the next part whole. TextRoom gives the space left for text in
 * one relayed line, and SplitToFit takes such a limit.
 */
#include "irc_link/irc_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(IrcLine, NickGrammar) {
  for (const char* nick : {"Ann", "[Ann]", "b\\o^b", "{Lee}|", "`x", "_a-1", "A1234567890"}) {
    EXPECT_TRUE(irc::IsValidNick(nick)) << nick;
  }
  // A leading digit or dash, a space, a non-ASCII letter and the characters that separate parts of
  // an IRC line are refused.
  for (const char* nick : {"", "1abc", "-abc", "Mary Jane", "a,b", "a:b", "#chan", "Ren\xc3\xa9",
                           "a\r\nQUIT", "a!b", "a@b", "a*"}) {
    EXPECT_FALSE(irc::IsValidNick(nick)) << nick;
  }
}

TEST(IrcLine, LineBreaksAreFound) {
  EXPECT_FALSE(irc::HasLineBreak("plain text\t with a tab"));
  EXPECT_TRUE(irc::HasLineBreak("a\rb"));
  EXPECT_TRUE(irc::HasLineBreak("a\nb"));
  // The explicit length keeps the NUL in the string, and a NUL counts as a break like CR and LF.
  EXPECT_TRUE(irc::HasLineBreak(std::string("a\0b", 3)));
}

TEST(IrcLine, CommandLineSendsTheLastParameterAsTrailing) {
  EXPECT_EQ(irc::CommandLine("PRIVMSG", {"#slots", "I hold 1 0 1"}),
            "PRIVMSG #slots :I hold 1 0 1");
  // The colon goes before the last parameter even when it is a single word.
  EXPECT_EQ(irc::CommandLine("NICK", {"Keeper"}), "NICK :Keeper");
  EXPECT_EQ(irc::CommandLine("QUIT", {}), "QUIT");
}

TEST(IrcLine, TextRoomLeavesSpaceForTheRelayedPrefix) {
  // ":Keeper!k@host PRIVMSG #slots :" and CR LF around the text fill exactly 512 bytes.
  const std::string prefix = "Keeper!k@host";
  const std::size_t room = irc::TextRoom(prefix, "Keeper", "#slots");
  // The terms are the colon, the prefix, a space, "PRIVMSG ", "#slots", " :", the text and CR LF.
  // With the 13-byte prefix the fixed parts take 33 bytes, which leaves 479 of 512.
  EXPECT_EQ(1 + prefix.size() + 1 + 8 + 6 + 2 + room + 2, irc::kMaxLineBytes);
  EXPECT_LT(irc::TextRoom("", "Keeper", "#slots"), room) << "an unknown prefix is assumed long";
  // A prefix longer than the whole line gives zero and does not wrap round below it.
  EXPECT_EQ(irc::TextRoom(std::string(600, 'x'), "Keeper", "#slots"), 0U);
}

TEST(IrcLine, SplitToFitCutsAtSpacesAndNeverInsideACharacter) {
  EXPECT_THAT(irc::SplitToFit("", 10), IsEmpty());
  EXPECT_THAT(irc::SplitToFit("short", 10), ElementsAre("short"));
  // "one two three" would be 13 bytes and "three four" 10, both over 9. The space at a cut is
  // dropped.
  EXPECT_THAT(irc::SplitToFit("one two three four", 9), ElementsAre("one two", "three", "four"));
  // Without a space to cut at, a word is cut at the limit itself.
  EXPECT_THAT(irc::SplitToFit("abcdefghij", 4), ElementsAre("abcd", "efgh", "ij"));
  // "é" is two bytes: a cut between them would leave invalid UTF-8 on both sides.
  EXPECT_THAT(irc::SplitToFit("a\xc3\xa9\xc3\xa9", 4), ElementsAre("a\xc3\xa9", "\xc3\xa9"));
  for (const std::string& part : irc::SplitToFit(std::string(1000, 'x') + " tail", 400)) {
    EXPECT_LE(part.size(), 400U);
  }
}

TEST(IrcLine, SplitAtBreaksDropsEmptyLines) {
  // CR LF gives one break here, as the empty piece between the two is dropped.
  EXPECT_THAT(irc::SplitAtBreaks("a\r\nb\rc\nd"), ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(irc::SplitAtBreaks("\r\n\r\nonly\r\n"), ElementsAre("only"));
  EXPECT_THAT(irc::SplitAtBreaks(""), IsEmpty());
}

}  // namespace
