/*
 * Turns the host's state into one JSON object and looks parts of it up by name. The lookup works
 * on the finished JSON, not on the host, and relies on its shape: named groups at the top, their
 * entries one level below. A group or entry added to the dump can therefore be found and listed
 * without further code.
 */
#include "console/state_dump.h"

#include "console/name_lookup.h"

namespace console {
namespace {

template <typename Texts>
Json TextArray(const Texts& texts) {
  // Starts as an array so that an empty list is written as [] and not as null.
  Json array = Json::array();
  for (const auto& text : texts) array.push_back(text);
  return array;
}

Json Control(const core::Control& control) {
  return Json{{"caption", control.caption}, {"enabled", control.enabled},
              {"visible", control.visible}, {"left", control.left},
              {"top", control.top},         {"width", control.width},
              {"height", control.height}};
}

}  // namespace

Json DumpState(const core::HostConsole& host) {
  Json lists = Json::object();
  for (const core::NamedList& list : core::NamedLists()) {
    // Each table entry carries a pointer to a member of the host, so this loop covers whatever
    // lists the table names.
    lists[std::string(list.name)] = TextArray((host.*list.member).Items());
  }
  Json controls = Json::object();
  for (const core::Control& control : host.controls.All())
    controls[control.name] = Control(control);
  return Json{
      {"lists", std::move(lists)},
      {"selected", {{"plyrlist", host.plyrlist.Selected()}, {"dellist", host.dellist.Selected()}}},
      {"fields",
       {{"worldsawaytext", host.worldsawaytext.Text()},
        {"hostieName", host.hostieName},
        {"LinkStatus", host.LinkStatus},
        {"Slot", TextArray(host.Slot)},
        {"RoundBox", TextArray(host.RoundBox)},
        {"PayAmmt", TextArray(host.PayAmmt)},
        {"Label6", host.Label6()},
        {"WildLbl", host.WildLbl()},
        {"DevilLbl", host.DevilLbl()}}},
      {"mode", host.mode},
      {"sliders",
       {{"HScroll1", host.HScroll1().value},
        {"HScroll2", host.HScroll2().value},
        {"HScroll3", host.HScroll3().value}}},
      {"checks",
       {{"firstspin", host.firstspin},
        {"secondspin", host.secondspin},
        {"IsResend", host.IsResend},
        {"CalculateScores", host.CalculateScores},
        {"RecCheck", host.RecCheck},
        {"StayOnTop", host.StayOnTop}}},
      {"controls", std::move(controls)},
      {"window",
       {{"caption", host.window.caption},
        {"width", host.window.width},
        {"height", host.window.height}}},
  };
}

namespace {

// The entries of that name, compared as `same` says.
template <typename Same>
Json Picked(const Json& state, Same same) {
  // A top-level match wins and is returned whole, before any entry inside a group is considered.
  for (const auto& [key, value] : state.items()) {
    if (same(key)) return Json{{key, value}};
  }
  Json part = Json::object();
  // Gathers matches from every group, each under its group's key. Only one level is searched:
  // "caption" finds the window's, while those of the controls lie a level deeper.
  for (const auto& [key, value] : state.items()) {
    if (!value.is_object()) continue;
    for (const auto& [entry, entryValue] : value.items()) {
      if (same(entry)) part[key][entry] = entryValue;
    }
  }
  // Null tells the caller that nothing matched, which an empty object would not.
  return part.empty() ? Json() : part;
}

}  // namespace

Json StatePart(const Json& state, std::string_view name) {
  // The exact spelling is tried first, so names that differ only in case can still be told apart;
  // the folded pass runs only when this finds nothing.
  Json part = Picked(state, [&](const std::string& key) { return key == name; });
  if (!part.is_null()) return part;
  const std::string folded = Folded(name);
  return Picked(state, [&](const std::string& key) { return Folded(key) == folded; });
}

// Walks the same two levels as the lookup, and a name held by several groups appears once for
// each.
std::vector<std::string> StatePartNames(const Json& state) {
  std::vector<std::string> names;
  for (const auto& [key, value] : state.items()) {
    names.push_back(key);
    if (!value.is_object()) continue;
    for (const auto& [entry, entryValue] : value.items()) names.push_back(entry);
  }
  return names;
}

}  // namespace console
