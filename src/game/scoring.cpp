#include "game/scoring.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/first_spins.h"
#include "core/numbers.h"
#include "core/payout_table.h"
#include "core/round_results.h"
#include "link/senders.h"

namespace game {
namespace {

using Whole = std::int64_t;
constexpr Whole kMax = std::numeric_limits<Whole>::max();
constexpr Whole kMin = std::numeric_limits<Whole>::min();

constexpr Whole kWild = core::kWildCode;
constexpr Whole kCherry = core::kCherryCode;
constexpr Whole kDevil = core::kDevilCode;

// An operator can type any number into a field, so sums saturate instead of overflowing.
Whole SaturatingAdd(Whole a, Whole b) {
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

Whole Negated(Whole value) { return value == kMin ? kMax : -value; }

// Half, rounded down toward minus infinity: -101 gives -51.
Whole HalvedDown(Whole value) { return value / 2 - (value % 2 < 0 ? 1 : 0); }

// A score read as a whole number; text that is not a number counts as 0.
Whole WholeOrZero(std::string_view text) { return core::ReadWhole(text).value_or(0); }

bool IsWildOrCherry(Whole code) { return code == kWild || code == kCherry; }

// One pair rule: when `first` and `second` agree, a wild `other` joins them, a pair of wilds or
// cherries pays Doubles, and a pair of wilds takes on the other reel's symbol.
void PairRule(Whole& first, Whole& second, Whole& other, Win& win) {
  if (first != second) return;
  if (other == kWild) other = first;
  if (IsWildOrCherry(first)) win = Win::Doubles;
  if (first == kWild && second == kWild) first = second = other;
}

// The amount a round that ended in anything but a devil adds to the score.
Whole Amount(const Payouts& payouts, Outcome outcome) {
  switch (outcome.win) {
    case Win::Triple:
      return payouts.triple[static_cast<std::size_t>(outcome.tripleRow)];
    case Win::Doubles:
      return payouts.doubles;
    case Win::Singles:
      return payouts.singles;
    case Win::Loss:
    case Win::Devil:  // never asked: a devil halves the score instead
      break;
  }
  return Negated(payouts.cost);
}

// Scores one player; the reel lists keep the codes as spun. A player whom this round's first spin
// did not reach, or whose reel entries are not all numbers, sits the round out.
void ScorePlayer(core::HostConsole& host, const Payouts& payouts, std::ptrdiff_t player) {
  if (!core::HasFirstSpin(host, player)) return;
  const auto reel1 = core::ReadWhole(host.Reel1L.View(player));
  const auto reel2 = core::ReadWhole(host.Reel2L.View(player));
  const auto reel3 = core::ReadWhole(host.Reel3L.View(player));
  if (!reel1 || !reel2 || !reel3) return;
  const Outcome outcome = ScoreCodes({*reel1, *reel2, *reel3});

  const std::string_view name = host.plyrlist.View(player);
  if (outcome.win == Win::Triple) {
    const std::string& caption =
        host.controls[core::ctl::kPayLbl[static_cast<std::size_t>(outcome.tripleRow)]].caption;
    host.thisroundtriples.Append(std::string(name) + " - Triple " + caption + "'s");
  }
  if (outcome.win == Win::Devil) host.thisrounddevils.Append(std::string(name));
  const Whole score = WholeOrZero(host.scorelist.View(player));
  const Whole change = ScoreChange(payouts, outcome, score);
  host.scorelist.Set(player, core::WholeToText(score + change));
  core::RecordResult(host, player, {outcome, change});
}

void SayAll(core::HostConsole& host, const core::StateList& lines) {
  for (const std::string& line : lines.Items()) hostlink::SayToRoom(host, line);
}

}  // namespace

Outcome ScoreCodes(std::array<Whole, 3> codes) {
  auto& [r1, r2, r3] = codes;
  Win win = Win::Loss;
  if (IsWildOrCherry(r1) || IsWildOrCherry(r2) || IsWildOrCherry(r3)) win = Win::Singles;
  PairRule(r1, r2, r3, win);
  PairRule(r2, r3, r1, win);
  PairRule(r3, r1, r2, win);
  // The rules only ever overwrite wilds, so a devil among the copies is a devil as spun.
  if (r1 == kDevil || r2 == kDevil || r3 == kDevil) return {Win::Devil, -1};
  if (r1 == r2 && r2 == r3 && r1 >= 0 && r1 < static_cast<Whole>(core::kTripleRows)) {
    return {Win::Triple, static_cast<int>(core::kTripleRowOfCode[static_cast<std::size_t>(r1)])};
  }
  return {win, -1};
}

// The new score is score + change, so the change is taken from the saturated sum.
Whole ScoreChange(const Payouts& payouts, Outcome outcome, Whole score) {
  if (outcome.win == Win::Devil) return HalvedDown(score) - score;
  return SaturatingAdd(score, Amount(payouts, outcome)) - score;
}

void ScoreRound(core::HostConsole& host) {
  host.thisroundtriples.Clear();
  host.thisrounddevils.Clear();
  host.roundResults.Clear();
  const Payouts payouts = ReadPayouts(host.PayAmmt).amounts;
  const std::ptrdiff_t players = host.plyrlist.Count();
  host.roundResults.Reserve(static_cast<std::size_t>(players));
  for (std::ptrdiff_t player = 0; player < players; ++player) ScorePlayer(host, payouts, player);
  host.controls[core::ctl::kNextRound].enabled = true;
  host.CalculateScores = false;
  host.controls[core::ctl::kListTriples].enabled = true;
}

void ListTriplesAndDevils(core::HostConsole& host) {
  if (host.thisroundtriples.Count() > 0) {
    hostlink::SayToRoom(host, "Listing all Triples this round");
    SayAll(host, host.thisroundtriples);
  } else {
    hostlink::SayToRoom(host, "No Triples this round.");
  }
  if (host.mode == core::kWildAndDevils) {
    if (host.thisrounddevils.Count() > 0) {
      hostlink::SayToRoom(host, "The following players got Devil'd this round:");
      SayAll(host, host.thisrounddevils);
    } else {
      hostlink::SayToRoom(host, "No Devils this round.");
    }
  }
  host.controls[core::ctl::kWildSlider].enabled = true;
  host.controls[core::ctl::kDevilSlider].enabled = true;
}

}  // namespace game
