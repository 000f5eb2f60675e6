// The history file: every round of every tournament in SQLite, in the data folder, opened by the
// folder's handle. Written in WAL mode, one transaction a round, so that a host killed while it
// writes leaves the rounds before whole and readable.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/held_folder.h"
#include "history/round_record.h"

struct sqlite3;

namespace history {

inline constexpr std::string_view kHistoryFileName = "spinvane-history.sqlite";

// Thrown by every operation that the database refuses; what says why, in SQLite's words.
struct DatabaseError {
  std::string what;
};

struct DatabaseOptions {
  bool readOnly = false;  // for reading only: a missing file is an error, not made
  int busyMs = 2000;      // how long a write waits for another process's lock
  // A size beyond which the file cannot grow, in pages: the full disk of the tests.
  std::optional<std::int64_t> maxPages;
};

class HistoryDatabase {
 public:
  // The history file of folder, made with its tables when missing (unless read-only).
  static HistoryDatabase Open(const core::HeldFolder& folder, const DatabaseOptions& options);

  // Every round of the latest tournament, or of all of them, in the order recorded.
  std::vector<RoundRecord> Rounds(bool latestOnly);
  // Adds the round in one transaction, to a new tournament when newTournament (else the latest),
  // and returns the tournament it went to.
  std::int64_t Add(const RoundRecord& round, bool newTournament);
  // Marks the latest tournament's rounds after `round` as unknown to a recovery.
  void MarkUnknownAfter(std::int64_t round);

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  explicit HistoryDatabase(sqlite3* db) : db_(db) {}
  void Run(const char* sql);
  void RollBack();
  std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace history
