/*
 * Makes nicks in two steps: characters are replaced one by one, then the result grows until its
 * folded form is new. Earlier names therefore keep the plainer form.
 */
#include "irc_players/player_nicks.h"

#include <set>

#include "irc_link/irc_line.h"

namespace ircplayers {
namespace {

// A nick as servers compare them (RFC 1459 case mapping, the strictest in use).
std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '[') c = '{';
    if (c == ']') c = '}';
    if (c == '\\') c = '|';
    if (c == '~') c = '^';
  }
  return text;
}

std::string NickOf(const std::string& name) {
  std::string nick;
  for (const char c : name) {
    const std::string one(1, c);
    // The first character is tested alone and later ones behind an "a", so a character allowed
    // only after the start is kept there.
    nick += irc::IsValidNick(nick.empty() ? one : "a" + one) ? c : '_';
  }
  return nick.empty() ? "_" : nick;
}

}  // namespace

std::vector<std::string> NicksOf(const std::vector<std::string>& names) {
  std::vector<std::string> nicks;
  std::set<std::string> taken;
  for (const std::string& name : names) {
    // "Ann", "ann", "ANN" become "Ann", "ann_", "ANN__": the third also clashes with the second's
    // folded form.
    std::string nick = NickOf(name);
    while (taken.contains(Folded(nick))) nick += '_';
    taken.insert(Folded(nick));
    nicks.push_back(std::move(nick));
  }
  return nicks;
}

}  // namespace ircplayers
