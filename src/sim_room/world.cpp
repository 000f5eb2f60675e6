#include "sim_room/world.h"

#include <algorithm>
#include <utility>

#include "sim_room/phrases.h"
#include "sim_room/player_names.h"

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
constexpr double kSilentShare = 0.04;  // no reply at all this round
constexpr DelayRange kComplaint{500, 2000};
constexpr DelayRange kCheer{800, 3000};
constexpr DelayRange kIdleGap{8000, 30000};  // between two idle lines in the whole room

constexpr const char* kBusy = "6";
constexpr const char* kDone = "0";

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

SimWorld::SimWorld(SimOptions options)
    : avatar_(std::move(options.avatar)),
      busyRate_(options.busyRate),
      nowMs_(std::move(options.nowMs)),
      onPlayerLine_(std::move(options.onPlayerLine)),
      random_(options.seed),
      window_(options.scrollback) {
  const auto count = static_cast<std::size_t>(std::max(options.players, 0));
  for (std::string& name : SimPlayerNames(count, avatar_)) {
    playerByName_.emplace(name, players_.size());
    players_.push_back(Player{std::move(name), SlotMachine{}, false});
  }
}

void SimWorld::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc /*onEvent*/,
                       LinkTextProc onText) {
  onStatus_ = onStatus;
  onText_ = onText;
  // The room was chatting before the host came and goes on across a re-link.
  if (chatStarted_ || players_.empty()) return;
  chatStarted_ = true;
  now_ = nowMs_();
  Schedule(Draw(random_, kIdleGap), Act::IdleChat, 0, {});
}

void SimWorld::DapiRegister(const char* /*title*/) {}

void SimWorld::DapiCommunicate(const char* /*title*/, int32_t mode, const char* target,
                               const char* text) {
  ShowDueEvents();
  if (random_.Chance(busyRate_)) {
    Report(kBusy);
    return;
  }
  if (mode == wadapi::kSpeak) {
    window_.Append(avatar_ + ": " + text);
    HearSpeech(text);
  } else if (mode == wadapi::kEsp) {
    window_.Append(std::string("ESP to ") + target + ": " + text);
    ReceiveEsp(target, text);
  }
  Report(kDone);
}

void SimWorld::DapiGetAllText(const char* /*title*/) {
  ShowDueEvents();
  if (onText_ == nullptr) return;
  const std::string text = window_.Text();
  HandRepliesToHost();
  onText_(text.c_str());
}

void SimWorld::DapiUnregister(const char* /*title*/) {}

void SimWorld::KillDDE() {
  onStatus_ = nullptr;
  onText_ = nullptr;
}

// The heap order: the soonest event first, and of those due together the first scheduled.
bool SimWorld::Later(const Event& a, const Event& b) {
  return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
}

void SimWorld::Schedule(std::int64_t delayMs, Act act, std::size_t player, std::string text,
                        std::uint64_t round) {
  ScheduleAt(now_ + delayMs, act, player, std::move(text), round);
}

void SimWorld::ScheduleAt(std::int64_t dueMs, Act act, std::size_t player, std::string text,
                          std::uint64_t round) {
  events_.push_back(Event{dueMs, scheduled_++, act, player, std::move(text), round});
  std::push_heap(events_.begin(), events_.end(), Later);
}

void SimWorld::ShowDueEvents() {
  now_ = nowMs_();
  while (!events_.empty() && events_.front().dueMs <= now_) {
    std::pop_heap(events_.begin(), events_.end(), Later);
    Event event = std::move(events_.back());
    events_.pop_back();
    Show(event);
  }
}

void SimWorld::Show(Event& event) {
  Player& player = players_[event.player];
  switch (event.act) {
    case Act::Speak:
      ShowPlayerLine(player.name + ": " + event.text);
      break;
    case Act::AskToRegister:
      player.requestPending = false;
      ShowPlayerLine("ESP from " + player.name + ": " + event.text);
      break;
    case Act::ReplyHolds: {
      const std::uint64_t line = ShowPlayerLine("ESP from " + player.name + ": " + event.text);
      unreadReplies_.push_back(ShownReply{line, event.player, event.round});
      break;
    }
    case Act::IdleChat: {
      const auto speaker = static_cast<std::size_t>(
          random_.Between(0, static_cast<std::int64_t>(players_.size()) - 1));
      ShowPlayerLine(players_[speaker].name + ": " + IdleChatText(random_));
      // The next line follows this one, not the call that showed it.
      ScheduleAt(event.dueMs + Draw(random_, kIdleGap), Act::IdleChat, 0, {});
      break;
    }
  }
}

