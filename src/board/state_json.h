// The board's pieces as JSON: the whole state (/api/state, a viewer's first event) and what
// changed between two sets of pieces (every later event).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "board/pieces.h"

namespace board {

using Json = nlohmann::ordered_json;

Json StateJson(const Pieces& pieces);
Json HistoryJson(const History& history);
// The players of this name, with their places and this round, for finding one past the top.
Json PlayersNamed(const Pieces& pieces, std::string_view name);
// Only the pieces, and within the standings and reels only the rows, that differ; none when
// nothing does.
std::optional<Json> ChangesJson(const Pieces& before, const Pieces& after);

// The text of a JSON value, with any text that is not UTF-8 replaced rather than refused.
std::string JsonText(const Json& json);

}  // namespace board
