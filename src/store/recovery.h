// The crash-protection snapshot of the roster, scores, candidates and door-prize lists.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/host_console.h"

namespace store {

inline constexpr std::string_view kRecoveryFileName = "vantorhoster.ini";
// The live lists that a recovery replaced, kept beside the recovery file: one generation.
inline constexpr std::string_view kRecoveryBackupFileName = "vantorhoster-backup.ini";

// Writes the snapshot to the recovery file in one replacement, then tells the room. Besides the
// five lists the file names the round whose results it holds.
void SaveRecovery(core::HostConsole& host);
// "Attempt Recovery": brings the snapshot back into the five lists. A file that cannot be read,
// or holds nothing, changes nothing and is told to the operator; a live roster that the file
// replaces is kept in the backup file first.
void AttemptRecovery(core::HostConsole& host);

// What the recovery file of the data folder holds, for the start-up banner: nothing (monostate)
// when there is none to restore, or the file that cannot be read and why.
struct SnapshotSummary {
  std::ptrdiff_t players = 0;
  std::string round;  // empty when the file does not name it
};
struct UnreadableFile {
  std::filesystem::path file;
  std::string why;
};
using RecoveryFileState = std::variant<std::monostate, SnapshotSummary, UnreadableFile>;
RecoveryFileState SummarizeRecoveryFile(const core::HeldFolder& dataFolder);

}  // namespace store
