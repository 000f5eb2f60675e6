/*
 * Writes rounds as flat CSV, repeating the round's own columns in the record of each of its
 * players.
 */
#include "history/history_csv.h"

#include <array>
#include <cstdint>

namespace history {
namespace {

// The array's size must follow the number of columns: with fewer values the last fields would
// silently be written empty.
void WriteRecord(std::ostream& out, const std::array<std::string, 10>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) out << (i > 0 ? "," : "") << CsvField(fields[i]);
  out << "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside is doubled, so that a reader does not take it for the field's end.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void WriteCsv(std::ostream& out, const std::vector<RoundRecord>& rounds) {
  WriteRecord(out, {"tournament", "round", "unknown_to_recovery", "player", "score", "change",
                    "result", "payout", "reels", "holds"});
  for (const RoundRecord& round : rounds) {
    // A round without players leaves no record.
    for (const PlayerRound& player : round.players) {
      const auto& result = player.result;
      // These values follow the heading's order. Without a result, change and result stay empty,
      // which keeps them apart from a change of 0.
      WriteRecord(out, {std::to_string(round.tournament), std::to_string(round.round),
                        round.unknownToRecovery ? "1" : "0", player.player, player.score,
                        result ? std::to_string(result->change) : "",
                        result ? std::string(ResultWord(result->outcome.win)) : "", player.payout,
                        player.reels, player.holds});
    }
  }
}

}  // namespace history
