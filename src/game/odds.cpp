#include "game/odds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "core/payout_table.h"
#include "game/payouts.h"
#include "game/scoring.h"

namespace game {
namespace {

constexpr auto kWild = static_cast<std::size_t>(core::kWildCode);
constexpr auto kDevil = static_cast<std::size_t>(core::kDevilCode);

constexpr int kReels = 3;
constexpr int kCodes = core::kReelCodeCount;
constexpr int kTriples = kCodes * kCodes * kCodes;

// A choice of held reels is a bitmask, reel 1 in bit 0.
constexpr unsigned kHoldAll = 0b111;
constexpr unsigned kHoldChoices = 8;
// Fewest held reels first, then by bitmask: the first of equally good choices is kept.
constexpr std::array<unsigned, kHoldChoices> kHoldOrder{0b000, 0b001, 0b010, 0b100,
                                                        0b011, 0b101, 0b110, 0b111};
// Expectations closer than this share of the largest score change are equal: they differ by
// rounding only, so the tie rule rather than rounding decides between them.
constexpr double kTieTolerance = 1e-12;

// Each way a round can end: the devil, the triple of each payout row, doubles, singles, loss.
constexpr std::size_t kDevilEnd = 0;
constexpr std::size_t kFirstTripleEnd = 1;
constexpr std::size_t kDoublesEnd = 16;
constexpr std::size_t kSinglesEnd = 17;
constexpr std::size_t kLossEnd = 18;
constexpr std::size_t kEnds = 19;

using Chances = std::array<double, kCodes>;

struct Ending {
  std::size_t end;
  double change;  // of the score
};

// The chance of each ending and the expected score change, summed over weighted cases.
struct Tally {
  std::array<double, kEnds> chance{};
  double ev = 0;

