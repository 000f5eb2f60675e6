/*
 * Checks the symbol names in the two orders the program uses: by reel code through SymbolName, and
 * by payout row in the captions of a freshly made Controls. The orders differ, code 01 being the
 * Bell while row 1 is the 7, so each has its own list here.
 */
#include "core/payout_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/controls.h"

namespace {

TEST(SymbolNames, EveryReelCodeNamesItsSymbol) {
  const char* const symbols[] = {"WILD",    "Bell",  "Grape",  "$",    "7",   "Gold Bar",
                                 "Diamond", "Heart", "Gem",    "Bar",  "Sun", "Lemon",
                                 "Apple",   "Star",  "Cherry", "Devil"};
  // The count must not exceed the 16 names above, or the loop reads past them.
  for (int code = 0; code < core::kReelCodeCount; ++code) {
    const std::string text = (code < 10 ? "0" : "") + std::to_string(code);
    EXPECT_EQ(core::SymbolName(text), std::optional<std::string_view>(symbols[code])) << text;
  }
}

TEST(SymbolNames, AnythingButATwoDigitCodeNamesNothing) {
  // "005" and "5" have the value of a real code but the wrong length; "16" is the first code past
  // the end.
  for (const char* text : {"", "5", "005", "16", "99", "0a", " 5", "-1", "1 "}) {
    EXPECT_EQ(core::SymbolName(text), std::nullopt) << '"' << text << '"';
  }
}

// The payout labels name the symbol whose triple each row pays, then the devil and the amounts.
TEST(SymbolNames, ThePayoutLabelsShowThemByPayoutRow) {
  const core::Controls controls;
  const char* const captions[] = {"WILD",     "7",       "Bar",     "$",       "Gem",
                                  "Gold Bar", "Apple",   "Bell",    "Star",    "Lemon",
                                  "Heart",    "Sun",     "Diamond", "Grape",   "Cherry",
                                  "Devil",    "Doubles", "Singles", "Cost/Rnd"};
  for (std::size_t label = 0; label < core::ctl::kPayLbl.size(); ++label) {
    EXPECT_EQ(controls[core::ctl::kPayLbl[label]].caption, captions[label]) << label;
  }
}

}  // namespace
