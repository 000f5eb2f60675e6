// A host on the fakes with a history in its data folder, and rounds played on it to the point
// that "Next Round" records them.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/first_spins.h"
#include "game/round_sequence.h"
#include "game/scoring.h"
#include "history/round_history.h"
#include "support/test_host.h"

namespace history_testing {

struct Player {
  std::string name;
  std::string score;
  std::array<const char*, 3> reels;
};

class HistoryHost {
 public:
  explicit HistoryHost(const history::DatabaseOptions& options = {}) {
    test.Start();
    Reopen(options);
  }
  // A history on the same file, as the next run of the host opens it.
  void Reopen(const history::DatabaseOptions& options = {}) {
    Close();
    history = std::make_unique<history::RoundHistory>(test.host->ports.folders.data, options);
    host.ports.history = history.get();
  }
  // The history closed, as at the end of a run.
  void Close() {
    host.ports.history = nullptr;
    history.reset();
  }
  // Plays a round of these players to its scores, then presses "Next Round" and waits for the
  // history's write, which runs beside the host, so that what it did is known.
  void PlayRound(const std::vector<Player>& players) {
    PlayRoundLeavingTheWrite(players);
    if (history) history->Settle(host);
  }
  void PlayRoundLeavingTheWrite(const std::vector<Player>& players) {
    host.plyrlist.Clear();
    host.scorelist.Clear();
    for (core::StateList* list : host.RoundLists()) list->Clear();
    for (const Player& player : players) {
      host.plyrlist.Append(player.name);
      host.scorelist.Append(player.score);
      host.Reel1L.Append(player.reels[0]);
      host.Reel2L.Append(player.reels[1]);
      host.Reel3L.Append(player.reels[2]);
      for (core::StateList* holds : {&host.Hold1List, &host.Hold2List, &host.Hold3List}) {
        holds->Append("1");
      }
      core::MarkFirstSpinSent(host, host.plyrlist.Count() - 1);
    }
    game::ScoreRound(host);
    game::NextRound(host);
  }
  [[nodiscard]] std::filesystem::path File(const char* name) const {
    return test.data.Path() / name;
  }

  testing_support::TestHost test;
  core::HostConsole& host = *test.host;
  std::unique_ptr<history::RoundHistory> history;
};

// The round numbers of the rounds kept, each with "?" when unknown to a recovery.
inline std::vector<std::string> RoundNumbers(const std::vector<history::RoundRecord>& rounds) {
  std::vector<std::string> numbers;
  for (const auto& round : rounds) {
    numbers.push_back(std::to_string(round.round) + (round.unknownToRecovery ? "?" : ""));
  }
  return numbers;
}

}  // namespace history_testing