  void Add(const Ending& ending, double weight) {
    chance[ending.end] += weight;
    ev += weight * ending.change;
  }
  void Add(const Tally& part, double weight) {
    for (std::size_t end = 0; end < kEnds; ++end) chance[end] += weight * part.chance[end];
    ev += weight * part.ev;
  }
};

// Given the codes of the held reels, the tally of the round's endings with the other reels
// respun, for each choice of held reels; indexed by HeldKey.
using HeldTallies = std::array<std::vector<Tally>, kHoldChoices>;

std::size_t EndOf(Outcome outcome) {
  switch (outcome.win) {
    case Win::Devil:
      return kDevilEnd;
    case Win::Triple:
      return kFirstTripleEnd + static_cast<std::size_t>(outcome.tripleRow);
    case Win::Doubles:
      return kDoublesEnd;
    case Win::Singles:
      return kSinglesEnd;
    case Win::Loss:
      break;
  }
  return kLossEnd;
}

// Three reel codes packed four bits each, reel 1 lowest.
std::size_t CodeOf(int triple, int reel) {
  return static_cast<std::size_t>((triple >> (4 * reel)) & (kCodes - 1));
}

bool Holds(unsigned hold, int reel) { return ((hold >> reel) & 1U) != 0; }

// The held reels' codes as one index.
std::size_t HeldKey(unsigned hold, int triple) {
  std::size_t key = 0;
  for (int reel = 0; reel < kReels; ++reel) {
    if (Holds(hold, reel)) key = key * kCodes + CodeOf(triple, reel);
  }
  return key;
}

// The chance that the given reels of a spin show their codes in `triple`.
double ChanceOf(const Chances& reel, unsigned reels, int triple) {
  double chance = 1;
  for (int r = 0; r < kReels; ++r) {
    if (Holds(reels, r)) chance *= reel[CodeOf(triple, r)];
  }
  return chance;
}

HeldTallies TallyByHeldReels(const Chances& reel, const std::vector<Ending>& endings) {
  HeldTallies byHeld;
  for (unsigned hold = 0; hold < kHoldChoices; ++hold) {
    byHeld[hold].resize(std::size_t{1} << (4 * std::popcount(hold)));
    for (int triple = 0; triple < kTriples; ++triple) {
      const double respun = ChanceOf(reel, ~hold & kHoldAll, triple);
      if (respun > 0) {
        byHeld[hold][HeldKey(hold, triple)].Add(endings[static_cast<std::size_t>(triple)], respun);
      }
    }
  }
  return byHeld;
}

const Tally& AfterHolding(const HeldTallies& byHeld, unsigned hold, int triple) {
  return byHeld[hold][HeldKey(hold, triple)];
}

unsigned BestHold(const HeldTallies& byHeld, int triple, double tolerance) {
  unsigned best = kHoldOrder.front();
  double bestEv = AfterHolding(byHeld, best, triple).ev;
  for (const unsigned hold : kHoldOrder) {
    const double ev = AfterHolding(byHeld, hold, triple).ev;
    if (ev > bestEv + tolerance) {
      best = hold;
      bestEv = ev;
    }
  }
  return best;
}

// The odds of a player who holds the reels `choose(first spin)` after each first spin.
template <typename Choose>
StrategyOdds Play(const Chances& reel, const HeldTallies& byHeld, Choose choose) {
  Tally tally;
  for (int triple = 0; triple < kTriples; ++triple) {
    const double first = ChanceOf(reel, kHoldAll, triple);
    if (first > 0) tally.Add(AfterHolding(byHeld, choose(triple), triple), first);
  }
  StrategyOdds odds;
  odds.devil = tally.chance[kDevilEnd];
  std::copy_n(tally.chance.begin() + kFirstTripleEnd, odds.triple.size(), odds.triple.begin());
  odds.doubles = tally.chance[kDoublesEnd];
  odds.singles = tally.chance[kSinglesEnd];
  odds.loss = tally.chance[kLossEnd];
  odds.ev = tally.ev;
  return odds;
}

}  // namespace

std::array<double, 16> ReelChances(int mode, Multipliers multipliers) {
  Chances chances{};
  if (mode == core::kNoSpecials) {
    for (std::size_t draw = 0; draw < 14; ++draw) chances[draw + 1] += 1.0 / 14;
    return chances;
  }
  const bool devils = mode == core::kWildAndDevils && multipliers.devil != 0;
  for (std::int64_t v = 0; v < 15; ++v) {
    const std::size_t value = v < multipliers.wild ? kWild : static_cast<std::size_t>(v);
    if (!devils || value == kWild) {
      chances[value] += 1.0 / 15;
      continue;
    }
    for (std::int64_t u = 0; u < 10; ++u) {
      chances[u + multipliers.devil > 9 ? kDevil : value] += 1.0 / 150;
    }
  }
  return chances;
}

std::variant<RoundOdds, std::string> ComputeOdds(const OddsSettings& settings) {
  const PayoutReading payouts = ReadPayouts(settings.payouts);
  if (payouts.notANumber) return NotANumberText(settings.payouts, *payouts.notANumber);
  const Chances reel = ReelChances(settings.mode, settings.multipliers);

  std::vector<Ending> endings;
  endings.reserve(kTriples);
  double largestChange = 0;
  for (int triple = 0; triple < kTriples; ++triple) {
    const Outcome outcome = ScoreCodes({static_cast<std::int64_t>(CodeOf(triple, 0)),
                                        static_cast<std::int64_t>(CodeOf(triple, 1)),
                                        static_cast<std::int64_t>(CodeOf(triple, 2))});
    const auto change = static_cast<double>(ScoreChange(payouts.amounts, outcome, settings.score));
    endings.push_back({EndOf(outcome), change});
    largestChange = std::max(largestChange, std::abs(change));
  }
  const HeldTallies byHeld = TallyByHeldReels(reel, endings);
  const double tolerance = kTieTolerance * largestChange;

  RoundOdds odds;
  odds.mode = settings.mode;
  odds.wild = settings.multipliers.wild;
  odds.devil = settings.multipliers.devil;
  odds.score = settings.score;
  odds.never = Play(reel, byHeld, [](int) { return 0U; });
  odds.all = Play(reel, byHeld, [](int) { return kHoldAll; });
  odds.best = Play(reel, byHeld, [&](int triple) { return BestHold(byHeld, triple, tolerance); });
  return odds;
}

}  // namespace game
