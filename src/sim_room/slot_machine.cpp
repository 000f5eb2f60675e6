/*
 * Reads the host's spin and payout texts strictly and plays one machine's side of a round.
 * TakeFirstSpin packs a new first spin into bytes and picks its holds, HostReadHolds makes those
 * holds binding, and TakeFinalSpin compares the final reels with the kept first spin. The round
 * number ties a hold reply to the first spin it answers. The readers eat their text from the
 * front, so each step sees only what the steps before it left.
 */
#include "sim_room/slot_machine.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace simroom {
namespace {

constexpr std::string_view kReelGap = "xxx";
constexpr std::string_view kScoreLead = ":xx";
constexpr std::string_view kScoreEnd = "x";
constexpr std::string_view kWild = "00";
constexpr std::string_view kCherry = "14";
constexpr std::string_view kDevil = "15";
constexpr std::size_t kReelWidth = 2;
constexpr int kLastReelCode = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional "-" and then at least one digit, nothing else.
bool IsWholeNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Checks nothing itself: code must already be two digits, as IsReelCode makes sure before it calls
// this. "14" gives 1 * 10 + 4 = 14.
std::uint8_t ReelNumber(std::string_view code) {
  return static_cast<std::uint8_t>((code[0] - '0') * 10 + (code[1] - '0'));
}

bool IsReelCode(std::string_view code) {
  return code.size() == kReelWidth && IsDigit(code[0]) && IsDigit(code[1]) &&
         ReelNumber(code) <= kLastReelCode;
}

// Consumes expected from the front of text; false when text does not begin with it.
bool Take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

std::optional<std::string> TakeReel(std::string_view& text) {
  // substr stops at the end of the text, so a cut-off message yields a shorter piece, which
  // IsReelCode refuses.
  const std::string_view reel = text.substr(0, kReelWidth);
  if (!IsReelCode(reel)) return std::nullopt;
  text.remove_prefix(kReelWidth);
  return std::string(reel);
}

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
  if (!IsWholeNumber(text)) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits passes IsWholeNumber but fails here, so it gives nothing rather
  // than a wrong value.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ReelCode(std::uint8_t number) {
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

}  // namespace

std::optional<SpinMessage> ReadSpinMessage(std::string_view text) {
  SpinMessage spin;
  if (Take(text, kMachineFinalLead)) {
    spin.isFinal = true;
  } else if (!Take(text, kMachineFirstLead)) {
    return std::nullopt;
  }
  for (std::string& reel : spin.reels) {
    if (!Take(text, kReelGap)) return std::nullopt;
    std::optional<std::string> taken = TakeReel(text);
    if (!taken) return std::nullopt;
    reel = std::move(*taken);
  }
  // The score is whatever stands between the lead and the last "x", digits or not; TakeFinalSpin
  // judges it later. "FIRST:xxx07xxx07xxx15:xx250x" gives the reels 07, 07, 15 and the score
  // "250".
  if (!Take(text, kScoreLead) || !text.ends_with(kScoreEnd)) return std::nullopt;
  text.remove_suffix(kScoreEnd.size());
  if (text.empty()) return std::nullopt;
  spin.score = text;
  return spin;
}

std::optional<PayoutTable> ReadPayoutLine(std::string_view text) {
  if (!Take(text, kMachinePayoutsLead)) return std::nullopt;
  PayoutTable table{};
  for (std::size_t i = 0; i < kPayoutCount; ++i) {
    const std::size_t colon = text.find(':');
    const bool last = i + 1 == kPayoutCount;
    // The colon must be missing at the 18th value and only there, so a line with 17 or 19 numbers
    // is refused.
    if (last != (colon == std::string_view::npos)) return std::nullopt;
    const std::optional<std::int64_t> value = ReadWholeNumber(text.substr(0, colon));
    if (!value) return std::nullopt;
    table[i] = *value;
    if (!last) text.remove_prefix(colon + 1);
  }
  return table;
}

Holds ChooseHolds(const Reels& reels) {
  Holds holds{};
  for (std::size_t i = 0; i < reels.size(); ++i) {
    holds[i] = reels[i] == kWild || reels[i] == kCherry;
    for (std::size_t j = 0; j < reels.size(); ++j) {
      if (j != i && reels[j] == reels[i]) holds[i] = true;
    }
    // Comes last because two devils also match as a pair: 14 15 15 holds only the first reel, and
    // 07 07 15 holds the first two.
    if (reels[i] == kDevil) holds[i] = false;
  }
  return holds;
}

SlotMachine::KeptSpin::KeptSpin(const SpinMessage& spin) : kept_(true), isFinal_(spin.isFinal) {
  for (std::size_t i = 0; i < reels_.size(); ++i) reels_[i] = ReelNumber(spin.reels[i]);
  const std::optional<std::int64_t> number = ReadWholeNumber(spin.score);
  // Only a score that prints back identically is kept as a number. "250" is; "007" would come back
  // as "7", so it keeps its text, as does one too large for 64 bits.
  if (number && std::to_string(*number) == spin.score) {
    score_ = *number;
  } else {
    scoreText_ = std::make_unique<std::string>(spin.score);
  }
}

std::string SlotMachine::KeptSpin::Score() const {
  return scoreText_ ? *scoreText_ : std::to_string(score_);
}

std::optional<SpinMessage> SlotMachine::KeptSpin::Message() const {
  if (!kept_) return std::nullopt;
  SpinMessage spin{isFinal_, {}, Score()};
  for (std::size_t i = 0; i < reels_.size(); ++i) spin.reels[i] = ReelCode(reels_[i]);
  return spin;
}

// A machine that has kept no spin yields no message, which equals no spin, so its very first spin
// starts a round.
bool SlotMachine::KeptSpin::Is(const SpinMessage& spin) const { return Message() == spin; }

std::uint64_t SlotMachine::TakeFirstSpin(const SpinMessage& first) {
  inGame_ = true;
  last_ = KeptSpin(first);
  // A resent first spin skips this block, so the holds, the round number and a binding already
  // made all stay.
  if (!first_.Is(first)) {
    first_ = KeptSpin(first);
    holds_ = ChooseHolds(first.reels);
    ++round_;
    holdsBind_ = false;
  }
  return round_;
}

void SlotMachine::HostReadHolds(std::uint64_t round) {
  // A reply read late, say for round 2 when round 3 has begun, binds nothing.
  if (round == round_) holdsBind_ = true;
}

std::vector<std::string> SlotMachine::TakeFinalSpin(const SpinMessage& finalSpin) {
  std::vector<std::string> problems;
  const std::optional<SpinMessage> first = first_.Message();
  if (!first) {
    problems.emplace_back("a final spin came without a first spin");
  } else if (holdsBind_) {
    for (std::size_t i = 0; i < holds_.size(); ++i) {
      // With 07 07 15 held as yes, yes, no, a final 07 03 11 gives one problem: reel 2 was held at
      // 07 but came back as 03.
      if (holds_[i] && finalSpin.reels[i] != first->reels[i]) {
        problems.push_back("reel " + std::to_string(i + 1) + " was held at " + first->reels[i] +
                           " but came back as " + finalSpin.reels[i]);
      }
    }
  }
  if (!IsWholeNumber(finalSpin.score)) {
    problems.push_back("the score " + finalSpin.score + " is not a whole number");
  }
  // Kept even when problems were found, so LastSpin shows what the host really sent.
  last_ = KeptSpin(finalSpin);
  return problems;
}

}  // namespace simroom
