/*
 * Builds one string from all the rounds, with a blank line between them. Each round takes two
 * passes: its cells are gathered as text and measured, then padded to the widths found, so columns
 * line up within a round but may differ between rounds. Widths count terminal columns, not bytes,
 * which keeps names with wide or accented characters aligned.
 */
#include "console/history_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "console/edit_row.h"
#include "console/visible_text.h"

namespace console {
namespace {

constexpr std::size_t kColumns = 7;
using Cells = std::array<std::string, kColumns>;

std::string ResultText(const history::PlayerRound& player) {
  // The outcome may be read only when a result exists; without one the payout is left out too.
  if (!player.result) return "not scored";
  std::string text(history::ResultWord(player.result->outcome.win));
  if (!player.payout.empty()) text += " " + player.payout;
  return text;
}

std::string Change(const history::PlayerRound& player) {
  if (!player.result) return "";
  const std::int64_t change = player.result->change;
  // A negative number brings its own sign, so only a gain needs one: 150 gives "+150", 0 gives
  // "0".
  return (change > 0 ? "+" : "") + std::to_string(change);
}

// The rows of one round under their heading, each column as wide as its widest cell.
void WriteRound(std::string& table, const history::RoundRecord& round) {
  table +=
      "Tournament " + std::to_string(round.tournament) + ", round " + std::to_string(round.round);
  if (round.unknownToRecovery) table += " (after the snapshot that a recovery restored)";
  table += '\n';
  std::vector<Cells> rows{{"#", "player", "score", "change", "result", "reels", "holds"}};
  for (std::size_t i = 0; i < round.players.size(); ++i) {
    const history::PlayerRound& player = round.players[i];
    // Made visible before measuring, so the widths fit what is written.
    rows.push_back({std::to_string(i + 1), VisibleText(player.player), VisibleText(player.score),
                    Change(player), ResultText(player), player.reels, player.holds});
  }
  std::array<std::size_t, kColumns> widths{};
  for (const Cells& row : rows) {
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Columns(row[c]));
  }
  for (const Cells& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < kColumns; ++c) {
      // The width is the maximum over these same rows, so the subtraction cannot wrap below zero.
      line += "  " + row[c] + std::string(widths[c] - Columns(row[c]), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    table += line + '\n';
  }
}

}  // namespace

std::string HistoryTable(const std::vector<history::RoundRecord>& rounds) {
  if (rounds.empty()) return "No round has been recorded.\n";
  std::string table;
  for (const history::RoundRecord& round : rounds) {
    if (!table.empty()) table += '\n';
    WriteRound(table, round);
  }
  return table;
}

}  // namespace console
