// The host's history: records each round at "Next Round" in the history file and keeps every
// round of the tournament in memory for the board, read on the host thread. A failure of the
// file never reaches the round or the host's other files: the operator is told once, and the
// history says from then on that it is incomplete.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/held_folder.h"
#include "core/host_console.h"
#include "core/ports.h"
#include "history/history_database.h"
#include "history/round_record.h"

namespace history {

class RoundHistory final : public core::History {
 public:
  // The history file of the data folder, with the rounds of its latest tournament.
  explicit RoundHistory(const core::HeldFolder& dataFolder, const DatabaseOptions& options = {});

  RoundHistory(const RoundHistory&) = delete;
  RoundHistory& operator=(const RoundHistory&) = delete;
  // A write in progress ends first.
  ~RoundHistory() override;

  void RecordRound(core::HostConsole& host) override;
  void Recovered(core::HostConsole& host, std::string_view snapshotRound) override;
  void TellFinishedWrites(core::HostConsole& host) override;
  // Waits for the write in progress, if any, and tells its failure.
  void Settle(core::HostConsole& host);

  // The read side, for the board on the host thread. Every round of the tournament so far, the
  // file's and this run's, in the order played: a round is appended at each "Next Round"; a round
  // that begins a new tournament replaces them.
  [[nodiscard]] const std::vector<RoundRecord>& Rounds() const { return rounds_; }
  // Counts every change of Rounds(), so that a reader learns at a glance whether to look again.
  [[nodiscard]] std::uint64_t Changes() const { return changes_; }
  // Whether a round of this run, or the file itself, could not be kept.
  [[nodiscard]] bool Incomplete() const { return failure_.has_value(); }

 private:
  // Runs a change of the file; a refusal makes the history incomplete and is told once.
  // What a write on the writer's thread ended with.
  struct Written {
    std::optional<std::string> failure;
    std::optional<std::int64_t> tournament;  // of the round it recorded
  };
  // Runs a change of the file on a thread of its own, so that the host does not wait for it; a
  // refusal makes the history incomplete and is told once, when the host next looks.
  template <typename Change>
  void Write(core::HostConsole& host, Change change);
  void Tell(core::HostConsole& host);

  std::optional<HistoryDatabase> database_;  // used by the write in progress alone while it runs
  std::future<Written> writing_;
  std::vector<RoundRecord> rounds_;
  std::optional<std::string> failure_;  // why the history is incomplete
  bool told_ = false;
  std::uint64_t changes_ = 0;
};

// The round the host holds, as the history records it at "Next Round".
RoundRecord RoundOfHost(const core::HostConsole& host);

}  // namespace history
