/*
 * Works out what Tab can offer, as whole lines. Without a space the line is completed as a verb;
 * after one, the verb picks the candidate names, and those that start with the remaining text are
 * put back behind the part already typed. Names are read from the host at each call, so the offers
 * follow its present state.
 */
#include "console/completion.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/name_lookup.h"
#include "core/control_names.h"

namespace console {
namespace {

// Folds ASCII letters only, whatever the locale. An empty prefix matches every text, and the size
// test keeps std::equal from reading past the end of text.
bool StartsFolded(std::string_view text, std::string_view prefix) {
  return prefix.size() <= text.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           const auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(a) == lower(b);
         });
}

// The names a verb takes, for the controls of the kinds it uses.
std::vector<std::string> NamesFor(const core::HostConsole& host, std::string_view verb) {
  std::vector<std::string> names;
  const auto add = [&](const core::Control& control) {
    names.push_back(control.name);
    if (!control.caption.empty() && control.caption != control.name) {
      names.push_back(control.caption);
    }
  };
  for (const core::Control& control : host.controls.All()) {
    // Only visibility is tested, so a disabled control is still offered.
    if (!host.controls.IsVisible(control)) continue;
    const core::ControlKind kind = control.kind;
    const bool clickable = kind == core::ControlKind::Button ||
                           kind == core::ControlKind::OptionButton ||
                           kind == core::ControlKind::CheckBox;
    if ((verb == "click" && clickable) ||
        (verb == "check" && kind == core::ControlKind::CheckBox) ||
        (verb == "slide" && kind == core::ControlKind::Slider) ||
        (verb == "set" && kind == core::ControlKind::TextField)) {
      add(control);
    }
  }
  if (verb == "set") {
    for (std::string& label : FieldLabels(host.controls)) names.push_back(std::move(label));
  }
  if (verb == "select") names = {"plyrlist", "dellist"};
  if (verb == "show") names = {"players", "payouts", "settings"};
  if (verb == "mode") names = {"0", "1", "2"};
  return names;
}

}  // namespace

std::vector<std::string> Completions(const core::HostConsole& host, const std::string& line) {
  static const std::vector<std::string> kVerbs = {"click",  "set",  "slide",   "mode",  "check",
                                                  "select", "show", "dump",    "odds",  "help",
                                                  "quit",   "chat", "chatraw", "status"};
  std::vector<std::string> lines;
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) {
    for (const std::string& verb : kVerbs) {
      // The blank at the end lets the next Tab go on to names. Verbs keep the table's order: "ch"
      // gives check, chat, chatraw.
      if (StartsFolded(verb, line)) lines.push_back(verb + " ");
    }
    return lines;
  }
  const std::string verb = Folded(line.substr(0, space));
  std::string rest = line.substr(space + 1);
  std::string lead = line.substr(0, space + 1);
  std::vector<std::string> names = NamesFor(host, verb);
  // After the list's name come its items: the players, or the blocked names.
  if (verb == "select" && rest.find(' ') != std::string::npos) {
    const std::string list = Folded(rest.substr(0, rest.find(' ')));
    // For "select plyrlist Bo" the lead becomes "select plyrlist " and rest becomes "Bo", so an
    // item name may hold blanks of its own.
    lead += rest.substr(0, rest.find(' ') + 1);
    rest = rest.substr(rest.find(' ') + 1);
    names.clear();
    if (list == core::ctl::kRoster.text) names = host.plyrlist.Items();
    if (list == Folded(core::ctl::kBlockedList.text)) names = host.dellist.Items();
    // Offered for an unknown list name too, where it is the only candidate.
    names.push_back("none");
  }
  for (const std::string& name : names) {
    if (StartsFolded(name, rest)) lines.push_back(lead + name);
  }
  std::sort(lines.begin(), lines.end());
  // unique drops only neighbours that are equal, hence the sort before it.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace console
