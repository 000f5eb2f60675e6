// A host killed at any moment while it writes the history leaves a readable file of whole rounds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "history/history_database.h"
#include "support/test_host.h"

namespace {

constexpr int kPlayers = 300;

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
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) == SQLITE_ROW) {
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
  std::mt19937 random(5);
  std::int64_t written = 0;
  for (int kill = 0; kill < 12; ++kill) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      auto database = history::HistoryDatabase::Open(folder, {});
      for (std::int64_t round = written + 1;; ++round) {
        database.Add(Round(round), false);
        if (::write(done[1], "x", 1) != 1) ::_exit(1);
      }
    }
    ::close(done[1]);
    // Let the child finish some rounds, then kill it somewhere inside the next one.
    const int before = std::uniform_int_distribution<int>(1, 4)(random);
    char byte = 0;
    for (int i = 0; i < before; ++i) ASSERT_EQ(::read(done[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(done[0]);
    EXPECT_EQ(IntegrityOf(data.Path() / history::kHistoryFileName), "ok") << "kill " << kill;
    auto database = history::HistoryDatabase::Open(folder, {});
    const auto rounds = database.Rounds(true);
    ASSERT_GE(rounds.size(), static_cast<std::size_t>(written + before)) << "kill " << kill;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
      EXPECT_EQ(rounds[i].round, static_cast<std::int64_t>(i) + 1) << "kill " << kill;
      EXPECT_EQ(rounds[i].players.size(), static_cast<std::size_t>(kPlayers)) << "kill " << kill;
    }
    written = static_cast<std::int64_t>(rounds.size());
  }
}

}  // namespace
