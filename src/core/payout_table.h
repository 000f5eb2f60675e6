// The vocabulary of the payout table: which reel code is which symbol, and which payout field
// pays what. Said once here for scoring, spins, odds, settings and the window.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

// Reel codes "00".."15". The spin gives the wild and the devil their roles; the wild and the
// cherry also pay singles and doubles.
inline constexpr int kWildCode = 0;
inline constexpr int kCherryCode = 14;
inline constexpr int kDevilCode = 15;
inline constexpr int kReelCodeCount = 16;

// PayAmmt fields: the triples by payout row (0..14), then the other amounts of a round.
inline constexpr std::size_t kTripleRows = 15;
inline constexpr std::size_t kDoublesField = 15;
inline constexpr std::size_t kSinglesField = 16;
inline constexpr std::size_t kCostField = 17;
inline constexpr std::size_t kStartPointField = 18;
inline constexpr std::size_t kDevilRowField = 19;  // shows " : (", read by nothing
inline constexpr std::size_t kPayoutFieldCount = 20;
// The payout line carries fields 0..17; the settings file keeps fields 0..18.
inline constexpr std::size_t kSpokenPayoutCount = 18;
inline constexpr std::size_t kStoredPayoutCount = 19;

// The payout row that a triple of each code 0..14 pays.
inline constexpr std::array<std::size_t, kTripleRows> kTripleRowOfCode{0, 7, 13, 3, 1, 5, 12, 10,
                                                                       4, 2, 11, 9, 6, 8, 14};

// The PayLbl label beside a payout field (the Start Point field has the label Label1 instead):
// from field 15 on the label is one further, and the devil row's field 19 stands beside label 15.
constexpr std::size_t PayoutLabelOf(std::size_t field) {
  if (field == kDevilRowField) return 15;
  return field < kDoublesField ? field : field + 1;
}

// The captions of the PayLbl labels: the symbol names by payout row, the devil, then the others.
inline constexpr std::array<std::string_view, 19> kPayoutLabelCaptions{
    "WILD",   "7",     "Bar",     "$",       "Gem",     "Gold Bar", "Apple",
    "Bell",   "Star",  "Lemon",   "Heart",   "Sun",     "Diamond",  "Grape",
    "Cherry", "Devil", "Doubles", "Singles", "Cost/Rnd"};

}  // namespace core
