/*
 * Checks the text table of recorded rounds, whose columns widen to their longest entry.
 */
#include "console/history_table.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryTable, ShowsEachRoundWithItsMarkAndNamesEscaped) {
  history::RoundRecord round{2, 4, true, {}};
  round.players.push_back({"Renée", "12000", core::RoundResult{{core::Win::Triple, 5}, 7000},
                           "Gold Bar", "05 05 05", "1 1 0"});
  // The control bytes would act on a terminal, so they appear as text. Escaped, the name fills 16
  // columns and sets the column's width; Renée is padded by characters, not bytes.
  round.players.push_back({"\x1b]0;owned\x07", "2500",
                           core::RoundResult{{core::Win::Devil, -1}, -2500}, "", "15 01 02", ""});
  // Without a result the change stays blank.
  round.players.push_back({"Cy", "5000", std::nullopt, "", "", ""});
  EXPECT_EQ(console::HistoryTable({round}),
            "Tournament 2, round 4 (after the snapshot that a recovery restored)\n"
            "  #  player            score  change  result           reels     holds\n"
            "  1  Renée             12000  +7000   triple Gold Bar  05 05 05  1 1 0\n"
            "  2  \\x1b]0;owned\\x07  2500   -2500   devil            15 01 02\n"
            "  3  Cy                5000           not scored\n");
  EXPECT_EQ(console::HistoryTable({}), "No round has been recorded.\n");
}

}  // namespace