std::uint64_t SimWorld::ShowPlayerLine(std::string line) {
  if (onPlayerLine_) onPlayerLine_(line);
  return window_.Append(std::move(line));
}

void SimWorld::HearSpeech(std::string_view text) {
  if (text.find(kMachineBanner) != std::string_view::npos) CallForRegistrations();
  if (!text.starts_with(kMachinePayoutsLead)) return;
  if (std::optional<PayoutTable> table = ReadPayoutLine(text)) {
    payouts_ = table;
  } else if (!players_.empty()) {
    const auto reader = static_cast<std::size_t>(
        random_.Between(0, static_cast<std::int64_t>(players_.size()) - 1));
    Complain(reader, {"it cannot read the payout line " + std::string(text)});
  }
}

void SimWorld::ReceiveEsp(std::string_view target, std::string_view text) {
  const auto found = playerByName_.find(std::string(target));
  if (found == playerByName_.end()) return;
  const std::size_t player = found->second;
  if (text == kMachineAccepted) {
    players_[player].machine.Accept();
  } else if (text == kMachineDrawn) {
    Schedule(Draw(random_, kCheer), Act::Speak, player, CheerText(random_));
  } else if (text.starts_with(kMachineFirstLead) || text.starts_with(kMachineFinalLead)) {
    TakeSpin(player, text);
  }
}

// Every machine not yet in the game asks once per banner; a few ask late, a few twice, and a
// few owners say the words aloud instead.
void SimWorld::CallForRegistrations() {
  for (std::size_t index = 0; index < players_.size(); ++index) {
    Player& player = players_[index];
    if (player.machine.InGame() || player.requestPending) continue;
    player.requestPending = true;
    const std::int64_t delay =
        Draw(random_, random_.Chance(kLateRequestShare) ? kLateRequest : kPromptRequest);
    Schedule(delay, Act::AskToRegister, index, RegistrationRequestText(random_));
    if (random_.Chance(kRepeatedRequestShare)) {
      Schedule(delay + Draw(random_, kRepeatedRequest), Act::AskToRegister, index,
               RegistrationRequestText(random_));
    }
    if (random_.Chance(kQuoteShare)) {
      Schedule(Draw(random_, kQuote), Act::Speak, index, RegistrationQuoteText(random_));
    }
  }
}

void SimWorld::TakeSpin(std::size_t player, std::string_view text) {
  SlotMachine& machine = players_[player].machine;
  const std::optional<SpinMessage> spin = ReadSpinMessage(text);
  if (!spin) {
    Complain(player, {"it cannot read the spin message " + std::string(text)});
  } else if (spin->isFinal) {
    const std::vector<std::string> problems = machine.ProblemsWithFinalSpin(*spin);
    if (!problems.empty()) Complain(player, problems);
  } else {
    const std::uint64_t round = machine.TakeFirstSpin(*spin);
    if (random_.Chance(kSilentShare)) return;
    const std::int64_t delay =
        Draw(random_, random_.Chance(kSlowReplyShare) ? kSlowReply : kPromptReply);
    Schedule(delay, Act::ReplyHolds, player, HoldReplyText(machine.ChosenHolds(), random_), round);
  }
}

void SimWorld::Complain(std::size_t player, const std::vector<std::string>& problems) {
  Schedule(Draw(random_, kComplaint), Act::Speak, player,
           std::string(kMachineComplaintLead) + Joined(problems, "; "));
}

// The replies still shown reach the host with this text; those that scrolled away never did.
void SimWorld::HandRepliesToHost() {
  const std::uint64_t oldest = window_.OldestShown();
  for (const ShownReply& reply : unreadReplies_) {
    if (reply.line >= oldest) players_[reply.player].machine.HostReadHolds(reply.round);
  }
  unreadReplies_.clear();
}

void SimWorld::Report(const char* status) const {
  if (onStatus_ != nullptr) onStatus_(status);
}

}  // namespace simroom
