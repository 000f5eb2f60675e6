/*
 * Checks the CSV text written for round records, first the quoting of single fields, then a whole
 * export with its header.
 */
#include "history/history_csv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A comma, a quote, CR or LF forces quotes, and inner quotes are doubled; semicolons, apostrophes
// and accented letters do not.
TEST(HistoryCsv, FieldsAreQuotedOnlyWhereTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  } const cases[] = {
      {"Ann", "Ann"},
      {"", ""},
      {"Bob, Jr", "\"Bob, Jr\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"\"", "\"\"\"\""},
      {"Renée; 'x' <b>", "Renée; 'x' <b>"},
  };
  for (const Case& c : cases) EXPECT_EQ(history::CsvField(c.text), c.field) << c.text;
}

TEST(HistoryCsv, ARecordForEachPlayerOfEachRound) {
  history::RoundRecord round{1, 3, true, {}};
  round.players.push_back({"Bob, \"Jr\"", "12000", core::RoundResult{{core::Win::Triple, 5}, 7000},
                           "Gold Bar", "05 05 05", "1 1 0"});
  // Without a result, change and result stay empty but keep their commas. The bare LF in the name
  // survives, while records end in CRLF.
  round.players.push_back({"Cy\nNew", "5000", std::nullopt, "", "", ""});
  std::ostringstream out;
  history::WriteCsv(out, {round});
  EXPECT_EQ(out.str(),
            "tournament,round,unknown_to_recovery,player,score,change,result,payout,reels,holds\r\n"
            "1,3,1,\"Bob, \"\"Jr\"\"\",12000,7000,triple,Gold Bar,05 05 05,1 1 0\r\n"
            "1,3,1,\"Cy\nNew\",5000,,,,,\r\n");
}

}  // namespace
