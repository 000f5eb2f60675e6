// How the operator's names reach controls: an exact name or caption always wins; otherwise names
// match regardless of letter case and of runs of blanks, and a field may be named by the label
// beside it. A name that matches nothing, or more than one control, is refused with the nearest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/controls.h"

namespace console {

enum class NameUse {
  AnyControl,
  TextField,  // also by the label beside the field ("Cost/Rnd", "Start Point", "Round:")
};

struct FoundControl {
  const core::Control* control = nullptr;  // null when refused
  std::string refusal;  // "no control has that name or caption; did you mean ..."
};

FoundControl FindControl(const core::Controls& controls, std::string_view typed, NameUse use);

// Whether typed names a control exactly or forgivingly, without the refusal's suggestions; for
// splitting "set NAME TEXT" where NAME may hold blanks.
const core::Control* MatchControl(const core::Controls& controls, std::string_view typed,
                                  NameUse use, bool exactOnly);

// The captions of the labels that name the text fields beside them.
std::vector<std::string> FieldLabels(const core::Controls& controls);

// Lower case (ASCII), blanks trimmed and runs of blanks as one space: how names compare.
std::string Folded(std::string_view name);

}  // namespace console
