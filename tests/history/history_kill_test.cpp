// A host killed at any moment while it writes the history leaves a readable file of whole rounds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "history/history_database.h"
#include "support/kill_loop.h"
#include "support/test_host.h"

namespace {

// The same count in every round, so a round stored only in part reads back with a shorter player
// list.
constexpr int kPlayers = 300;

// Scores depend on both the round and the player, so rounds differ: player 2 of round 3 gets "6".
history::RoundRecord Round(std::int64_t number) {
  history::RoundRecord round;
  round.round = number;
  for (int i = 0; i < kPlayers; ++i) {
    round.players.push_back({"Player " + std::to_string(i), std::to_string(number * i),
                             core::RoundResult{{core::Win::Loss, -1}, -100}, "", "01 02 03",
                             "1 0 1"});
  }
  return round;
}

std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // A failed open and a check that yields no row both leave this text, which the test tells apart
  // from SQLite's "ok".
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) == SQLITE_ROW) {
      // SQLite owns this text and frees it with the statement, so it is copied before the
      // finalize.
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

TEST(HistoryKill, EveryKillLeavesAReadableFileOfWholeRounds) {
  testing_support::TempFolder data;
  const core::HeldFolder folder = testing_support::Held(data.Path());
  std::int64_t kept = 0;  // the rounds in the file after the last kill
  testing_support::KillWhileWriting(
      12, 4, 5,
      [&](int write) {
        static std::optional<history::HistoryDatabase> database;
        // Opened at the first write and kept for the later ones.
        if (!database) database.emplace(history::HistoryDatabase::Open(folder, {}));
        // Numbers go on from the last kill: with 7 rounds kept, write 0 adds round 8.
        database->Add(Round(kept + write + 1), false);
      },
      [&](int kill) {
        EXPECT_EQ(IntegrityOf(data.Path() / history::kHistoryFileName), "ok") << "kill " << kill;
        auto database = history::HistoryDatabase::Open(folder, {});
        const auto rounds = database.Rounds(true);
        // Strictly more than before, since a kill that came before any new round was stored would
        // prove nothing.
        ASSERT_GT(rounds.size(), static_cast<std::size_t>(kept)) << "kill " << kill;
        for (std::size_t i = 0; i < rounds.size(); ++i) {
          // Round i + 1 at index i rules out gaps, duplicates and a wrong order.
          EXPECT_EQ(rounds[i].round, static_cast<std::int64_t>(i) + 1) << "kill " << kill;
          EXPECT_EQ(rounds[i].players.size(), static_cast<std::size_t>(kPlayers))
              << "kill " << kill;
        }
        kept = static_cast<std::int64_t>(rounds.size());
      });
}

}  // namespace
