// Who is who across nick changes. A player keeps the name the host first saw, as on the chat
// client: their messages show under it and an ESP to it reaches their current nick. Someone who
// later takes a freed nick is somebody else, shown as "Nick (2)" (a blank, which no nick holds).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace irc {

class NickBook {
 public:
  // How the server compares nicks (its CASEMAPPING): "rfc1459" also folds "[]\~" to "{}|^",
  // "ascii" only letters. rfc1459 until the server says otherwise.
  void SetCaseMapping(std::string_view mapping);

  // The name shown for the person now using nick; the first sighting of a nick names them.
  std::string NameOf(std::string_view nick);
  // The person using from now uses to; from is free again.
  void Renamed(std::string_view from, std::string_view to);
  // Whether two nicks (or channel names) are the same to the server.
  [[nodiscard]] bool SameNick(std::string_view a, std::string_view b) const {
    return Folded(a) == Folded(b);
  }
  // The current nick of the person shown as name; nothing when nobody is.
  [[nodiscard]] std::optional<std::string> NickFor(std::string_view name) const;

 private:
  struct Person {
    std::string name;
    std::string nick;
  };

  [[nodiscard]] std::string Folded(std::string_view nick) const;
  std::size_t Add(std::string_view nick);
  [[nodiscard]] std::optional<std::size_t> ReturningTo(std::size_t person,
                                                       std::string_view to) const;

  bool rfc1459_ = true;
  std::vector<Person> people_;
  std::unordered_map<std::string, std::size_t> byNick_;  // folded current nick to person
  std::unordered_map<std::string, std::size_t> byName_;  // shown name to person
};

}  // namespace irc
