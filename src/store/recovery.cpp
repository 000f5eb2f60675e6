#include "store/recovery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "link/senders.h"
#include "store/ini_file.h"

namespace store {
namespace {

struct SnapshotList {
  const char* section;
  core::StateList core::HostConsole::*list;
};
constexpr std::array<SnapshotList, 5> kSnapshotLists{{
    {"plyr", &core::HostConsole::plyrlist},
    {"avy", &core::HostConsole::avylist},
    {"draw", &core::HostConsole::drawlist},
    {"winner", &core::HostConsole::winnerlist},
    {"score", &core::HostConsole::scorelist},
}};

std::filesystem::path RecoveryFile(const core::HostConsole& host) {
  return host.ports.folders.data / kRecoveryFileName;
}

// How many items a stored "Total" promises: none for "", "0", text that is not a number, a
// negative number, or more items than the file has lines (a damaged file must not make the host
// read without end).
std::size_t StoredCount(const std::string& total, std::size_t fileLines) {
  if (total.empty() || total == "0") return 0;
  const auto value = core::ReadNumber(total);
  if (!value || *value < 0 || std::floor(*value) > static_cast<double>(fileLines)) return 0;
  return static_cast<std::size_t>(std::floor(*value));
}

using RoundEntries = std::array<std::string, 6>;

// Each player's reel and hold entries by name, copies of a name in roster order.
std::unordered_map<std::string, std::vector<RoundEntries>> RoundEntriesByName(
    const core::HostConsole& host) {
  std::unordered_map<std::string, std::vector<RoundEntries>> byName;
  const auto roundLists = host.RoundLists();
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    RoundEntries entries;
    for (std::size_t l = 0; l < roundLists.size(); ++l) entries[l] = roundLists[l]->Item(i);
    byName[host.plyrlist.Item(i)].push_back(std::move(entries));
  }
  return byName;
}

// Gives every restored player the reel and hold entries they had under their name; a player
// without any sits the round out with empty entries.
void FollowRosterByName(core::HostConsole& host,
                        std::unordered_map<std::string, std::vector<RoundEntries>> byName) {
  const auto roundLists = host.RoundLists();
  for (core::StateList* list : roundLists) list->Clear();
  std::unordered_map<std::string, std::size_t> used;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    const std::string& name = host.plyrlist.Item(i);
    RoundEntries entries;
    if (const auto found = byName.find(name); found != byName.end()) {
      std::size_t& next = used[name];
      if (next < found->second.size()) entries = std::move(found->second[next++]);
    }
    for (std::size_t l = 0; l < roundLists.size(); ++l)
      roundLists[l]->Append(std::move(entries[l]));
  }
}

bool RoundInProgress(const core::HostConsole& host) {
  const auto roundLists = host.RoundLists();
  return std::any_of(roundLists.begin(), roundLists.end(),
                     [](const core::StateList* list) { return list->Count() > 0; });
}

}  // namespace

void SaveRecovery(core::HostConsole& host) {
  std::vector<IniEntry> entries;
  for (const SnapshotList& snapshot : kSnapshotLists) {
    const core::StateList& list = host.*snapshot.list;
    if (list.Count() == 0) continue;  // its section keeps the last snapshot that had items
    entries.push_back({snapshot.section, "Total", core::WholeToText(list.Count())});
    for (std::ptrdiff_t i = 0; i < list.Count(); ++i) {
      entries.push_back({snapshot.section, core::WholeToText(i), list.Item(i)});
    }
  }
  if (const std::string error = INIwriteAll(RecoveryFile(host), entries); !error.empty()) {
    host.ports.messages.ShowMessage("The crash-protection file was not saved: " + error);
    return;
  }
  hostlink::SayToRoom(host, "(Crash Protection) File Saved.");
}

void AttemptRecovery(core::HostConsole& host) {
  hostlink::SayToRoom(host, "Attempting to restore from file...");
  const bool keepRound = RoundInProgress(host);
  auto roundEntries = keepRound ? RoundEntriesByName(host)
                                : std::unordered_map<std::string, std::vector<RoundEntries>>{};
  const IniReader file(RecoveryFile(host));
  for (const SnapshotList& snapshot : kSnapshotLists) {
    core::StateList& list = host.*snapshot.list;
    list.Clear();
    const std::size_t count = StoredCount(file.Read(snapshot.section, "Total"), file.LineCount());
    std::vector<std::string> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      items.push_back(file.Read(snapshot.section, std::to_string(i)));
    }
    list.AppendAll(std::move(items));
  }
  // The roster and its scores always stand side by side.
  while (host.scorelist.Count() > host.plyrlist.Count()) {
    host.scorelist.Remove(host.scorelist.Count() - 1);
  }
  while (host.scorelist.Count() < host.plyrlist.Count()) host.scorelist.Append("0");
  if (keepRound) FollowRosterByName(host, std::move(roundEntries));
  hostlink::SayToRoom(host, "(Crash Protection) Restored players, scores, and dp data.");
}

}  // namespace store
