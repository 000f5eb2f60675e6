/*
 * Turns the board's pieces into JSON values and text. Small converters make one row or piece each,
 * and StateOf joins them for both the whole and the shown state, so the two share their keys and
 * differ only in the standings and reels they are given. ChangesJson runs the same row converters
 * over two sets of pieces, so a changed row reads just as it does in the state. StateTexts keeps
 * the finished texts, so that repeated requests for the same pieces are not serialised again.
 */
#include "board/state_json.h"

#include <cstddef>

#include "core/payout_table.h"

namespace board {
namespace {

Json RoundJson(const RoundInfo& round) {
  return {{"round", round.round},          {"rounds", round.rounds}, {"mode", round.mode},
          {"modeName", round.modeCaption}, {"wild", round.wild},     {"devil", round.devil},
          {"phase", round.phase}};
}

// A missing change becomes null, so the key is present in the row either way.
Json ChangeJson(const std::optional<std::int64_t>& change) {
  return change ? Json(*change) : Json(nullptr);
}

// The place passed in is an index from 0 and the place written counts from 1: index 0 gives
// "place": 1.
Json StandingJson(const Standing& row, std::size_t place) {
  return {{"place", place + 1},
          {"name", row.name},
          {"score", row.score},
          {"change", ChangeJson(row.change)},
          {"placesGained", row.placesGained}};
}

// Symbols run parallel to reels: a code without a name adds a null instead of being skipped, so
// that symbols[i] still belongs to reels[i].
Json PlayerRoundJson(const PlayerRound& row) {
  Json symbols = Json::array();
  for (const std::string& code : row.reels) {
    const auto symbol = core::SymbolName(code);
    symbols.push_back(symbol ? Json(std::string(*symbol)) : Json(nullptr));
  }
  return {{"name", row.name},   {"reels", row.reels},   {"symbols", symbols},
          {"holds", row.holds}, {"result", row.result}, {"change", ChangeJson(row.change)}};
}

Json StrategyJson(const game::StrategyOdds& odds) {
  return {{"devil", odds.devil},     {"triples", odds.triple}, {"doubles", odds.doubles},
          {"singles", odds.singles}, {"loss", odds.loss},      {"ev", odds.ev}};
}

Json OddsJson(const Odds& odds) {
  if (const auto* why = std::get_if<std::string>(&odds.odds)) return {{"error", *why}};
  const auto& round = std::get<game::RoundOdds>(odds.odds);
  Json rows = Json::array();
  for (std::size_t row = 0; row < core::kTripleRows; ++row) {
    rows.push_back(std::string(core::kPayoutLabelCaptions[core::PayoutLabelOf(row)]));
  }
  return {{"mode", round.mode},
          {"wild", round.wild},
          {"devil", round.devil},
          {"score", round.score},
          {"tripleRows", rows},
          {"never", StrategyJson(round.never)},
          {"all", StrategyJson(round.all)},
          {"best", StrategyJson(round.best)}};
}

// Every row of a list piece, or, as changes, the rows that differ by their index and the count.
template <typename Row, typename ToJson>
Json RowsJson(const std::vector<Row>& rows, ToJson toJson) {
  Json all = Json::array();
  for (std::size_t i = 0; i < rows.size(); ++i) all.push_back(toJson(rows[i], i));
  return all;
}

// Rows are compared by index, not by player: a row inserted at the top shifts those below it, and
// each one that now differs from its old index is sent. If five rows become three and those three
// are equal, the rows are empty and the count of 3 alone tells the reader to cut the list.
template <typename Row, typename ToJson>
std::optional<Json> RowChanges(const std::vector<Row>& before, const std::vector<Row>& after,
                               ToJson toJson) {
  // Pairs of an index and its row, in an array: an object of many keys is slow to build.
  Json changed = Json::array();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < before.size() && before[i] == after[i]) continue;
    // The first element is a number, so the braces make an array such as [3, {...}] and not an
    // object.
    changed.push_back({i, toJson(after[i], i)});
  }
  if (changed.empty() && before.size() == after.size()) return std::nullopt;
  return Json{{"count", after.size()}, {"rows", changed}};
}

