#include "players/registration.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/text.h"
#include "core/waits.h"
#include "link/machine_messages.h"
#include "link/senders.h"

namespace players {
namespace {

constexpr core::Activity kRegistering{"Accepting registrations", "registrations"};

// The requester's name on a "Register me!" line, or nothing for any other line. A line with
// no ":" after "ESP from ", or only spaces before it, names nobody that could be answered and
// is skipped.
std::optional<std::string> RequesterName(std::string_view line) {
  const auto esp = hostlink::ParseEspLine(line);
  if (!esp || !hostlink::IsRegistrationRequest(*esp) || !esp->sender || esp->sender->empty()) {
    return std::nullopt;
  }
  return std::string(*esp->sender);
}

// Every requester of the transcript, once each: the duplicate pass would collapse the exact
// copies anyway (they sort side by side), so leaving them out keeps the sort small. A name
// holding a control character is left out, since it could break the snapshot's lines or the
// operator's screen; the operator hears of each such name once.
std::vector<std::string> Requesters(core::HostConsole& host) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> names;
  std::string refused;
  for (const std::string& line : host.WAList.Items()) {
    std::optional<std::string> name = RequesterName(line);
    if (!name || !seen.insert(*name).second) continue;
    if (!core::HasControlCharacter(*name)) {
      names.push_back(std::move(*name));
    } else if (host.refusedNames.insert(*name).second) {
      refused += "\n" + *name;
    }
  }
  if (!refused.empty()) {
    host.ports.messages.ShowMessage(
        "These requests to register were not taken, since the names hold control characters:" +
        refused);
  }
  return names;
}

// The candidates without repeats: every run of exact copies shrinks to one. The last candidate
// is compared with the empty text that a read past the end gives, so a lone empty name goes.
void RemoveRepeats(std::vector<std::string>& candidates) {
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  if (!candidates.empty() && candidates.back().empty()) candidates.pop_back();
}

void RemoveBlocked(std::vector<std::string>& candidates, const core::StateList& blocked) {
  if (blocked.Count() == 0) return;
  const std::unordered_set<std::string> names(blocked.Items().begin(), blocked.Items().end());
  std::erase_if(candidates, [&](const std::string& name) { return names.contains(name); });
}

// Replaces the items of a list with a subsequence of them, position by position, so a sorted
// list keeps its order without being sorted again.
void KeepOnly(core::StateList& list, std::vector<std::string> items) {
  const auto count = static_cast<std::ptrdiff_t>(items.size());
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    list.Set(i, std::move(items[static_cast<std::size_t>(i)]));
  }
  while (list.Count() > count) list.Remove(list.Count() - 1);
}

void RegisterNewCandidates(core::HostConsole& host) {
  std::unordered_set<std::string> roster(host.plyrlist.Items().begin(),
                                         host.plyrlist.Items().end());
  std::vector<std::string> newcomers;
  for (const std::string& name : host.avylist.Items()) {
    // An empty candidate (only a damaged recovery file holds one) names nobody to register.
    if (!name.empty() && roster.insert(name).second) newcomers.push_back(name);
  }
  const auto total = static_cast<std::ptrdiff_t>(newcomers.size());
  for (std::ptrdiff_t done = 0; done < total; ++done) {
    core::ReportProgress(host, kRegistering, done, total);
    // Acknowledged first: a stop at the send's wait leaves the player for the next "Get Regs",
    // never on the roster without a score.
    const std::string& name = newcomers[static_cast<std::size_t>(done)];
    hostlink::SendEsp(host, name, hostlink::kRegistrationAccepted);
    host.plyrlist.Append(name);
    host.scorelist.Append(host.PayAmmt[core::kStartPointField]);
  }
  if (total > 0) core::ReportProgress(host, kRegistering, total, total);
}

}  // namespace

void CollectRegistrations(core::HostConsole& host) {
  host.avylist.AppendAll(Requesters(host));
  if (host.avylist.Count() == 0) return;
  std::vector<std::string> candidates = host.avylist.Items();
  RemoveRepeats(candidates);
  RemoveBlocked(candidates, host.dellist);
  KeepOnly(host.avylist, std::move(candidates));
  RegisterNewCandidates(host);
}

void DeleteAPlayer(core::HostConsole& host) {
  if (host.dellist.Count() == 0) {
    host.ports.messages.ShowMessage(
        "you have started a deleted player list, if you want to re-register previously deleted "
        "players you'll have to click the Clear Del. button first.");
  }
  const std::ptrdiff_t selected = host.plyrlist.Selected();
  if (selected < 0) {
    host.ports.messages.ShowMessage(
        "You must select a player first by clicking their name on the registered list.");
    return;
  }
  const std::string name = host.plyrlist.Item(selected);
  hostlink::SayToRoom(host, name + " Deleted.");
  host.dellist.Append(name);
  // The round's reel and hold entries leave with their player, so everyone after keeps theirs.
  for (core::StateList* list : host.RosterLists()) list->Remove(selected);
}

void UnblockSelected(core::HostConsole& host) {
  if (host.dellist.Count() == 0) return;
  const std::ptrdiff_t selected = host.dellist.Selected();
  if (selected < 0) {
    host.ports.messages.ShowMessage(
        "You must select a player first by clicking their name on the blocked/deleted list.");
    return;
  }
  host.dellist.Remove(selected);
}

void UnblockAll(core::HostConsole& host) {
  host.dellist.Clear();
  host.ports.messages.ShowMessage(
      "Del. List cleared. Previously deleted players may now be registered again.");
}

}  // namespace players
