#include "history/history_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace history {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS tournaments(
  id INTEGER PRIMARY KEY,
  started TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')));
CREATE TABLE IF NOT EXISTS rounds(
  id INTEGER PRIMARY KEY,
  tournament INTEGER NOT NULL REFERENCES tournaments(id),
  round INTEGER NOT NULL,
  unknown_to_recovery INTEGER NOT NULL DEFAULT 0,
  recorded TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')));
CREATE TABLE IF NOT EXISTS scores(
  round_id INTEGER NOT NULL REFERENCES rounds(id),
  position INTEGER NOT NULL,
  player TEXT NOT NULL,
  score TEXT NOT NULL,
  change INTEGER,
  result TEXT,
  payout_row INTEGER,
  payout TEXT NOT NULL,
  reels TEXT NOT NULL,
  holds TEXT NOT NULL,
  PRIMARY KEY(round_id, position)) WITHOUT ROWID;
)sql";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
  void Bind(int index, std::string_view text) {
    // The text must outlive the statement's next step.
    Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
  }
  void BindNull(int index) { Check(sqlite3_bind_null(statement_, index)); }
  // Steps once: true while it yields a row.
  bool Step() {
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status != SQLITE_DONE) Fail();
    return false;
  }
  // Runs it to the end, ready for new values.
  void Execute() {
    while (Step()) {
    }
    Check(sqlite3_reset(statement_));
  }
  [[nodiscard]] std::int64_t Whole(int column) const {
    return sqlite3_column_int64(statement_, column);
  }
  [[nodiscard]] bool IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }
  [[nodiscard]] std::string Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  }

 private:
  void Check(int status) const {
    if (status != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw DatabaseError{sqlite3_errmsg(db_)}; }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// A player's columns of a row of the rounds' query, which begin at its fourth.
PlayerRound PlayerOfRow(const Statement& row) {
  PlayerRound player{row.Text(3), row.Text(4), std::nullopt,
                     row.Text(8), row.Text(9), row.Text(10)};
  if (const auto win = WinOfWord(row.Text(6)); win && !row.IsNull(5)) {
    const int payoutRow = row.IsNull(7) ? -1 : static_cast<int>(row.Whole(7));
    player.result = core::RoundResult{{*win, payoutRow}, row.Whole(5)};
  }
  return player;
}

// SQLite's own file system, but for the paths: the unix one resolves links, which would turn the
// held folder's /proc/self/fd path into the path the folder had when opened. The WAL and journal
// files, made and removed by name, would then follow that path after the folder was moved, into
// whatever folder stands there now. This one keeps the name as given.
int KeptPathname(sqlite3_vfs* /*vfs*/, const char* name, int size, char* out) {
  const auto length = std::char_traits<char>::length(name);
  if (length + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::copy(name, name + length + 1, out);
  return SQLITE_OK;
}

const char* HeldFolderFileSystem() {
  static const char* const name = [] {
    static sqlite3_vfs held = *sqlite3_vfs_find("unix");
    held.zName = "spinvane-held-folder";
    held.xFullPathname = KeptPathname;
    sqlite3_vfs_register(&held, 0);
    return held.zName;
  }();
  return name;
}

constexpr std::size_t kScoreColumns = 10;
constexpr std::size_t kRowsAStatement = 100;

// An insertion of this many rows of scores.
std::string InsertScores(std::size_t rows) {
  std::string sql =
      "INSERT INTO scores(round_id, position, player, score, change, result, payout_row, payout, "
      "reels, holds) VALUES ";
  for (std::size_t row = 0; row < rows; ++row)
    sql += row == 0 ? "(?,?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?,?)";
  return sql;
}

// A player's row of scores, its columns from the one after `before`.
void BindScore(Statement& insert, int before, std::int64_t roundId, std::int64_t position,
               const PlayerRound& player) {
  insert.Bind(before + 1, roundId);
  insert.Bind(before + 2, position);
  insert.Bind(before + 3, player.player);
  insert.Bind(before + 4, player.score);
  if (player.result) {
    insert.Bind(before + 5, player.result->change);
    insert.Bind(before + 6, ResultWord(player.result->outcome.win));
  } else {
    insert.BindNull(before + 5);
    insert.BindNull(before + 6);
  }
  if (player.result && player.result->outcome.win == core::Win::Triple) {
    insert.Bind(before + 7, player.result->outcome.tripleRow);
  } else {
    insert.BindNull(before + 7);
  }
  insert.Bind(before + 8, player.payout);
  insert.Bind(before + 9, player.reels);
  insert.Bind(before + 10, player.holds);
}

}  // namespace

void HistoryDatabase::Close::operator()(sqlite3* db) const { sqlite3_close(db); }

HistoryDatabase HistoryDatabase::Open(const core::HeldFolder& folder,
                                      const DatabaseOptions& options) {
  // SQLite takes a path: the folder's handle names the folder this host holds.
  const std::string path =
      "/proc/self/fd/" + std::to_string(folder.Handle()) + "/" + std::string(kHistoryFileName);
  const int flags =
      options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const int status =
      sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, HeldFolderFileSystem());
  HistoryDatabase opened(db);  // closes it whatever happens next
  if (status != SQLITE_OK) {
    throw DatabaseError{db == nullptr ? sqlite3_errstr(status) : sqlite3_errmsg(db)};
  }
  sqlite3_busy_timeout(db, options.busyMs);
  sqlite3_extended_result_codes(db, 1);
  if (!options.readOnly) {
    opened.Run("PRAGMA journal_mode=WAL");
    opened.Run("PRAGMA synchronous=FULL");
    opened.Run(kSchema);
  }
  // A damaged file shows here, at the first read of its pages.
  opened.Run("SELECT count(*) FROM rounds");
  if (options.maxPages) {
    opened.Run(("PRAGMA max_page_count=" + std::to_string(*options.maxPages)).c_str());
  }
  return opened;
}

