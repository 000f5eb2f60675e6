#include "store/recovery.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/position_index.h"
#include "core/text.h"
#include "link/senders.h"
#include "store/data_folder_lock.h"
#include "store/ini_file.h"
#include "store/snapshot_layout.h"

namespace store {
namespace {

core::FileAt RecoveryFile(const core::HostConsole& host) {
  return host.ports.folders.data.File(kRecoveryFileName);
}

// How many items the stored "Total" of a section promises: none for "", "0", text that is not a
// number, a negative number, more items than the file has lines, or more than twice the items
// that the section holds. A damaged file must not make the host read without end, nor hold many
// times the file's size in items that are not there; a missing item still restores empty while
// most of them are there.
std::size_t StoredCount(const IniReader& file, std::string_view section) {
  const std::string total = file.Read(section, kListCountKey);
  if (total.empty() || total == "0") return 0;
  const auto value = core::ReadNumber(total);
  if (!value || *value < 0) return 0;
  const double count = std::floor(*value);
  if (count > static_cast<double>(file.LineCount()) ||
      count > 2 * static_cast<double>(file.NumberedEntries(section))) {
    return 0;
  }
  return static_cast<std::size_t>(count);
}

// Where each player of the roster finds the round entries they had under their name: the
// position in the roster before of the same copy of their name (the first copy takes the first
// copy's entries, and so on), or -1 for none. One look-up a player in an index of the names
// before (a standard map of views of them measured 6 ms more of BM_RecoveryMidRound's 63 ms at
// 100,000 players).
std::vector<std::ptrdiff_t> EarlierPositions(const std::vector<std::string>& before,
                                             const core::StateList& roster) {
  core::PositionIndex firstCopies;
  // For each name's first copy, its copy not yet taken; after each copy, the next of its name.
  std::vector<std::ptrdiff_t> untaken(before.size());
  std::vector<std::ptrdiff_t> following(before.size(), -1);
  std::vector<std::ptrdiff_t> lastCopy(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::ptrdiff_t first = firstCopies.AddFirst(i, before[i]);
    const auto at = static_cast<std::ptrdiff_t>(i);
    if (first < 0) {
      untaken[i] = lastCopy[i] = at;
    } else {
      following[static_cast<std::size_t>(lastCopy[static_cast<std::size_t>(first)])] = at;
      lastCopy[static_cast<std::size_t>(first)] = at;
    }
  }
  std::vector<std::ptrdiff_t> from(static_cast<std::size_t>(roster.Count()), -1);
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::ptrdiff_t first = firstCopies.Find(roster.View(static_cast<std::ptrdiff_t>(i)));
    if (first < 0) continue;
    std::ptrdiff_t& next = untaken[static_cast<std::size_t>(first)];
    from[i] = next;
    if (next >= 0) next = following[static_cast<std::size_t>(next)];
  }
  return from;
}

// Gives every player of the roster the round entries (reels, holds, first-spin mark, result) at
// their position before (from, or their own position where the roster is the one before); a
// player without any sits the round out with empty entries. A list already in place is left as
// it is, so that a recovery of the live roster itself costs nothing; the others have their
// entries moved, never copied, into the room of the list moved before (a new room for each list
// measured 15 % more time for this at 100,000 players).
void FollowRoster(core::HostConsole& host, const std::vector<std::ptrdiff_t>* from) {
  const auto count = static_cast<std::size_t>(host.plyrlist.Count());
  // The entry of a later player is asked for ahead of its move, as the positions jump about the
  // list (BM_RecoveryMidRound at 100,000 players: 9 % less time).
  constexpr std::size_t kAhead = 16;
  std::vector<std::string> entries;
  for (core::StateList* list : host.RoundLists()) {
    if (from == nullptr && list->Count() == host.plyrlist.Count()) continue;
    std::vector<std::string> before = list->TakeItems();
    // Player i's entry before, or null for none.
    const auto entryOf = [&](std::size_t i) -> std::string* {
      if (i >= count) return nullptr;
      const std::ptrdiff_t at = from != nullptr ? (*from)[i] : static_cast<std::ptrdiff_t>(i);
      return at >= 0 && static_cast<std::size_t>(at) < before.size()
                 ? &before[static_cast<std::size_t>(at)]
                 : nullptr;
    };
    entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (const std::string* ahead = entryOf(i + kAhead)) __builtin_prefetch(ahead);
      if (std::string* entry = entryOf(i)) {
        entries[i] = std::move(*entry);
      } else {
        entries[i].clear();
      }
    }
    list->AppendAll(std::move(entries));
    entries = std::move(before);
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

// What a recovery left out for being longer than a name may be.
struct LeftOut {
  std::size_t players = 0;  // each with their score
  std::size_t others = 0;
};

bool HoldsOverlong(const std::vector<std::string>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const std::string& item) { return core::IsOverlongName(item); });
}

// Leaves out every item longer than a name may be, none of which registration takes: a snapshot
// of them could not be read back. A player goes with their score, and a score with its player, so
// that the roster and the scores stay side by side.
LeftOut LeaveOutOverlong(StoredLists& stored) {
  LeftOut leftOut;
  std::vector<std::string>& players = stored[kStoredPlayers];
  std::vector<std::string>& scores = stored[kStoredScores];
  if (HoldsOverlong(players) || HoldsOverlong(scores)) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
      if (core::IsOverlongName(players[i]) || core::IsOverlongName(scores[i])) continue;
      if (kept != i) {
        players[kept] = std::move(players[i]);
        scores[kept] = std::move(scores[i]);
      }
      ++kept;
    }
    leftOut.players = players.size() - kept;
    players.resize(kept);
    scores.resize(kept);
  }
  for (std::size_t l = 0; l < stored.size(); ++l) {
    if (l == kStoredPlayers || l == kStoredScores) continue;
    leftOut.others += static_cast<std::size_t>(std::erase_if(
        stored[l], [](const std::string& item) { return core::IsOverlongName(item); }));
  }
  return leftOut;
}

