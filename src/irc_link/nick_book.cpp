#include "irc_link/nick_book.h"

namespace irc {

void NickBook::SetCaseMapping(std::string_view mapping) {
  const bool rfc1459 = mapping != "ascii";
  if (rfc1459 == rfc1459_) return;
  rfc1459_ = rfc1459;
  // The keys were folded under the old rule and would no longer be found, so they are built anew.
  byNick_.clear();
  for (std::size_t person = 0; person < people_.size(); ++person) {
    if (!people_[person].nick.empty()) byNick_[Folded(people_[person].nick)] = person;
  }
}

std::string NickBook::Folded(std::string_view nick) const {
  std::string folded(nick);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (rfc1459_) {
      if (c == '[') c = '{';
      if (c == ']') c = '}';
      if (c == '\\') c = '|';
      if (c == '~') c = '^';
    }
  }
  return folded;
}

std::size_t NickBook::Add(std::string_view nick) {
  std::string name(nick);
  // If "Ann" became "Bob" and a new "Ann" appears, the newcomer is named "Ann (2)".
  for (int number = 2; byName_.contains(name); ++number) {
    name = std::string(nick) + " (" + std::to_string(number) + ")";
  }
  const std::size_t person = people_.size();
  people_.push_back(Person{name, std::string(nick)});
  byName_.emplace(std::move(name), person);
  byNick_[Folded(nick)] = person;
  return person;
}

std::string NickBook::NameOf(std::string_view nick) {
  const auto found = byNick_.find(Folded(nick));
  return people_[found != byNick_.end() ? found->second : Add(nick)].name;
}

// A client whose nick was taken (by its own lost connection, mostly) comes as "Ann_" or "Ann2",
// and takes "Ann" once it is free: that is Ann again, when Ann goes by no other nick now.
std::optional<std::size_t> NickBook::ReturningTo(std::size_t person, std::string_view to) const {
  const std::string& name = people_[person].name;
  const auto first = byName_.find(std::string(to));
  if (first == byName_.end() || first->second == person || !name.starts_with(to) ||
      name.size() == to.size()) {
    return std::nullopt;
  }
  const std::string_view added = std::string_view(name).substr(to.size());
  if (added.find_first_not_of("_`-|^0123456789") != std::string_view::npos) return std::nullopt;
  const std::string& nick = people_[first->second].nick;
  if (!nick.empty() && Folded(nick) != Folded(to)) return std::nullopt;
  return first->second;
}

void NickBook::Renamed(std::string_view from, std::string_view to) {
  const auto found = byNick_.find(Folded(from));
  if (found == byNick_.end()) {
    NameOf(to);  // never seen before: known from now on under the new nick
    return;
  }
  std::size_t person = found->second;
  byNick_.erase(found);
  if (const std::optional<std::size_t> first = ReturningTo(person, to)) {
    people_[person].nick.clear();
    person = *first;
  }
  if (const auto taken = byNick_.find(Folded(to));
      taken != byNick_.end() && taken->second != person) {
    people_[taken->second].nick.clear();  // the nick's last holder left it long ago
  }
  people_[person].nick = to;
  byNick_[Folded(to)] = person;
}

std::optional<std::string> NickBook::NickFor(std::string_view name) const {
  const auto found = byName_.find(std::string(name));
  if (found == byName_.end() || people_[found->second].nick.empty()) return std::nullopt;
  return people_[found->second].nick;
}

}  // namespace irc
