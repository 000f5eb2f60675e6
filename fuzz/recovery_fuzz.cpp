// "Attempt Recovery" over any bytes in the recovery file, into an empty host and again over a live
// roster whose round is under way. A file that cannot be read or holds nothing changes nothing and
// the room hears nothing; otherwise the lists stand beside the roster, the live lists are kept in
// the backup file (unless the file holds exactly them), the round can be played on, and a following
// snapshot reads back exactly what it wrote, from the file and through a second recovery.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/files.h"
#include "fuzz_host.h"
#include "round_steps.h"
#include "store/ini_file.h"
#include "store/recovery.h"
#include "store/snapshot_layout.h"

namespace {

using fuzzing::Require;

using Lists = std::vector<std::vector<std::string>>;

// The five saved lists and the round's six, as they stand.
Lists Snapshot(const core::HostConsole& host) {
  Lists lists;
  for (const store::SnapshotList& saved : store::kSnapshotLists)
    lists.push_back((host.*saved.list).Items());
  for (const core::StateList* list : host.RoundLists()) lists.push_back(list->Items());
  return lists;
}

// Every list that was not empty reads back from the file item by item.
void CheckFileHolds(const std::filesystem::path& path, const Lists& lists) {
  const store::IniReader file(path);
  for (std::size_t l = 0; l < store::kSnapshotLists.size(); ++l) {
    const std::vector<std::string>& items = lists[l];
    if (items.empty()) continue;
    Require(file.Read(store::kSnapshotLists[l].section, store::kListCountKey) ==
                std::to_string(items.size()),
            "a saved list's Total is its count");
    for (std::size_t i = 0; i < items.size(); ++i) {
      Require(fuzzing::ReadsBack(items[i],
                                 file.Read(store::kSnapshotLists[l].section, std::to_string(i))),
              "a saved item reads back from the file");
    }
  }
}

// The snapshot just taken, and a recovery from it, both give back the lists as they stand.
void CheckSnapshotReadsBack(fuzzing::FuzzHost& fuzz) {
  core::HostConsole& host = fuzz.host;
  const Lists saved = Snapshot(host);
  const std::filesystem::path path = host.ports.folders.data.Named() / store::kRecoveryFileName;
  CheckFileHolds(path, saved);
  if (host.snapshotRound) {
    Require(fuzzing::ReadsBack(*host.snapshotRound,
                               store::IniReader(path).Read(store::kRoundSection, store::kRoundKey)),
            "the snapshot names its round");
  }
  store::AttemptRecovery(host);
  Require(fuzzing::RosterListsAligned(host), "the lists stand beside the roster");
  const Lists restored = Snapshot(host);
  for (std::size_t l = 0; l < store::kSnapshotLists.size(); ++l) {
    if (saved[l].empty()) continue;
    Require(restored[l].size() == saved[l].size(), "a saved list comes back whole");
    for (std::size_t i = 0; i < saved[l].size(); ++i) {
      Require(fuzzing::ReadsBack(saved[l][i], restored[l][i]),
              "a saved list comes back item by item");
    }
  }
}

// Recovers from the file, checks what a recovery must leave, and tells whether it restored.
bool Recover(fuzzing::FuzzHost& fuzz) {
  core::HostConsole& host = fuzz.host;
  const std::filesystem::path data = host.ports.folders.data.Named();
  const Lists before = Snapshot(host);
  const std::int64_t sends = fuzz.link.sends;
  const std::size_t boxes = fuzz.messages.boxes.size();
  const bool readable =
      store::IniReader(data / store::kRecoveryFileName).Result() == store::IniReader::Outcome::Read;
  store::AttemptRecovery(host);
  if (!readable) {
    Require(Snapshot(host) == before, "a file that gives nothing changes nothing");
    Require(fuzz.link.sends == sends, "the room hears nothing of a file that gives nothing");
    Require(fuzz.messages.boxes.size() == boxes + 1, "the operator is told why nothing came");
    return false;
  }
  Require(fuzz.link.sends == sends + 2, "the room hears the two recovery lines");
  Require(fuzzing::RosterListsAligned(host), "the lists stand beside the roster");
  // A live roster is kept in the backup, unless the file gave back exactly the live lists.
  const Lists after = Snapshot(host);
  const bool nothingReplaced =
      std::equal(before.begin(), before.begin() + store::kSnapshotLists.size(), after.begin());
  if (!before.front().empty() && !nothingReplaced) {
    CheckFileHolds(data / store::kRecoveryBackupFileName, before);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzHost fuzz;
  testing_support::WriteBytes(fuzz.host.ports.folders.data.Named() / store::kRecoveryFileName,
                              fuzzing::AsText(data, size));
  Recover(fuzz);
  // Whatever came back, two players join and a round starts; the same file then comes back
  // over the live roster in the middle of the round, which must still play on.
  fuzzing::RegisterAndSendFirstSpins(fuzz);
  Recover(fuzz);
  // "Next Round" takes the first snapshot over the file's bytes.
  fuzzing::FinishRound(fuzz);
  Require(fuzzing::RosterListsAligned(fuzz.host), "the lists stand beside the roster");
  if (!fuzz.host.snapshotRound) store::SaveRecovery(fuzz.host);
  CheckSnapshotReadsBack(fuzz);
  return 0;
}
