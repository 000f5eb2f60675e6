/*
 * Offers whole lines for a partly typed one. Without a space, the line is matched against the
 * action names and, if none fits, the button names. After a known action and a space, that
 * action's own complete function supplies candidates for the rest. Words that begin with no action
 * can still be a button's caption.
 */
#include "console/completion.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/verb_table.h"

namespace console {
namespace {

// Folds ASCII letters only. The length test comes first, since std::equal would otherwise read
// past the end of a shorter text.
bool StartsFolded(std::string_view text, std::string_view prefix) {
  return prefix.size() <= text.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           const auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(a) == lower(b);
         });
}

}  // namespace

std::vector<std::string> Completions(const core::HostConsole& host, const std::string& line) {
  std::vector<std::string> lines;
  const std::size_t space = line.find(' ');
  const Verb* verb =
      space == std::string::npos ? nullptr : FindVerb(std::string_view(line).substr(0, space));
  if (verb == nullptr) {
    if (space == std::string::npos) {
      for (const Verb& each : Verbs()) {
        if (StartsFolded(each.name, line)) lines.push_back(std::string(each.name) + " ");
      }
    }
    // A button's caption alone presses it; an action that begins so comes first, so that "cl"
    // stays "click ".
    if (!lines.empty()) return lines;
    for (std::string& name : ButtonNames(host)) {
      if (StartsFolded(name, line)) lines.push_back(std::move(name));
    }
    // unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
  }
  if (verb->complete == nullptr) return lines;
  const std::string_view typed = std::string_view(line).substr(space + 1);
  for (const std::string& text : verb->complete(host, typed)) {
    if (StartsFolded(text, typed)) lines.push_back(line.substr(0, space + 1) + text);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace console
