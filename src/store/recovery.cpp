#include "store/recovery.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "link/senders.h"
#include "store/data_folder_lock.h"
#include "store/ini_file.h"

namespace store {
namespace {

struct SnapshotList {
  const char* section;
  core::StateList core::HostConsole::*list;
};
// The section and key that name the round a snapshot holds.
constexpr const char* kRoundSection = "Round";
constexpr const char* kRoundKey = "Number";

constexpr std::array<SnapshotList, 5> kSnapshotLists{{
    {"plyr", &core::HostConsole::plyrlist},
    {"avy", &core::HostConsole::avylist},
    {"draw", &core::HostConsole::drawlist},
    {"winner", &core::HostConsole::winnerlist},
    {"score", &core::HostConsole::scorelist},
}};

core::FileAt RecoveryFile(const core::HostConsole& host) {
  return host.ports.folders.data.File(kRecoveryFileName);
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

// The round whose results a snapshot holds: between rounds ("Next Round" has counted on) the one
// before the counter, else the counter's own.
std::string SnapshotRound(const core::HostConsole& host) {
  const auto counter = core::ReadNumber(host.RoundBox[0]);
  if (!counter || host.firstspin || host.secondspin) return host.RoundBox[0];
  return core::WholeToText(core::RoundDown(*counter) - 1);
}

// The lists a snapshot writes: it leaves out an empty list, whose section keeps what the last
// snapshot with items wrote; a backup, written whole, keeps every list.
std::vector<IniList> SnapshotLists(const core::HostConsole& host, bool everyList) {
  std::vector<IniList> lists;
  for (const SnapshotList& stored : kSnapshotLists) {
    const core::StateList& list = host.*stored.list;
    if (list.Count() > 0 || everyList) lists.push_back({stored.section, &list});
  }
  return lists;
}

// The file's time of last change, as the operator's clock shows it.
std::string FileTime(const core::FileAt& file) {
  struct stat status {};
  if (::fstatat(file.folder, file.name.c_str(), &status, 0) != 0) return "an unknown time";
  std::tm local{};
  localtime_r(&status.st_mtime, &local);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) > 0 ? text : "an unknown time";
}

// The five lists as the file holds them, in the order of kSnapshotLists, the scores made as many
// as the players: the roster and its scores always stand side by side.
using StoredLists = std::array<std::vector<std::string>, kSnapshotLists.size()>;
constexpr std::size_t kStoredPlayers = 0;
constexpr std::size_t kStoredScores = 4;
static_assert(kSnapshotLists[kStoredPlayers].list == &core::HostConsole::plyrlist);
static_assert(kSnapshotLists[kStoredScores].list == &core::HostConsole::scorelist);

StoredLists ReadStoredLists(const IniReader& file) {
  StoredLists stored;
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    const char* section = kSnapshotLists[l].section;
    const std::size_t count = StoredCount(file.Read(section, "Total"), file.LineCount());
    stored[l] = file.ReadNumbered(section, count);
  }
  stored[kStoredScores].resize(stored[kStoredPlayers].size(), "0");
  return stored;
}

// Whether the live lists are exactly the file's: a recovery then loses nothing.
bool HoldsExactly(const core::HostConsole& host, const StoredLists& stored) {
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    if ((host.*kSnapshotLists[l].list).Items() != stored[l]) return false;
  }
  return true;
}

// Replaces the five lists with the file's; the round's reel and hold entries follow their players.
void Restore(core::HostConsole& host, StoredLists stored) {
  const bool keepRound = RoundInProgress(host);
  auto roundEntries = keepRound ? RoundEntriesByName(host)
                                : std::unordered_map<std::string, std::vector<RoundEntries>>{};
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    core::StateList& list = host.*kSnapshotLists[l].list;
    list.Clear();
    list.AppendAll(std::move(stored[l]));
  }
  if (keepRound) FollowRosterByName(host, std::move(roundEntries));
}

// What the box after a recovery over a live roster says of the live lists and the backup.
std::string BackupNote(const core::FileAt& backup, bool written) {
  if (written) {
    return "The players, scores and door-prize lists that were live are kept in " +
           backup.shown.string() + ".";
  }
  std::string note =
      "The players, scores and door-prize lists that were live were already the file's, so no "
      "backup was needed";
  if (struct stat status {}; ::fstatat(backup.folder, backup.name.c_str(), &status, 0) == 0) {
    note += "; " + backup.shown.string() + " still holds the lists it kept at " + FileTime(backup);
  }
  return note + ".";
}

}  // namespace

void SaveRecovery(core::HostConsole& host) {
  const std::vector<IniList> lists = SnapshotLists(host, false);
  // A snapshot of nothing writes nothing: a missing file stays missing.
  if (!lists.empty()) {
    const std::string round = SnapshotRound(host);
    TellWhereTheDataFolderIs(host);
    if (const std::string error =
            INIwriteLists(RecoveryFile(host), lists, {kRoundSection, kRoundKey, round});
        !error.empty()) {
      host.ports.messages.ShowMessage("The crash-protection file was not saved: " + error);
      return;
    }
    host.snapshotRound = round;
  }
  hostlink::SayToRoom(host, "(Crash Protection) File Saved.");
}

void AttemptRecovery(core::HostConsole& host) {
  TellWhereTheDataFolderIs(host);
  const core::FileAt path = RecoveryFile(host);
  const IniReader file(path);
  if (const std::string unusable = file.Unusable("recovery file"); !unusable.empty()) {
    host.ports.messages.ShowMessage("Nothing was restored: " + unusable + ".");
    return;
  }
  StoredLists stored = ReadStoredLists(file);
  // The live roster may be a tournament of its own: it is kept before the file replaces it,
  // unless the live lists are the file's own, which a backup would put in place of the last
  // live roster that it keeps (as a second press of the button would).
  const bool replacesRoster = host.plyrlist.Count() > 0;
  const bool needsBackup = replacesRoster && !HoldsExactly(host, stored);
  const core::FileAt backup = host.ports.folders.data.File(kRecoveryBackupFileName);
  if (needsBackup) {
    if (const std::string error = INIwriteListsFresh(
            backup, SnapshotLists(host, true), {kRoundSection, kRoundKey, SnapshotRound(host)});
        !error.empty()) {
      host.ports.messages.ShowMessage(
          "Nothing was restored, since the live players could not be kept first: " + error);
      return;
    }
  }
  hostlink::SayToRoom(host, "Attempting to restore from file...");
  Restore(host, std::move(stored));
  hostlink::SayToRoom(host, "(Crash Protection) Restored players, scores, and dp data.");
  if (!replacesRoster) return;
  const std::string round = file.Read(kRoundSection, kRoundKey);
  host.ports.messages.ShowMessage(
      "Restored " + (round.empty() ? std::string() : "round " + round + ", ") +
      core::WholeToText(host.plyrlist.Count()) + " players, from the recovery file of " +
      FileTime(path) + ". " + BackupNote(backup, needsBackup));
}

RecoveryFileState SummarizeRecoveryFile(const core::HeldFolder& dataFolder) {
  const core::FileAt path = dataFolder.File(kRecoveryFileName);
  const IniReader file(path);
  if (file.Result() == IniReader::Outcome::Failed) return UnreadableFile{path.shown, file.Why()};
  if (file.Result() != IniReader::Outcome::Read) return std::monostate{};
  return SnapshotSummary{
      static_cast<std::ptrdiff_t>(StoredCount(file.Read("plyr", "Total"), file.LineCount())),
      file.Read(kRoundSection, kRoundKey)};
}

}  // namespace store
