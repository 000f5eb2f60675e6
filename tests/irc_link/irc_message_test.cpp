/*
 * Checks the parser that turns one raw IRC line into prefix, command and parameters, and the
 * helper that takes the nick out of a prefix. Most of the coverage sits in a table of lines with
 * their expected messages, which one test walks through. Separate tests cover lines that hold no
 * command and parameters with control bytes, which a table of C strings could not carry past a
 * NUL.
 */
#include "irc_link/irc_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace irc {

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// IrcMessage. Without it a failed comparison would not show the fields in this readable form.
void PrintTo(const IrcMessage& message, std::ostream* out) {
  *out << "{prefix \"" << message.prefix << "\", command \"" << message.command << "\", params";
  // The quotes make an empty parameter visible and show where spaces belong to a parameter.
  for (const std::string& param : message.params) *out << " \"" << param << "\"";
  *out << "}";
}

}  // namespace irc

namespace {

using irc::IrcMessage;

// One table row. The braces of expected list prefix, command and params in that order, and an
// absent prefix is written as an empty string. The params tell an absent trailing parameter from
// an empty one: ":src AWAY" expects an empty list, while ":src AWAY :" expects a list with one
// empty string.
struct ParseCase {
  const char* line;
  IrcMessage expected;
};

// Lines from the examples of RFC 1459, RFC 2812 and the IRCv3 message-tags and parsing tests.
const ParseCase kCases[] = {
    {":WiZ NICK Kilroy", {"WiZ", "NICK", {"Kilroy"}}},
    {"PRIVMSG Angel :yes I'm receiving it !", {"", "PRIVMSG", {"Angel", "yes I'm receiving it !"}}},
    {":Angel PRIVMSG Wiz :Hello are you receiving this message ?",
     {"Angel", "PRIVMSG", {"Wiz", "Hello are you receiving this message ?"}}},
    {":Angel!wings@irc.org PRIVMSG Wiz :Are you there?",
     {"Angel!wings@irc.org", "PRIVMSG", {"Wiz", "Are you there?"}}},
    {"USER guest 0 * :Ronnie Reagan", {"", "USER", {"guest", "0", "*", "Ronnie Reagan"}}},
    {":WiZ!jto@tolsun.oulu.fi JOIN #Twilight_zone",
     {"WiZ!jto@tolsun.oulu.fi", "JOIN", {"#Twilight_zone"}}},
    {":WiZ!jto@tolsun.oulu.fi KICK #Finnish John",
     {"WiZ!jto@tolsun.oulu.fi", "KICK", {"#Finnish", "John"}}},
    {"PING :irc.funet.fi", {"", "PING", {"irc.funet.fi"}}},
    {"PING tolsun.oulu.fi", {"", "PING", {"tolsun.oulu.fi"}}},
    {":irc.example.net 001 Keeper :Welcome to the Internet Relay Network Keeper!k@h",
     {"irc.example.net", "001", {"Keeper", "Welcome to the Internet Relay Network Keeper!k@h"}}},
    {":irc.example.net 433 * Keeper :Nickname is already in use",
     {"irc.example.net", "433", {"*", "Keeper", "Nickname is already in use"}}},
    // IRCv3: tags are skipped, with or without values and escapes.
    {"@id=123AB;rose :nick!ident@host.com PRIVMSG me :Hello",
     {"nick!ident@host.com", "PRIVMSG", {"me", "Hello"}}},
    {"@a=b\\\\and\\nk;c=72\\s45;d=gh\\:764 foo", {"", "foo", {}}},
    {"@time=2011-10-19T16:40:51.620Z :Angel!angel@example.org PRIVMSG Wiz :Hello",
     {"Angel!angel@example.org", "PRIVMSG", {"Wiz", "Hello"}}},
    // The trailing parameter: empty, holding colons and spaces, or a plain last word.
    {"foo bar baz ::asdf", {"", "foo", {"bar", "baz", ":asdf"}}},
    {":src AWAY", {"src", "AWAY", {}}},
    {":src AWAY :", {"src", "AWAY", {""}}},
    {"foo bar baz :  asdf quux ", {"", "foo", {"bar", "baz", "  asdf quux "}}},
    {"foo bar baz :", {"", "foo", {"bar", "baz", ""}}},
    {":coolguy foo bar baz :asdf quux", {"coolguy", "foo", {"bar", "baz", "asdf quux"}}},
    {":gravel.mozilla.org 432  #momo :Erroneous Nickname: Illegal characters",
     {"gravel.mozilla.org", "432", {"#momo", "Erroneous Nickname: Illegal characters"}}},
    {":gravel.mozilla.org MODE #tckk +n ", {"gravel.mozilla.org", "MODE", {"#tckk", "+n"}}},
    {":services.esper.net MODE #foo-bar +o foobar  ",
     {"services.esper.net", "MODE", {"#foo-bar", "+o", "foobar"}}},
    // Line ends that reach the parser are not part of the message.
    {"PING :x\r\n", {"", "PING", {"x"}}},
    {"PING x\n", {"", "PING", {"x"}}},
};

TEST(IrcMessage, ParsesTheExamplesOfTheStandards) {
  for (const ParseCase& test : kCases) {
    // The expected message is wrapped in an optional so that a line the parser rejects fails the
    // comparison, and the line is printed to identify the row.
    EXPECT_EQ(irc::ParseIrcMessage(test.line), std::optional<IrcMessage>(test.expected))
        << test.line;
  }
}

TEST(IrcMessage, ALineWithoutACommandIsNoMessage) {
  // Tags and a prefix may each be present, alone or together, but without a command after them the
  // result is nullopt, not a message with an empty command.
  for (const char* line : {"", "\r\n", ":prefix", ":prefix ", "@tags", "@tags :prefix", "   "}) {
    EXPECT_EQ(irc::ParseIrcMessage(line), std::nullopt) << line;
  }
}

TEST(IrcMessage, ControlCharactersInsideParametersStayForTheReaderToHandle) {
  constexpr char kLine[] = ":a!b@c PRIVMSG #x :one\x01two\0three";
  // The size of the array counts the NUL in the middle as well as the closing one; taking off 1
  // drops only the latter. Building the string from the pointer alone would stop after "two".
  const std::string line(kLine, sizeof kLine - 1);
  const std::optional<IrcMessage> message = irc::ParseIrcMessage(line);
  ASSERT_TRUE(message.has_value());
  // 13 bytes: "one" 3, the control byte 1, "two" 3, NUL 1 and "three" 5.
  EXPECT_EQ(message->params.back(), std::string("one\x01two\0three", 13));
}

// The nick ends at "!" or, when there is no user part, at "@". A prefix with neither, such as a
// server name, comes back whole.
TEST(IrcMessage, NickOfPrefix) {
  EXPECT_EQ(irc::NickOfPrefix("Angel!wings@irc.org"), "Angel");
  EXPECT_EQ(irc::NickOfPrefix("Angel@irc.org"), "Angel");
  EXPECT_EQ(irc::NickOfPrefix("irc.example.net"), "irc.example.net");
  EXPECT_EQ(irc::NickOfPrefix(""), "");
}

}  // namespace
