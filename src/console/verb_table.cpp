/*
 * Holds the fixed table of console actions and the functions that offer completions for their
 * arguments. A typed verb is found through FindVerb, whose result carries the session method to
 * run and, for some verbs, a completer. The completers read the host's current controls and lists
 * at each call and keep nothing, so their answers follow what is shown at that moment.
 */
#include "console/verb_table.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "console/console_session.h"
#include "console/name_lookup.h"
#include "core/control_names.h"

namespace console {
namespace {

namespace ctl = core::ctl;

// The names and captions of the shown controls of the kinds given.
std::vector<std::string> ShownControls(const core::HostConsole& host,
                                       std::initializer_list<core::ControlKind> kinds) {
  std::vector<std::string> names;
  for (const core::Control& control : host.controls.All()) {
    // Hidden controls and other kinds are passed over; the order stays that of the control
    // collection.
    if (!host.controls.IsVisible(control) ||
        std::find(kinds.begin(), kinds.end(), control.kind) == kinds.end()) {
      continue;
    }
    names.push_back(control.name);
    // An empty caption would be a useless completion, and one equal to the name would be offered
    // twice.
    if (!control.caption.empty() && control.caption != control.name) {
      names.push_back(control.caption);
    }
  }
  return names;
}

// What is typed can be ignored, because the caller does the filtering; the parameter is there to
// fit the signature of Verb::complete.
std::vector<std::string> Clickable(const core::HostConsole& host, std::string_view /*typed*/) {
  return ShownControls(host, {core::ControlKind::Button, core::ControlKind::OptionButton,
                              core::ControlKind::CheckBox});
}

std::vector<std::string> CheckBoxes(const core::HostConsole& host, std::string_view /*typed*/) {
  return ShownControls(host, {core::ControlKind::CheckBox});
}

std::vector<std::string> Sliders(const core::HostConsole& host, std::string_view /*typed*/) {
  return ShownControls(host, {core::ControlKind::Slider});
}

std::vector<std::string> TextFields(const core::HostConsole& host, std::string_view /*typed*/) {
  std::vector<std::string> names = ShownControls(host, {core::ControlKind::TextField});
  // Labels come on top of names and captions, since "set" accepts a field by its label too.
  for (std::string& label : FieldLabels(host.controls)) names.push_back(std::move(label));
  return names;
}

// The list's name, then its items: the players, or the blocked names.
std::vector<std::string> ListsAndItems(const core::HostConsole& host, std::string_view typed) {
  const std::size_t space = typed.find(' ');
  // Without a space the list's name is still being typed, so only the two list names are offered.
  if (space == std::string_view::npos) {
    return {std::string(ctl::kRoster.text), std::string(ctl::kBlockedList.text)};
  }
  const std::string list = Folded(typed.substr(0, space));
  std::vector<std::string> items;
  // The typed name is folded before both comparisons. A name that matches neither list leaves the
  // items empty, so only "none" is offered.
  if (list == ctl::kRoster.text) items = host.plyrlist.Items();
  if (list == Folded(ctl::kBlockedList.text)) items = host.dellist.Items();
  items.emplace_back("none");
  // Completions are whole argument texts and must begin with what was typed, so the list's name
  // goes back in with its own letter case and its space: "DELLIST n" has its space at 7, the
  // prefix is "DELLIST ", and one result is "DELLIST none".
  const std::string_view listAsTyped = typed.substr(0, space + 1);
  for (std::string& item : items) item.insert(0, listAsTyped);
  return items;
}

std::vector<std::string> ShowParts(const core::HostConsole& /*host*/, std::string_view /*typed*/) {
  return {"players", "payouts", "settings"};
}

std::vector<std::string> Modes(const core::HostConsole& /*host*/, std::string_view /*typed*/) {
  return {"0", "1", "2"};
}

}  // namespace

std::span<const Verb> Verbs() {
  using S = ConsoleSession;
  // Static, so that the returned span and the pointers from FindVerb stay valid after the call. A
  // new entry needs its name in folded form, or FindVerb will not match it.
  static const Verb verbs[] = {
      {"click", "NAME", "press a button, option button or check box (name or caption)", &S::Click,
       Clickable},
      {"set", "NAME TEXT", "type TEXT into a text field, by name or label: set Cost/Rnd 250",
       &S::Set, TextFields},
      {"slide", "NAME VALUE", "move HScroll1 (1-10), HScroll2 (0-9) or HScroll3 (1-14)", &S::Slide,
       Sliders},
      {"mode", "N", "choose game mode 0, 1 or 2", &S::Mode, Modes},
      {"check", "NAME on|off", "set a check box and run its click", &S::Check, CheckBoxes},
      {"select", "LIST N|NAME|none", "select an item of plyrlist or dellist", &S::Select,
       ListsAndItems},
      {"show", "[players|payouts|settings]", "the tournament as only you see it", &S::Show,
       ShowParts},
      {"chat", "TEXT", "script link: the chat window gains a line", &S::Chat, nullptr},
      {"chatraw", "JSON", "script link: the chat window's whole text becomes a JSON string",
       &S::ChatRaw, nullptr},
      {"status", "TEXT", "script link: the next send reports this link status", &S::Status,
       nullptr},
      {"dump", "[PART]", "write the state, or a part: lists, fields, controls, plyrlist, ...",
       &S::Dump, nullptr},
      {"odds", "[SCORE]", "the odds of one round at SCORE (the Start Point if left out)", &S::Odds,
       nullptr},
      {"help", "", "this list", &S::Help, nullptr},
      {"quit", "", "shut the host down", &S::Quit, nullptr},
  };
  return verbs;
}

// Check boxes are left out here, although Clickable offers them for "click".
std::vector<std::string> ButtonNames(const core::HostConsole& host) {
  return ShownControls(host, {core::ControlKind::Button, core::ControlKind::OptionButton});
}

// Only the whole name matches: "CLICK" finds "click", but "cl" finds nothing.
const Verb* FindVerb(std::string_view typed) {
  const std::string folded = Folded(typed);
  for (const Verb& verb : Verbs()) {
    if (verb.name == folded) return &verb;
  }
  return nullptr;
}

}  // namespace console
