/*
 * Turns the typed payout texts into whole amounts and words the message about one that is not a
 * number; a bad text does not stop the reading, so callers must check the reported index
 * themselves.
 */
#include "game/payouts.h"

#include "core/control_names.h"
#include "core/numbers.h"

namespace game {

PayoutReading ReadPayouts(const core::PayoutFields& fields) {
  PayoutReading reading;
  const auto read = [&](std::size_t field) {
    const std::optional<double> number = core::ReadNumber(fields[field]);
    // Keeps the earliest failure, so the order of the calls below decides which field is reported:
    // triples by row, then doubles, singles and cost.
    if (!number && !reading.notANumber) reading.notANumber = field;
    return core::RoundDown(number.value_or(0));
  };
  for (std::size_t row = 0; row < core::kTripleRows; ++row) reading.amounts.triple[row] = read(row);
  reading.amounts.doubles = read(core::kDoublesField);
  reading.amounts.singles = read(core::kSinglesField);
  reading.amounts.cost = read(core::kCostField);
  return reading;
}

std::optional<std::string> UnscoredPayout(const core::PayoutFields& fields, std::size_t field) {
  // ReadPayouts reads the triples, doubles, singles and cost: every field up to the cost's.
  if (field > core::kCostField || core::ReadNumber(fields[field])) return std::nullopt;
  return NotANumberText(fields, field);
}

// Does not test the field itself, so callers must first have found that it is not a number.
std::string NotANumberText(const core::PayoutFields& fields, std::size_t field) {
  return "the payout \"" + std::string(core::kPayoutLabelCaptions[core::PayoutLabelOf(field)]) +
         "\" (" + std::string(core::ctl::kPayAmmt[field].text) + ") is not a number: \"" +
         fields[field] + "\"";
}

}  // namespace game