void HistoryDatabase::Run(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error != nullptr ? error : sqlite3_errmsg(db_.get());
    sqlite3_free(error);
    throw DatabaseError{std::move(why)};
  }
}

void HistoryDatabase::RollBack() {
  // A failed statement or commit may have ended the transaction already.
  if (sqlite3_get_autocommit(db_.get()) == 0) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

std::vector<RoundRecord> HistoryDatabase::Rounds(bool latestOnly) {
  Run("BEGIN");  // one reading of the file, whatever a writer does meanwhile
  std::vector<RoundRecord> rounds;
  try {
    Statement rows(db_.get(), R"sql(
SELECT r.tournament, r.round, r.unknown_to_recovery, s.player, s.score, s.change, s.result,
       s.payout_row, s.payout, s.reels, s.holds, r.id
FROM rounds r LEFT JOIN scores s ON s.round_id = r.id
WHERE ?1 = 0 OR r.tournament = (SELECT max(id) FROM tournaments)
ORDER BY r.id, s.position)sql");
    rows.Bind(1, latestOnly ? 1 : 0);
    std::int64_t lastId = -1;
    while (rows.Step()) {
      if (rows.Whole(11) != lastId) {
        lastId = rows.Whole(11);
        rounds.push_back({rows.Whole(0), rows.Whole(1), rows.Whole(2) != 0, {}});
      }
      if (!rows.IsNull(3)) rounds.back().players.push_back(PlayerOfRow(rows));
    }
  } catch (const DatabaseError&) {
    RollBack();
    throw;
  }
  Run("COMMIT");
  return rounds;
}

std::int64_t HistoryDatabase::Add(const RoundRecord& round, bool newTournament) {
  // Taken for writing at once, so that a lock held elsewhere shows before anything is written.
  Run("BEGIN IMMEDIATE");
  try {
    std::optional<std::int64_t> id;
    if (!newTournament) {
      Statement latest(db_.get(), "SELECT max(id) FROM tournaments");
      if (latest.Step() && !latest.IsNull(0)) id = latest.Whole(0);
    }
    if (!id) {
      Run("INSERT INTO tournaments DEFAULT VALUES");
      id = sqlite3_last_insert_rowid(db_.get());
    }
    Statement roundRow(db_.get(), "INSERT INTO rounds(tournament, round) VALUES(?1, ?2)");
    roundRow.Bind(1, *id);
    roundRow.Bind(2, round.round);
    roundRow.Execute();
    const std::int64_t roundId = sqlite3_last_insert_rowid(db_.get());
    // Many rows a statement: SQLite's work for each statement is then spread over them.
    const std::size_t count = round.players.size();
    const std::size_t batch = std::min(count, kRowsAStatement);
    std::optional<Statement> full;
    if (batch > 0) full.emplace(db_.get(), InsertScores(batch).c_str());
    for (std::size_t first = 0; first < count; first += batch) {
      const std::size_t rows = std::min(batch, count - first);
      std::optional<Statement> rest;
      if (rows < batch) rest.emplace(db_.get(), InsertScores(rows).c_str());
      Statement& insert = rows < batch ? *rest : *full;
      for (std::size_t row = 0; row < rows; ++row) {
        BindScore(insert, static_cast<int>(row * kScoreColumns), roundId,
                  static_cast<std::int64_t>(first + row), round.players[first + row]);
      }
      insert.Execute();
    }
    Run("COMMIT");
    return *id;
  } catch (const DatabaseError&) {
    RollBack();
    throw;
  }
}

void HistoryDatabase::MarkUnknownAfter(std::int64_t round) {
  Statement mark(db_.get(), R"sql(
UPDATE rounds SET unknown_to_recovery = 1
WHERE tournament = (SELECT max(id) FROM tournaments) AND round > ?1 AND unknown_to_recovery = 0)sql");
  mark.Bind(1, round);
  mark.Execute();
}

}  // namespace history
