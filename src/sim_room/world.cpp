#include "sim_room/world.h"

#include <algorithm>
#include <utility>

#include "linkkit/link_status.h"
#include "linkkit/shown_text.h"
#include "sim_room/phrases.h"
#include "sim_room/player_names.h"

namespace simroom {
namespace {

constexpr std::int64_t kIdleGapLowMs = 8000;  // between two idle lines in the whole room
constexpr std::int64_t kIdleGapHighMs = 30000;
constexpr std::size_t kKeptEventRoom = 1024;  // events the heap keeps room for at any time

std::int64_t IdleGap(SimRandom& random) { return random.Between(kIdleGapLowMs, kIdleGapHighMs); }

}  // namespace

SimWorld::SimWorld(SimOptions options)
    : avatar_(std::move(options.avatar)),
      busyRate_(options.busyRate),
      nowMs_(std::move(options.nowMs)),
      onPlayerLine_(std::move(options.onPlayerLine)),
      onWindowLine_(std::move(options.onWindowLine)),
      random_(options.seed),
      window_(options.scrollback),
      players_(SimPlayerNames(static_cast<std::size_t>(std::max(options.players, 0)), avatar_),
               random_, [this](PlannedAct act) {
                 // The callback uses events_, which is built after players_, so it may run only
                 // once construction is over. Delays count from the time the running call read.
                 const std::int64_t due = now_ + act.delayMs;
                 ScheduleAt(due, false, std::move(act));
               }) {}

void SimWorld::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc /*onEvent*/,
                       LinkTextProc onText) {
  onStatus_ = onStatus;
  onText_ = onText;
  // The room was chatting before the host came and goes on across a re-link.
  if (chatStarted_ || players_.Count() == 0) return;
  // Each idle line schedules the next, so a second start would run two chains at once. Without
  // players the choice of a speaker would be Between(0, -1), a division by zero.
  chatStarted_ = true;
  now_ = nowMs_();
  ScheduleAt(now_ + IdleGap(random_), true, {});
}

void SimWorld::DapiRegister(const char* /*title*/) {}

void SimWorld::DapiCommunicate(const char* /*title*/, int32_t mode, const char* target,
                               const char* text) {
  ShowDueEvents();
  if (random_.Chance(busyRate_)) {
    Report(linkkit::kStatusBusy);
    return;
  }
  if (mode == wadapi::kSpeak) {
    Append(avatar_ + ": " + text);
    players_.HearSpeech(text);
  } else if (mode == wadapi::kEsp) {
    Append(std::string("ESP to ") + target + ": " + text);
    ReceiveEsp(target, text);
  }
  Report(linkkit::kStatusSent);
}

void SimWorld::DapiGetAllText(const char* /*title*/) {
  ShowDueEvents();
  if (onText_ == nullptr) return;
  // The host reads the window's own bytes: nothing is added to it before the call returns.
  const std::string_view text = window_.View();
  HandRepliesToHost();
  onText_(text.data());
}

void SimWorld::DapiUnregister(const char* /*title*/) {}

void SimWorld::KillDDE() {
  onStatus_ = nullptr;
  onText_ = nullptr;
}

void SimWorld::AddPlayerLine(std::string_view name, std::string_view text) {
  ShowPlayerLine(std::string(name) + ": " + std::string(text));
}

void SimWorld::SendEspAs(std::string_view name, std::string_view text) {
  ShowPlayerLine("ESP from " + std::string(name) + ": " + std::string(text));
}

// The heap order: the soonest event first, and of those due together the first scheduled.
bool SimWorld::Later(const Event& a, const Event& b) {
  return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
}

void SimWorld::ScheduleAt(std::int64_t dueMs, bool idleChat, PlannedAct act) {
  events_.push_back(Event{dueMs, scheduled_++, idleChat, std::move(act)});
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
  // A whole room's acts come in bursts, one a player; the room they took is not kept between.
  if (events_.capacity() > kKeptEventRoom && events_.size() < events_.capacity() / 4) {
    events_.shrink_to_fit();
  }
}

void SimWorld::Show(Event& event) {
  if (event.idleChat) {
    const auto speaker = static_cast<std::size_t>(
        random_.Between(0, static_cast<std::int64_t>(players_.Count()) - 1));
    ShowPlayerLine(std::string(players_.Name(speaker)) + ": " + IdleChatText(random_));
    // The next line follows this one, not the call that showed it.
    ScheduleAt(event.dueMs + IdleGap(random_), true, {});
    return;
  }
  const PlannedAct& act = event.act;
  const std::string name(players_.Name(act.player));
  players_.Shown(act);
  if (act.act == PlayerAct::Speak) {
    ShowPlayerLine(name + ": " + act.text);
    return;
  }
  const std::uint64_t line = ShowPlayerLine("ESP from " + name + ": " + act.text);
  if (act.act == PlayerAct::ReplyHolds)
    unreadReplies_.push_back(ShownReply{line, act.player, act.round});
}

std::uint64_t SimWorld::Append(const std::string& line) {
  if (onWindowLine_) onWindowLine_(line);
  return window_.Append(line);
}

// Every line a player adds passes here, so that no name or text can break it or forge another.
std::uint64_t SimWorld::ShowPlayerLine(std::string line) {
  line = linkkit::ShownText(std::move(line));
  if (onPlayerLine_) onPlayerLine_(line);
  return Append(line);
}

void SimWorld::ReceiveEsp(std::string_view target, std::string_view text) {
  // An ESP to an unknown name stays in the window and is still reported as done.
  if (const std::optional<std::size_t> player = players_.Find(target)) {
    players_.ReceiveEsp(*player, text);
  }
}

// The replies still shown reach the host with this text; those that scrolled away never did.
void SimWorld::HandRepliesToHost() {
  const std::uint64_t oldest = window_.OldestShown();
  for (const ShownReply& reply : unreadReplies_) {
    if (reply.line >= oldest) players_.HostReadHolds(reply.player, reply.round);
  }
  unreadReplies_ = {};
}

void SimWorld::Report(const char* status) const {
  if (onStatus_ != nullptr) onStatus_(status);
}

}  // namespace simroom
