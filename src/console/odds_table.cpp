/*
 * Lays out a round's odds as fixed-width text, with one column for each of three ways of holding:
 * none, all and best. The header, the chance rows and the closing score row are formatted
 * separately and line up only because they share the same widths, a 16-column label and three
 * 14-column cells.
 */
#include "console/odds_table.h"

#include <cstdio>
#include <string>

#include "core/game_modes.h"
#include "core/payout_table.h"

namespace console {
namespace {

// Takes a chance as a fraction and fills 14 columns, 13 for the number and one for the percent
// sign: 0.25 becomes "25.000000%" after four spaces.
std::string Cell(double chance) {
  char text[32];
  std::snprintf(text, sizeof text, "%13.6f%%", 100 * chance);
  return text;
}

std::string Row(const std::string& label, double never, double all, double best) {
  std::string row = label;
  // Pads a short label and also cuts one longer than 16, so the cells start in the same column
  // either way.
  row.resize(16, ' ');
  return row + Cell(never) + Cell(all) + Cell(best) + "\n";
}

}  // namespace

std::string OddsTable(const game::RoundOdds& odds) {
  std::string table = "Odds of one round at score " + std::to_string(odds.score) + ": mode \"" +
                      std::string(core::kModeCaptions[static_cast<std::size_t>(odds.mode)]) +
                      "\", wild x" + std::to_string(odds.wild) + ", devil x" +
                      std::to_string(odds.devil) + "\n";
  char header[96];
  std::snprintf(header, sizeof header, "%-16s%14s%14s%14s\n", "", "holds none", "holds all",
                "holds best");
  table += header;
  table += Row("devil", odds.never.devil, odds.all.devil, odds.best.devil);
  // The same index picks the caption and the chance in all three columns, so the captions must
  // follow the order of the triple arrays.
  for (std::size_t row = 0; row < odds.never.triple.size(); ++row) {
    table += Row("triple " + std::string(core::kPayoutLabelCaptions[row]), odds.never.triple[row],
                 odds.all.triple[row], odds.best.triple[row]);
  }
  table += Row("doubles", odds.never.doubles, odds.all.doubles, odds.best.doubles);
  table += Row("singles", odds.never.singles, odds.all.singles, odds.best.singles);
  table += Row("loss", odds.never.loss, odds.all.loss, odds.best.loss);
  char change[96];
  std::snprintf(change, sizeof change, "%-16s%+14.4f%+14.4f%+14.4f\n", "score change",
                odds.never.ev, odds.all.ev, odds.best.ev);
  return table + change +
         "\"holds best\" holds, after each first spin, the reels that give the\n"
         "highest expected score; the score change is the expected one a round.\n";
}

}  // namespace console
