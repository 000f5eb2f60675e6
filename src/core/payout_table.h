// The vocabulary of the payout table: which reel code is which symbol, and which payout field
// pays what. Said once here for scoring, spins, odds, settings and the window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Reel codes "00".."15". The spin gives the wild and the devil their roles; the wild and the
// cherry also pay singles and doubles.
inline constexpr int kWildCode = 0;
inline constexpr int kCherryCode = 14;
inline constexpr int kDevilCode = 15;
inline constexpr int kReelCodeCount = 16;

// The symbol of each reel code, by code: what every front-end shows beside a code.
inline constexpr std::array<std::string_view, kReelCodeCount> kSymbolNames{
    "WILD", "Bell", "Grape", "$",     "7",     "Gold Bar", "Diamond", "Heart",
    "Gem",  "Bar",  "Sun",   "Lemon", "Apple", "Star",     "Cherry",  "Devil"};

// The symbol that a reel code "00".."15" names; none for any other text.
constexpr std::optional<std::string_view> SymbolName(std::string_view code) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (code.size() != 2 || !digit(code[0]) || !digit(code[1])) return std::nullopt;
  const auto digitValue = [](char c) { return static_cast<std::size_t>(c - '0'); };
  const std::size_t value = digitValue(code[0]) * 10 + digitValue(code[1]);
  if (value >= kSymbolNames.size()) return std::nullopt;
  return kSymbolNames[value];
}

// PayAmmt fields: the triples by payout row (0..14), then the other amounts of a round.
inline constexpr std::size_t kTripleRows = 15;
inline constexpr std::size_t kDoublesField = 15;
inline constexpr std::size_t kSinglesField = 16;
inline constexpr std::size_t kCostField = 17;
inline constexpr std::size_t kStartPointField = 18;
inline constexpr std::size_t kDevilRowField = 19;  // shows " : (", read by nothing
inline constexpr std::size_t kPayoutFieldCount = 20;
// The payout fields' texts, PayAmmt(0)..PayAmmt(19), as the window holds them.
using PayoutFields = std::array<std::string, kPayoutFieldCount>;
// The fields as the window opens them.
inline PayoutFields StartPayouts() {
  return {"50000", "20000", "10000", "9000", "8000", "7000", "6000", "5000", "4000", "3500",
          "3000",  "2500",  "2000",  "1500", "1000", "1000", "1000", "100",  "5000", " : ("};
}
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

// The captions of the PayLbl labels by label index: the symbol of each triple's payout row, the
// devil, then the other amounts.
inline constexpr std::array<std::string_view, 19> kPayoutLabelCaptions = [] {
  std::array<std::string_view, 19> captions{};
  for (std::size_t code = 0; code < kTripleRows; ++code) {
    captions[kTripleRowOfCode[code]] = kSymbolNames[code];
  }
  captions[PayoutLabelOf(kDevilRowField)] = kSymbolNames[kDevilCode];
  captions[PayoutLabelOf(kDoublesField)] = "Doubles";
  captions[PayoutLabelOf(kSinglesField)] = "Singles";
  captions[PayoutLabelOf(kCostField)] = "Cost/Rnd";
  return captions;
}();

}  // namespace core
