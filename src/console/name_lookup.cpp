#include "console/name_lookup.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/field_labels.h"

namespace console {
namespace {

// Every name a control can be given: its own, its caption, and a field's label.
struct Alias {
  std::string text;
  const core::Control* control;
};
std::vector<Alias> Aliases(const core::Controls& controls, NameUse use) {
  std::vector<Alias> aliases;
  for (const core::Control& control : controls.All()) {
    if (use == NameUse::TextField && control.kind != core::ControlKind::TextField) continue;
    aliases.push_back({control.name, &control});
    if (!control.caption.empty()) aliases.push_back({control.caption, &control});
  }
  if (use == NameUse::TextField) {
    for (const auto& [label, field] : core::kFieldLabels) {
      aliases.push_back({controls[label].caption, &controls[field]});
    }
  }
  return aliases;
}

// The distinct controls among the aliases that equal typed, compared as `same` says.
template <typename Same>
std::vector<const core::Control*> Matches(const std::vector<Alias>& aliases, Same same) {
  std::vector<const core::Control*> found;
  for (const Alias& alias : aliases) {
    if (same(alias.text) && std::find(found.begin(), found.end(), alias.control) == found.end()) {
      found.push_back(alias.control);
    }
  }
  return found;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// How the suggestions read: "Get Regs" (Command2), "Get Holds" (Command4).
std::string Listed(const std::vector<const core::Control*>& controls) {
  std::string text;
  for (const core::Control* control : controls) {
    if (!text.empty()) text += ", ";
    text += control->caption.empty() || control->caption == control->name
                ? control->name
                : "\"" + control->caption + "\" (" + control->name + ")";
  }
  return text;
}

// The three controls whose names lie nearest to typed, and near enough to be meant.
std::vector<const core::Control*> Nearest(const std::vector<Alias>& aliases,
                                          std::string_view typed) {
  const std::string folded = Folded(typed);
  std::vector<std::pair<std::size_t, const core::Control*>> ranked;
  for (const Alias& alias : aliases) {
    const std::string name = Folded(alias.text);
    const std::size_t bound = std::max<std::size_t>(2, name.size() / 3);
    // Lengths further apart than the bound cannot come nearer: no need to measure.
    const std::size_t apart =
        folded.size() > name.size() ? folded.size() - name.size() : name.size() - folded.size();
    if (apart > bound) continue;
    const std::size_t distance = EditDistance(folded, name);
    if (distance > bound) continue;
    const auto known = std::find_if(ranked.begin(), ranked.end(), [&](const auto& entry) {
      return entry.second == alias.control;
    });
    if (known == ranked.end()) {
      ranked.emplace_back(distance, alias.control);
    } else {
      known->first = std::min(known->first, distance);
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const core::Control*> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) nearest.push_back(ranked[i].second);
  return nearest;
}

}  // namespace

std::vector<std::string> FieldLabels(const core::Controls& controls) {
  std::vector<std::string> labels;
  labels.reserve(core::kFieldLabels.size());
  for (const auto& [label, field] : core::kFieldLabels) labels.push_back(controls[label].caption);
  return labels;
}

std::string Folded(std::string_view name) {
  std::string folded;
  bool blank = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      blank = !folded.empty();
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

namespace {

// The controls that typed names: those with an alias equal to it if any, else, unless exactOnly,
// those with an alias equal to it once both are folded.
std::vector<const core::Control*> Resolve(const std::vector<Alias>& aliases, std::string_view typed,
                                          bool exactOnly) {
  auto found = Matches(aliases, [&](const std::string& alias) { return alias == typed; });
  if (!found.empty() || exactOnly) return found;
  const std::string folded = Folded(typed);
  return Matches(aliases, [&](const std::string& alias) { return Folded(alias) == folded; });
}

}  // namespace

const core::Control* MatchControl(const core::Controls& controls, std::string_view typed,
                                  NameUse use, bool exactOnly) {
  const auto found = Resolve(Aliases(controls, use), typed, exactOnly);
  return found.size() == 1 ? found.front() : nullptr;
}

FoundControl FindControl(const core::Controls& controls, std::string_view typed, NameUse use) {
  // An exact name or caption wins, so that exact scripts always do what they say.
  const auto exact = Resolve(Aliases(controls, NameUse::AnyControl), typed, true);
  if (exact.size() == 1) {
    if (use == NameUse::AnyControl || exact.front()->kind == core::ControlKind::TextField) {
      return {exact.front(), {}};
    }
    return {nullptr, "that control is not a text field"};
  }
  const std::vector<Alias> aliases = Aliases(controls, use);
  const auto found = Resolve(aliases, typed, false);
  if (found.size() == 1) return {found.front(), {}};
  if (found.size() > 1) {
    return {nullptr, "more than one control has that name; did you mean " + Listed(found) + "?"};
  }
  std::string refusal = use == NameUse::TextField ? "no text field has that name, caption or label"
                                                  : "no control has that name or caption";
  if (const auto nearest = Nearest(aliases, typed); !nearest.empty()) {
    refusal += "; did you mean " + Listed(nearest) + "?";
  }
  return {nullptr, refusal};
}

}  // namespace console
