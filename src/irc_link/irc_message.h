// One IRC protocol line taken apart: the pure grammar of RFC 1459 and RFC 2812, with the IRCv3
// message tags skipped. No socket and no state, so it is tested from tables and fuzzed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

struct IrcMessage {
  std::string prefix;               // without the ":"; empty when the line has none
  std::string command;              // a word or a three-digit numeric, as sent
  std::vector<std::string> params;  // the trailing parameter, when present, is the last one

  bool operator==(const IrcMessage&) const = default;
};

// Parses one line without its CR LF (a trailing CR or LF is tolerated). Nothing for a line with
// no command.
std::optional<IrcMessage> ParseIrcMessage(std::string_view line);

// The nick of a prefix "nick!user@host"; the whole prefix when it is a server's name.
std::string_view NickOfPrefix(std::string_view prefix);

}  // namespace irc
