// How the operator's names reach controls: an exact name or caption always wins; otherwise names
// match regardless of letter case and of runs of blanks, and a field may be named by the label
// beside it. A name that matches nothing, or more than one control, is refused with the nearest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/controls.h"

namespace console {

// What a name is wanted for; suggestions name only the shown controls of that use.
enum class NameUse {
  AnyControl,
  Clickable,  // buttons, option buttons and check boxes
  Button,     // buttons and option buttons alone: what a caption typed alone may press
  CheckBox,
  Slider,
  List,       // the lists the operator selects in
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

// The button or option button that a whole line names, exactly or forgivingly; null for none or
// for more than one.
const core::Control* ButtonNamed(const core::Controls& controls, std::string_view typed);

// The captions of the labels that name the text fields beside them.
std::vector<std::string> FieldLabels(const core::Controls& controls);
// The caption of the label beside a text field; empty for a field without one.
std::string LabelOf(const core::Controls& controls, std::string_view field);

// The shown controls of that use nearest to typed, as a suggestion names them: "Get Regs"
// (Command2).
std::vector<std::string> NearestControls(const core::Controls& controls, std::string_view typed,
                                         NameUse use);

// Lower case (ASCII), blanks trimmed and runs of blanks as one space: how names compare.
std::string Folded(std::string_view name);

}  // namespace console
