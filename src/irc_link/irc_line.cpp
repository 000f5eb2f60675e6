/*
 * Checks, builds and cuts the text of IRC lines. TextRoom works out how many bytes of a message
 * fit in one line, the kind of limit SplitToFit cuts to, and SplitAtBreaks separates text at line
 * breaks. The functions keep no state.
 */
#include "irc_link/irc_line.h"

#include <algorithm>

namespace irc {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpecial(char c) { return std::string_view("[]\\`_^{|}").find(c) != std::string_view::npos; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

}  // namespace

bool IsValidNick(std::string_view nick) {
  // A digit or "-" may follow but not lead: "a-1" passes, "1a" does not.
  if (nick.empty() || !(IsLetter(nick[0]) || IsSpecial(nick[0]))) return false;
  for (const char c : nick) {
    if (!IsLetter(c) && !IsDigit(c) && !IsSpecial(c) && c != '-') return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) {
  // The length is given because the literal would otherwise end at its NUL.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string CommandLine(std::string_view command, const std::vector<std::string_view>& params) {
  std::string line(command);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Only the last parameter may hold spaces: PRIVMSG with "#a" and "hi all" gives "PRIVMSG #a
    // :hi all".
    line += i + 1 == params.size() ? " :" : " ";
    line += params[i];
  }
  return line;
}

std::size_t TextRoom(std::string_view ownPrefix, std::string_view nick, std::string_view target) {
  constexpr std::size_t kLongestUser = 10;  // USERLEN with a leading "~"
  constexpr std::size_t kLongestHost = 63;  // one DNS label's worth, as common servers cut it
  // With no prefix known, a nick of 4 bytes counts as 4 + 1 + 10 + 1 + 63 = 79.
  const std::size_t prefix =
      ownPrefix.empty() ? nick.size() + 1 + kLongestUser + 1 + kLongestHost : ownPrefix.size();
  const std::size_t used = 1 + prefix + 1 + std::string_view("PRIVMSG ").size() + target.size() +
                           std::string_view(" :").size() + std::string_view("\r\n").size();
  return used >= kMaxLineBytes ? 0 : kMaxLineBytes - used;
}

std::vector<std::string> SplitToFit(std::string_view text, std::size_t maxBytes) {
  std::vector<std::string> parts;
  while (!text.empty() && maxBytes > 0) {
    std::size_t end = std::min(text.size(), maxBytes);
    std::size_t skip = 0;  // the space a part was cut at goes with neither part
    if (end < text.size()) {
      while (end > 0 && IsContinuationByte(text[end])) --end;
      // Searching from end itself lets a word that just fits stay whole: "ab cd ef" at 5 gives "ab
      // cd" and "ef".
      const std::size_t space = text.rfind(' ', end);
      if (space != std::string_view::npos && space > 0) {
        end = space;
        skip = 1;
      }
      if (end == 0) end = maxBytes;  // a room too small for one character: cut anyway
    }
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + skip);
  }
  return parts;
}

std::vector<std::string_view> SplitAtBreaks(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    // An empty line is dropped, which also makes CR LF count as one break.
    if (end != 0) lines.push_back(text.substr(0, end));
    // Needed before the step below, where npos + 1 would wrap to 0 and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace irc
