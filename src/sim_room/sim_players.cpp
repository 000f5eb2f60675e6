/*
 * Turns what the host says and sends into the delayed reactions of a crowd of simulated players.
 * Room speech and ESPs come in, each player's machine takes the spins, and every reaction leaves
 * as a planned act through one callback; nothing is spoken here directly. The caller must report
 * an act through Shown once it appears, since that ends a pending registration request and records
 * the last reply. Players are known by their index throughout, and all draws share one random
 * source, so the order of draws decides how a seeded run unfolds.
 */
#include "sim_room/sim_players.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "sim_room/phrases.h"

namespace simroom {
namespace {

// How the players' timing is spread: most answer within a couple of seconds, so that they
// arrive between the host's paced lines, and some late enough to be missed by one read.
struct DelayRange {
  std::int64_t lowMs;
  std::int64_t highMs;
};
constexpr DelayRange kPromptRequest{200, 1200};
constexpr DelayRange kLateRequest{1500, 6000};
constexpr double kLateRequestShare = 0.15;
constexpr DelayRange kRepeatedRequest{1000, 4000};
constexpr double kRepeatedRequestShare = 0.05;
constexpr DelayRange kQuote{300, 3000};
constexpr double kQuoteShare = 0.05;
constexpr DelayRange kPromptReply{300, 2500};
constexpr DelayRange kSlowReply{3000, 12000};
constexpr double kSlowReplyShare = 0.10;
// Drawn before the slow share, which therefore applies only to those who answer: 0.96 x 0.10, or
// 9.6 % of first spins, get a slow reply.
constexpr double kSilentShare = 0.04;  // no reply at all this round
constexpr DelayRange kComplaint{500, 2000};
constexpr DelayRange kCheer{800, 3000};

std::int64_t Draw(SimRandom& random, DelayRange range) {
  return random.Between(range.lowMs, range.highMs);
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace

// The length is checked before anything is written, so a text that does not fit leaves the
// previous reply whole. Bytes past size_ may still hold the end of a longer, earlier reply.
void SimPlayers::LastReply::Set(std::string_view text) {
  if (text.size() > bytes_.size()) throw std::length_error("a reply longer than any phrase");
  std::copy(text.begin(), text.end(), bytes_.begin());
  size_ = static_cast<std::uint8_t>(text.size());
}

SimPlayers::SimPlayers(const std::vector<std::string>& names, SimRandom& random,
                       std::function<void(PlannedAct)> plan)
    : random_(random), plan_(std::move(plan)), players_(names.size()) {
  std::size_t nameBytes = 0;
  for (const std::string& name : names) nameBytes += name.size();
  names_.reserve(nameBytes);
  nameEnds_.reserve(names.size());
  for (const std::string& name : names) {
    names_ += name;
    nameEnds_.push_back(names_.size());
  }
  // The sort compares through Name, so names_ and nameEnds_ must be complete by now. Only the
  // indexes are sorted; the players keep their positions.
  byName_.resize(names.size());
  std::iota(byName_.begin(), byName_.end(), std::size_t{0});
  // Stable, so that of two players of one name the first is found, as a map of names kept him.
  std::stable_sort(byName_.begin(), byName_.end(),
                   [this](std::size_t a, std::size_t b) { return Name(a) < Name(b); });
}

// All names lie end to end in one string, each starting where the one before it ends: "Ann" and
// "bob" are stored as "Annbob" with ends 3 and 6, so player 1 is the 3 characters from offset 3.
// The view points into names_.
std::string_view SimPlayers::Name(std::size_t player) const {
  const std::size_t start = player == 0 ? 0 : nameEnds_[player - 1];
  return std::string_view(names_).substr(start, nameEnds_[player] - start);
}

std::optional<std::size_t> SimPlayers::Find(std::string_view name) const {
  const auto found =
      std::lower_bound(byName_.begin(), byName_.end(), name,
                       [this](std::size_t a, std::string_view b) { return Name(a) < b; });
  // lower_bound gives the first name not below the wanted one, which may be a different name or
  // the end. The comparison is exact, so "Lee" does not find "LEE".
  if (found == byName_.end() || Name(*found) != name) return std::nullopt;
  return *found;
}

SimPlayerView SimPlayers::View(std::size_t player) const {
  const Player& shown = players_[player];
  SimPlayerView view{std::string(Name(player)),
                     shown.machine.InGame(),
                     std::nullopt,
                     {},
                     std::string(shown.lastReply.Text())};
  // Before a machine has any spin, reels and score keep the values the view was built with.
  if (const std::optional<SpinMessage> spin = shown.machine.LastSpin()) {
    view.reels = spin->reels;
    view.score = spin->score;
  }
  return view;
}

void SimPlayers::Plan(std::int64_t delayMs, PlayerAct act, std::size_t player, std::string text,
                      std::uint64_t round) {
  plan_(PlannedAct{delayMs, act, player, std::move(text), round});
}

void SimPlayers::HearSpeech(std::string_view text) {
  // The banner counts anywhere in the line, but the payout lead only at its start.
  if (text.find(kMachineBanner) != std::string_view::npos) CallForRegistrations();
  if (!text.starts_with(kMachinePayoutsLead)) return;
  if (std::optional<PayoutTable> table = ReadPayoutLine(text)) {
    payouts_ = table;
  } else if (!players_.empty()) {
    // One random player speaks for the whole room, and the payout table read earlier stays in
    // force. Without players the range would run from 0 to -1, hence the check for an empty room.
    const auto reader = static_cast<std::size_t>(
        random_.Between(0, static_cast<std::int64_t>(players_.size()) - 1));
    Complain(reader, {"it cannot read the payout line " + std::string(text)});
  }
}

// Acceptance and the draw notice must match in full, while spin messages are known by their lead.
// Any other ESP is ignored. The index is not checked, so it must be that of an existing player.
void SimPlayers::ReceiveEsp(std::size_t player, std::string_view text) {
  if (text == kMachineAccepted) {
    players_[player].machine.Accept();
  } else if (text == kMachineDrawn) {
    std::string cheer = CheerText(random_);
    Plan(Draw(random_, kCheer), PlayerAct::Speak, player, std::move(cheer));
  } else if (text.starts_with(kMachineFirstLead) || text.starts_with(kMachineFinalLead)) {
    TakeSpin(player, text);
  }
}

void SimPlayers::Shown(const PlannedAct& act) {
  Player& player = players_[act.player];
  // From here on a new banner may make this machine ask again, if it is still not in the game.
  if (act.act == PlayerAct::AskToRegister) player.requestPending = false;
  if (act.act != PlayerAct::Speak) player.lastReply.Set(act.text);
}

void SimPlayers::HostReadHolds(std::size_t player, std::uint64_t round) {
  players_[player].machine.HostReadHolds(round);
}

// Every machine not yet in the game asks once per banner; a few ask late, a few twice, and a
// few owners say the words aloud instead. Where an act draws both, its text is drawn before its
// delay, so that a seed gives the same run whatever order a compiler evaluates arguments in.
void SimPlayers::CallForRegistrations() {
  for (std::size_t index = 0; index < players_.size(); ++index) {
    Player& player = players_[index];
    if (player.machine.InGame() || player.requestPending) continue;
    player.requestPending = true;
    // Chance is an argument of Draw, so it is drawn before the delay itself; the text follows in
    // the next statement.
    const std::int64_t delay =
        Draw(random_, random_.Chance(kLateRequestShare) ? kLateRequest : kPromptRequest);
    Plan(delay, PlayerAct::AskToRegister, index, RegistrationRequestText(random_));
    if (random_.Chance(kRepeatedRequestShare)) {
      std::string text = RegistrationRequestText(random_);
      // Counted from the first request, so the repeat comes after it: a first delay of 1200 ms and
      // a draw of 1000 ms give 2200 ms.
      Plan(delay + Draw(random_, kRepeatedRequest), PlayerAct::AskToRegister, index,
           std::move(text));
    }
    // The quote comes on top of the request planned above and does not replace it.
    if (random_.Chance(kQuoteShare)) {
      std::string quote = RegistrationQuoteText(random_);
      Plan(Draw(random_, kQuote), PlayerAct::Speak, index, std::move(quote));
    }
  }
}

void SimPlayers::TakeSpin(std::size_t player, std::string_view text) {
  SlotMachine& machine = players_[player].machine;
  const std::optional<SpinMessage> spin = ReadSpinMessage(text);
  if (!spin) {
    Complain(player, {"it cannot read the spin message " + std::string(text)});
  } else if (spin->isFinal) {
    const std::vector<std::string> problems = machine.TakeFinalSpin(*spin);
    if (!problems.empty()) Complain(player, problems);
  } else {
    const std::uint64_t round = machine.TakeFirstSpin(*spin);
    // Decided after the machine has taken the spin, so a silent player's machine still knows the
    // round.
    if (random_.Chance(kSilentShare)) return;
    const std::int64_t delay =
        Draw(random_, random_.Chance(kSlowReplyShare) ? kSlowReply : kPromptReply);
    // The reply's wording is fixed now, not when it is shown, and the round travels with it so
    // that the act stays tied to this spin.
    Plan(delay, PlayerAct::ReplyHolds, player, HoldReplyText(machine.ChosenHolds(), random_),
         round);
  }
}

// Several problems become one line of speech, parted by "; ".
void SimPlayers::Complain(std::size_t player, const std::vector<std::string>& problems) {
  Plan(Draw(random_, kComplaint), PlayerAct::Speak, player,
       std::string(kMachineComplaintLead) + Joined(problems, "; "));
}

}  // namespace simroom
