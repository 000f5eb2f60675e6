#include "sim_room/player_names.h"

#include <array>
#include <utility>

namespace simroom {
namespace {

// "Ren\351e" is Renée with its Windows-1252 byte for the é.
constexpr std::array<std::string_view, 8> kFirstNames = {"Ann", "bob",      "Mary Jane", "Lee",
                                                         "LEE", "Ren\351e", "Otto",      "Zoe"};

}  // namespace

std::vector<std::string> SimPlayerNames(std::size_t count, std::string_view avoid) {
  std::vector<std::string> names;
  names.reserve(count);
  for (const std::string_view name : kFirstNames) {
    if (names.size() == count) return names;
    if (name != avoid) names.emplace_back(name);
  }
  // Numbered on from the fixed names, skipping only a number that spells the operator's name.
  for (std::size_t number = kFirstNames.size() + 1; names.size() < count; ++number) {
    std::string name = "Player " + std::to_string(number);
    if (name != avoid) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace simroom
