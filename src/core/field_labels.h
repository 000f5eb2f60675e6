// The label beside each text field of the window, which names the field to the operator: the
// payout fields, the Start Point and the round fields.
#pragma once

#include <array>
#include <cstddef>

#include "core/control_names.h"
#include "core/payout_table.h"

namespace core {

struct FieldLabel {
  ControlName label;
  ControlName field;
};

// The payout fields with their PayLbl labels first, then those below the third block.
inline constexpr std::array<FieldLabel, kPayoutFieldCount + 2> kFieldLabels = [] {
  std::array<FieldLabel, kPayoutFieldCount + 2> labels{};
  std::size_t next = 0;
  for (std::size_t field = 0; field < kPayoutFieldCount; ++field) {
    if (field != kStartPointField)
      labels[next++] = {ctl::kPayLbl[PayoutLabelOf(field)], ctl::kPayAmmt[field]};
  }
  labels[next++] = {ctl::kStartPointLabel, ctl::kPayAmmt[kStartPointField]};
  labels[next++] = {ctl::kRoundLabel, ctl::kRoundBox[0]};
  labels[next] = {ctl::kTotalLabel, ctl::kRoundBox[1]};
  return labels;
}();

}  // namespace core
