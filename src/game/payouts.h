// What a round pays, read from the payout fields: the one rule for scoring, the odds and "Send
// 2nd Spins" of which fields must be numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/payout_table.h"

namespace game {

// The amounts of a round, each field read as a number and rounded down.
struct Payouts {
  std::array<std::int64_t, core::kTripleRows> triple{};  // by payout row
  std::int64_t doubles = 0;
  std::int64_t singles = 0;
  std::int64_t cost = 0;  // charged for a round that wins nothing
};

struct PayoutReading {
  Payouts amounts;                        // a field that is not a number counts as 0
  std::optional<std::size_t> notANumber;  // the first field that is not a number
};
// Reads the fields that scoring reads: the triples, doubles, singles and the cost per round.
PayoutReading ReadPayouts(const core::PayoutFields& fields);

// Why scoring cannot read the field: NotANumberText for a field that it reads and that is not a
// number; nothing for any other field.
std::optional<std::string> UnscoredPayout(const core::PayoutFields& fields, std::size_t field);

// Says which field is not a number, by the label beside it and its own name:
// the payout "7" (PayAmmt(1)) is not a number: "x"
std::string NotANumberText(const core::PayoutFields& fields, std::size_t field);

}  // namespace game
