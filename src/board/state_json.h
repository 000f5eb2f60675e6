// The board's pieces as JSON: the whole state (/api/state), the shown state (a viewer's first
// event) and what changed of it between two sets of pieces (every later event).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "board/pieces.h"

namespace board {

using Json = nlohmann::ordered_json;

// The whole state, every player in it (/api/state).
Json StateJson(const Pieces& pieces);
// The state as the event stream follows it: the shown places alone (a viewer's first event).
Json ShownStateJson(const Pieces& pieces);
Json HistoryJson(const History& history);
// The players of this name, with their places and this round, for finding one past the top.
Json PlayersNamed(const Pieces& pieces, std::string_view name);
// Only the pieces, and within the shown standings and reels only the rows, that differ; none
// when nothing does.
std::optional<Json> ChangesJson(const Pieces& before, const Pieces& after);

// The state's texts for one set of pieces, each made at its first use.
class StateTexts {
 public:
  explicit StateTexts(const Pieces& pieces) : pieces_(&pieces) {}
  const std::string& Whole();
  const std::string& Shown();

 private:
  const Pieces* pieces_;
  std::optional<std::string> whole_;
  std::optional<std::string> shown_;
};

// The text of a JSON value, with any text that is not UTF-8 replaced rather than refused.
std::string JsonText(const Json& json);

}  // namespace board
