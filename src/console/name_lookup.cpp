#include "console/name_lookup.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/nearest.h"
#include "core/field_labels.h"

namespace console {
namespace {

// Whether a control of this kind is one that the use may mean.
bool Serves(NameUse use, core::ControlKind kind) {
  using K = core::ControlKind;
  const auto among = [kind](std::initializer_list<K> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  switch (use) {
    case NameUse::AnyControl:
      return true;
    case NameUse::Clickable:
      return among({K::Button, K::OptionButton, K::CheckBox});
    case NameUse::Button:
      return among({K::Button, K::OptionButton});
    case NameUse::CheckBox:
      return kind == K::CheckBox;
    case NameUse::Slider:
      return kind == K::Slider;
    case NameUse::List:
      return kind == K::List;
    case NameUse::TextField:
      return kind == K::TextField;
  }
  return false;
}

// Every name a control can be given: its own, its caption, and a field's label.
struct Alias {
  std::string text;
  const core::Control* control;
  bool label = false;  // the caption of the label beside the field
};
std::vector<Alias> Aliases(const core::Controls& controls, NameUse use) {
  std::vector<Alias> aliases;
  for (const core::Control& control : controls.All()) {
    if ((use == NameUse::TextField || use == NameUse::Button) && !Serves(use, control.kind)) {
      continue;
    }
    aliases.push_back({control.name, &control});
    if (!control.caption.empty()) aliases.push_back({control.caption, &control});
  }
  if (use == NameUse::TextField) {
    for (const auto& [label, field] : core::kFieldLabels) {
      aliases.push_back({controls[label].caption, &controls[field], true});
    }
  }
  return aliases;
}

// What a name of the use names, for a line that names nothing.
std::string_view Wanted(NameUse use) {
  switch (use) {
    case NameUse::AnyControl:
      return "a control";
    case NameUse::Clickable:
      return "a button, option button or check box (help lists the enabled buttons)";
    case NameUse::Button:
      return "a button or option button";
    case NameUse::CheckBox:
      return "a check box";
    case NameUse::Slider:
      return "a slider";
    case NameUse::List:
      return "a list: plyrlist or dellist";
    case NameUse::TextField:
      return "a text field";
  }
  return "a control";
}

// The distinct controls among the aliases that equal typed, compared as `same` says.
template <typename Same>
std::vector<const core::Control*> Matches(const std::vector<Alias>& aliases, Same same) {
  std::vector<const core::Control*> found;
  for (const Alias& alias : aliases) {
    // Without the search, a control whose name and caption are equal would be found twice and look
    // ambiguous.
    if (same(alias.text) && std::find(found.begin(), found.end(), alias.control) == found.end()) {
      found.push_back(alias.control);
    }
  }
  return found;
}

// How a control is named in a suggestion: "Get Regs" (Command2), or by the alias that was near,
// "Start Point" (PayAmmt(18)), or by its name alone when it has no other.
std::string Shown(const core::Control& control, std::string_view alias = {}) {
  const std::string_view caption = alias.empty() ? std::string_view(control.caption) : alias;
  if (caption.empty() || caption == control.name) return control.name;
  return "\"" + std::string(caption) + "\" (" + control.name + ")";
}

// The three shown controls of the use whose names lie nearest to typed.
std::vector<std::string> Nearest(const core::Controls& controls, const std::vector<Alias>& aliases,
                                 std::string_view typed, NameUse use) {
  std::vector<const Alias*> offered;
  std::vector<std::string> texts;
  for (const Alias& alias : aliases) {
    if (Serves(use, alias.control->kind) && controls.IsVisible(*alias.control)) {
      offered.push_back(&alias);
      texts.push_back(alias.text);
    }
  }
  std::vector<const core::Control*> named;
  std::vector<std::string> shown;
  for (const std::size_t i : NearestTexts(typed, texts, texts.size())) {
    const Alias& alias = *offered[i];
    if (std::find(named.begin(), named.end(), alias.control) != named.end()) continue;
    named.push_back(alias.control);
    shown.push_back(Shown(*alias.control, alias.label ? alias.text : std::string_view()));
    if (shown.size() == 3) break;
  }
  return shown;
}

// The controls that typed names: those with an alias equal to it if any, else, unless exactOnly,
// those with an alias equal to it once both are folded.
std::vector<const core::Control*> Resolve(const std::vector<Alias>& aliases, std::string_view typed,
                                          bool exactOnly) {
  auto found = Matches(aliases, [&](const std::string& alias) { return alias == typed; });
  // Several exact matches are returned as they are; folding could only add more candidates.
  if (!found.empty() || exactOnly) return found;
  const std::string folded = Folded(typed);
  return Matches(aliases, [&](const std::string& alias) { return Folded(alias) == folded; });
}

}  // namespace

std::vector<std::string> FieldLabels(const core::Controls& controls) {
  std::vector<std::string> labels;
  labels.reserve(core::kFieldLabels.size());
  for (const auto& [label, field] : core::kFieldLabels) labels.push_back(controls[label].caption);
  return labels;
}

std::string LabelOf(const core::Controls& controls, std::string_view field) {
  for (const auto& [label, labelled] : core::kFieldLabels) {
    if (labelled.text == field) return controls[label].caption;
  }
  return {};
}

std::string Folded(std::string_view name) {
  std::string folded;
  bool blank = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written before the next other character. Leading
      // blanks are dropped because folded is still empty, trailing ones because nothing follows: "
      // Get   Regs " becomes "get regs".
      blank = !folded.empty();
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// Null means either no match or more than one; a caller that must tell these apart needs
// FindControl.
const core::Control* MatchControl(const core::Controls& controls, std::string_view typed,
                                  NameUse use, bool exactOnly) {
  const auto found = Resolve(Aliases(controls, use), typed, exactOnly);
  return found.size() == 1 ? found.front() : nullptr;
}

const core::Control* ButtonNamed(const core::Controls& controls, std::string_view typed) {
  return MatchControl(controls, typed, NameUse::Button, false);
}

std::vector<std::string> NearestControls(const core::Controls& controls, std::string_view typed,
                                         NameUse use) {
  return Nearest(controls, Aliases(controls, use), typed, use);
}

FoundControl FindControl(const core::Controls& controls, std::string_view typed, NameUse use) {
  // An exact name or caption wins, so that exact scripts always do what they say.
  const auto exact = Resolve(Aliases(controls, NameUse::AnyControl), typed, true);
  if (exact.size() == 1) {
    if (use != NameUse::TextField || exact.front()->kind == core::ControlKind::TextField) {
      return {exact.front(), {}};
    }
    return {nullptr, "that control is not a text field"};
  }
  const std::vector<Alias> aliases = Aliases(controls, use);
  const auto found = Resolve(aliases, typed, false);
  if (found.size() == 1) return {found.front(), {}};
  if (found.size() > 1) {
    std::vector<std::string> shown(found.size());
    std::transform(found.begin(), found.end(), shown.begin(),
                   [](const core::Control* control) { return Shown(*control); });
    return {nullptr, "more than one control has that name; " + DidYouMean(shown)};
  }
  if (typed.find_first_not_of(" \t") == std::string_view::npos) {
    return {nullptr, "name " + std::string(Wanted(use))};
  }
  std::string refusal = use == NameUse::TextField ? "no text field has that name, caption or label"
                                                  : "no control has that name or caption";
  if (const std::string nearest = DidYouMean(Nearest(controls, aliases, typed, use));
      !nearest.empty()) {
    refusal += "; " + nearest;
  }
  return {nullptr, refusal};
}

}  // namespace console
