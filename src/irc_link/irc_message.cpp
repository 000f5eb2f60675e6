#include "irc_link/irc_message.h"

namespace irc {
namespace {

// Parameters are separated by one or more spaces; RFC 2812 allows exactly one, servers send more.
void SkipSpaces(std::string_view& text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
}

std::string_view TakeWord(std::string_view& text) {
  const std::size_t end = text.find(' ');
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return word;
}

}  // namespace

std::optional<IrcMessage> ParseIrcMessage(std::string_view line) {
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with('@')) {  // IRCv3 tags: the host has no use for them
    TakeWord(line);
    SkipSpaces(line);
  }
  IrcMessage message;
  if (line.starts_with(':')) {
    line.remove_prefix(1);
    message.prefix = TakeWord(line);
    SkipSpaces(line);
  }
  message.command = TakeWord(line);
  if (message.command.empty()) return std::nullopt;
  for (SkipSpaces(line); !line.empty(); SkipSpaces(line)) {
    if (line.starts_with(':')) {
      message.params.emplace_back(line.substr(1));
      break;
    }
    message.params.emplace_back(TakeWord(line));
  }
  return message;
}

std::string_view NickOfPrefix(std::string_view prefix) {
  return prefix.substr(0, prefix.find_first_of("!@"));
}

}  // namespace irc
