/*
 * Lays out a round's odds as one JSON object: the round's own values first, then three nested
 * objects, one for each strategy, built by the same helper so that their keys agree.
 */
#include "console/odds_json.h"

namespace console {
namespace {

Json StrategyToJson(const game::StrategyOdds& odds) {
  return Json{{"devil", odds.devil},     {"triple", odds.triple}, {"doubles", odds.doubles},
              {"singles", odds.singles}, {"loss", odds.loss},     {"ev", odds.ev}};
}

}  // namespace

Json OddsToJson(const game::RoundOdds& odds) {
  return Json{{"mode", odds.mode},
              {"wild", odds.wild},
              {"devil", odds.devil},
              {"score", odds.score},
              {"never", StrategyToJson(odds.never)},
              {"all", StrategyToJson(odds.all)},
              {"best", StrategyToJson(odds.best)}};
}

}  // namespace console