StoredLists ReadStoredLists(const IniReader& file, LeftOut& leftOut) {
  StoredLists stored;
  // Whether an item may be too long: mostly none has more bytes than a name may have characters.
  bool mayBeOverlong = false;
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    const std::string_view section = kSnapshotLists[l].section;
    stored[l] = file.ReadNumbered(section, StoredCount(file, section));
    for (const std::string& item : stored[l]) mayBeOverlong |= item.size() > core::kLongestName;
  }
  stored[kStoredScores].resize(stored[kStoredPlayers].size(), "0");
  leftOut = mayBeOverlong ? LeaveOutOverlong(stored) : LeftOut{};
  return stored;
}

std::string Counted(std::size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

void TellLeftOut(core::HostConsole& host, const LeftOut& leftOut) {
  if (leftOut.players == 0 && leftOut.others == 0) return;
  std::string told;
  if (leftOut.players > 0) {
    told = Counted(leftOut.players, "player") +
           (leftOut.players == 1 ? " and their score" : " and their scores");
    if (leftOut.others > 0) told += " and " + Counted(leftOut.others, "other item");
  } else {
    told = Counted(leftOut.others, "item");
  }
  host.ports.messages.ShowMessage("Not restored, since they are longer than " +
                                  std::to_string(core::kLongestName) + " characters: " + told +
                                  ".");
}

// Whether the list holds exactly these items, told without making a string of any item.
bool HoldsItems(const core::StateList& list, const std::vector<std::string>& items) {
  if (list.Count() != static_cast<std::ptrdiff_t>(items.size())) return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (list.View(static_cast<std::ptrdiff_t>(i)) != items[i]) return false;
  }
  return true;
}

// For each list of kSnapshotLists, whether the live list is exactly the file's.
using SameLists = std::array<bool, kSnapshotLists.size()>;
SameLists CompareWithLive(const core::HostConsole& host, const StoredLists& stored) {
  SameLists same{};
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    same[l] = HoldsItems(host.*kSnapshotLists[l].list, stored[l]);
  }
  return same;
}

// Replaces the five lists with the file's; the round's entries follow their players. A live list
// that is already the file's is kept as it is, its selection cleared as a refill clears it: that
// spares the refill, and for the candidates (a sorted list, so in order, as the host never sets
// its items in place) the check of their order by the collator.
void Restore(core::HostConsole& host, StoredLists stored, const SameLists& same) {
  const bool keepRound = RoundInProgress(host);
  std::vector<std::string> rosterBefore;
  if (keepRound && !same[kStoredPlayers]) rosterBefore = host.plyrlist.TakeItems();
  for (std::size_t l = 0; l < kSnapshotLists.size(); ++l) {
    core::StateList& list = host.*kSnapshotLists[l].list;
    if (same[l]) {
      list.Select(-1);
      continue;
    }
    list.Clear();
    list.AppendAll(std::move(stored[l]));
  }
  if (!keepRound) return;
  if (same[kStoredPlayers]) {
    FollowRoster(host, nullptr);
  } else {
    const std::vector<std::ptrdiff_t> from = EarlierPositions(rosterBefore, host.plyrlist);
    FollowRoster(host, &from);
  }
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
  if (struct stat status{}; ::fstatat(backup.folder, backup.name.c_str(), &status, 0) == 0) {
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
  LeftOut leftOut;
  StoredLists stored = ReadStoredLists(file, leftOut);
  // The live roster may be a tournament of its own: it is kept before the file replaces it,
  // unless the live lists are the file's own, which a backup would put in place of the last
  // live roster that it keeps (as a second press of the button would).
  const bool replacesRoster = host.plyrlist.Count() > 0;
  const SameLists same = CompareWithLive(host, stored);
  const bool needsBackup =
      replacesRoster && std::find(same.begin(), same.end(), false) != same.end();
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
  Restore(host, std::move(stored), same);
  hostlink::SayToRoom(host, "(Crash Protection) Restored players, scores, and dp data.");
  TellLeftOut(host, leftOut);
  const std::string round = file.Read(kRoundSection, kRoundKey);
  if (host.ports.history != nullptr) host.ports.history->Recovered(host, round);
  if (!replacesRoster) return;
  host.ports.messages.ShowMessage(
      "Restored " + (round.empty() ? std::string() : "round " + round + ", ") +
      Counted(static_cast<std::size_t>(host.plyrlist.Count()), "player") +
      ", from the recovery file of " + FileTime(path) + ". " + BackupNote(backup, needsBackup));
}

RecoveryFileState SummarizeRecoveryFile(const core::HeldFolder& dataFolder) {
  const core::FileAt path = dataFolder.File(kRecoveryFileName);
  const IniReader file(path);
  if (file.Result() == IniReader::Outcome::Failed) return UnreadableFile{path.shown, file.Why()};
  if (file.Result() != IniReader::Outcome::Read) return std::monostate{};
  return SnapshotSummary{
      static_cast<std::ptrdiff_t>(StoredCount(file, kSnapshotLists[kStoredPlayers].section)),
      file.Read(kRoundSection, kRoundKey)};
}

}  // namespace store
