// Building the lines the client sends: one command with its parameters, checked so that nothing
// from outside can end a line early or smuggle in a second command.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

// The longest line a server takes or relays, its CR LF included.
inline constexpr std::size_t kMaxLineBytes = 512;

// A nick as RFC 2812 spells it: a letter or one of "[]\`_^{|}", then letters, digits, those and
// "-". Length is the server's business.
bool IsValidNick(std::string_view nick);
// True when text holds CR, LF or NUL, which would end or cut an IRC line.
bool HasLineBreak(std::string_view text);

// "COMMAND a b :last" without CR LF; the last parameter is always sent as the trailing one.
std::string CommandLine(std::string_view command, const std::vector<std::string_view>& params);

// Bytes left for the text of "PRIVMSG target :text" once the server puts ":ownPrefix " in front
// and CR LF behind. ownPrefix is "nick!user@host" as the server relays our lines; where it is not
// known yet, the longest user and host names that servers commonly allow are assumed.
std::size_t TextRoom(std::string_view ownPrefix, std::string_view nick, std::string_view target);

// Splits text into pieces of at most maxBytes bytes, never inside a UTF-8 sequence, at the last
// space of a piece where there is one. Empty text gives no piece.
std::vector<std::string> SplitToFit(std::string_view text, std::size_t maxBytes);

// The text at the breaks CR LF, CR and LF, empty lines left out.
std::vector<std::string_view> SplitAtBreaks(std::string_view text);

}  // namespace irc