const auto kStandingRow = [](const Standing& row, std::size_t place) {
  return StandingJson(row, place);
};
const auto kReelsRow = [](const PlayerRound& row, std::size_t) { return PlayerRoundJson(row); };

Json StateOf(const Pieces& pieces, const Standings& standings, const RoundReels& reels) {
  return {{"round", RoundJson(*pieces.round)},
          {"standings", RowsJson(standings.rows, kStandingRow)},
          {"reels", RowsJson(reels.rows, kReelsRow)},
          {"doorPrizes", pieces.doorPrizes->winners},
          {"odds", OddsJson(*pieces.odds)}};
}

}  // namespace

Json StateJson(const Pieces& pieces) { return StateOf(pieces, *pieces.standings, *pieces.reels); }

Json ShownStateJson(const Pieces& pieces) {
  return StateOf(pieces, pieces.shown->standings, pieces.shown->reels);
}

// The explicit array and objects matter for empty input: a round without scores gives {} and a
// history without rounds gives [], where a default value would be null.
Json HistoryJson(const History& history) {
  Json rounds = Json::array();
  for (const auto& round : history.rounds) {
    Json scores = Json::object();
    for (const auto& [name, score] : round->scores) scores[name] = score;
    rounds.push_back({{"round", round->round}, {"scores", scores}});
  }
  return {{"rounds", rounds}, {"incomplete", history.incomplete}};
}

// More than one player can match, so the answer is an array, empty when nobody does. The place is
// the index in the full standings, and a player without a row in the reels gets no "round" key.
Json PlayersNamed(const Pieces& pieces, std::string_view name) {
  Json found = Json::array();
  const auto& rows = pieces.standings->rows;
  for (std::size_t place = 0; place < rows.size(); ++place) {
    if (rows[place].name != name) continue;
    Json player = StandingJson(rows[place], place);
    for (const PlayerRound& round : pieces.reels->rows) {
      if (round.name == name) player["round"] = PlayerRoundJson(round);
    }
    found.push_back(std::move(player));
  }
  return found;
}

// Pieces are held by pointer, so an unchanged pointer settles at once that a piece is the same.
// Behind a new pointer the round, the rows and the door prizes are compared by value as well; odds
// and history are not, so a new object there counts as a change even when its content is equal.
std::optional<Json> ChangesJson(const Pieces& before, const Pieces& after) {
  Json changes = Json::object();
  if (before.round != after.round && !(*before.round == *after.round)) {
    changes["round"] = RoundJson(*after.round);
  }
  if (before.shown != after.shown) {
    const Shown& was = *before.shown;
    const Shown& is = *after.shown;
    if (auto rows = RowChanges(was.standings.rows, is.standings.rows, kStandingRow)) {
      changes["standings"] = std::move(*rows);
    }
    if (auto rows = RowChanges(was.reels.rows, is.reels.rows, kReelsRow)) {
      changes["reels"] = std::move(*rows);
    }
  }
  if (before.doorPrizes != after.doorPrizes &&
      before.doorPrizes->winners != after.doorPrizes->winners) {
    changes["doorPrizes"] = after.doorPrizes->winners;
  }
  if (before.odds != after.odds) changes["odds"] = OddsJson(*after.odds);
  // The history is large: the event says only that /api/history has more to give.
  if (before.history != after.history) {
    changes["history"] = {{"rounds", after.history->rounds.size()},
                          {"incomplete", after.history->incomplete}};
  }
  if (changes.empty()) return std::nullopt;
  return changes;
}

// Nothing clears a text once it is made, so a StateTexts must be replaced when the pieces it
// points to change. The reference returned lasts only as long as this object.
const std::string& StateTexts::Whole() {
  if (!whole_) whole_ = JsonText(StateJson(*pieces_));
  return *whole_;
}

const std::string& StateTexts::Shown() {
  if (!shown_) shown_ = JsonText(ShownStateJson(*pieces_));
  return *shown_;
}

// An indent of -1 gives compact text on a single line. With the default error handler, dump would
// throw on bytes that are not UTF-8.
std::string JsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace board
