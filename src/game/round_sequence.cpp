#include "game/round_sequence.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/first_spins.h"
#include "core/lifecycle.h"
#include "core/numbers.h"
#include "core/payout_table.h"
#include "core/waits.h"
#include "game/payouts.h"
#include "game/scoring.h"
#include "game/spin_reels.h"
#include "link/machine_messages.h"
#include "link/read_chat.h"
#include "link/senders.h"
#include "players/registration.h"
#include "store/recovery.h"

namespace game {
namespace {

using hostlink::SayToRoom;
namespace ctl = core::ctl;

constexpr int kAfterFirstSpinMs = 1000;
constexpr int kPauseMs = 500;
// Stands in a hold list until a reply arrives. Recorded replies are single characters, so none can
// be mistaken for it.
constexpr const char* kNoReply = "99";
// The one hold value that lets the second spin replace a reel; any other value keeps it.
constexpr const char* kRespin = "0";

constexpr core::Activity kFirstSpins{"Sending 1st spins", "first spins"};
constexpr core::Activity kResentSpins{"Resending spins", "resent spins"};
constexpr core::Activity kFinalSpins{"Sending final spins", "final spins"};

void Enable(core::HostConsole& host, std::initializer_list<core::ControlName> names, bool enabled) {
  for (const core::ControlName name : names) host.controls[name].enabled = enabled;
}

// Exactly one phase is set while a round runs, and ResendPlayersSpin picks the message kind by it.
// NextRound clears both.
void SetPhase(core::HostConsole& host, bool first) {
  host.firstspin = first;
  host.secondspin = !first;
}

void SpeakPayouts(core::HostConsole& host) {
  SayToRoom(host, hostlink::BuildPayoutsMessage(host.PayAmmt));
}

// message is the room the spin's text is written in.
void SendSpin(core::HostConsole& host, std::ptrdiff_t i, hostlink::SpinKind kind,
              std::string& message) {
  hostlink::WriteSpinMessage(message, kind, host.Reel1L.View(i), host.Reel2L.View(i),
                             host.Reel3L.View(i), host.scorelist.View(i));
  hostlink::SendEsp(host, host.plyrlist.View(i), message);
}

void SendFinalSpins(core::HostConsole& host, const core::Activity& activity) {
  const std::ptrdiff_t players = host.plyrlist.Count();
  core::ReportProgress(host, activity, 0, players);
  std::string message;
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    if (core::HasFirstSpin(host, i)) SendSpin(host, i, hostlink::SpinKind::Final, message);
    core::ReportProgress(host, activity, i + 1, players);
  }
}

// The caption of the label beside payout field i.
const std::string& PayoutLabel(const core::HostConsole& host, std::size_t field) {
  return host.controls[ctl::kPayLbl[core::PayoutLabelOf(field)]].caption;
}

// Scoring reads the triples, doubles, singles and the cost; each must be a number.
bool PayoutsAreNumbers(core::HostConsole& host) {
  const std::optional<std::size_t> field = ReadPayouts(host.PayAmmt).notANumber;
  if (!field) return true;
  host.ports.messages.ShowMessage("The payout \"" + PayoutLabel(host, *field) +
                                  "\" is not a number: \"" + host.PayAmmt[*field] +
                                  "\". Correct it, then press \"Send 2nd Spins\" again.");
  return false;
}

// Tells the operator which players have no first spin in this round and what follows for them.
void TellWithoutFirstSpin(core::HostConsole& host, std::string_view consequence) {
  const std::vector<std::string> unserved = core::NamesWithoutFirstSpin(host);
  if (unserved.empty()) return;
  std::string names = unserved.front();
  for (auto name = unserved.begin() + 1; name != unserved.end(); ++name) names += ", " + *name;
  host.ports.messages.ShowMessage("No first spin went out to these players in this round, so " +
                                  std::string(consequence) + ": " + names);
}

}  // namespace

void StartCallRegs(core::HostConsole& host) {
  SayToRoom(host, hostlink::kBanner);
  SayToRoom(host, "We are currently at round " + host.RoundBox[0] + " of " + host.RoundBox[1]);
  core::Wait(host, kPauseMs);
  hostlink::ReadChat(host);
  SayToRoom(host, "Your machinekeeper is " + host.hostieName);
  SayToRoom(host,
            "The Slotmachine is programmed for Free Games! Click 'Free Game' to activate your "
            "Free-Game-Mode! Ammount of credits you get: " +
                host.PayAmmt[core::kStartPointField]);
  if (host.mode == core::kNoSpecials) SayToRoom(host, "Wild Reel is Disabled");
  if (host.mode == core::kWildReel || host.mode == core::kWildAndDevils) {
    SayToRoom(host, "Wild Reel is Active");
  }
  if (host.mode == core::kWildAndDevils) SayToRoom(host, "Devil Reel is Active");
}

void GetRegs(core::HostConsole& host) {
  hostlink::ReadChat(host);
  players::CollectRegistrations(host);
  Enable(host, {ctl::kSendFirstSpins}, true);
}

void SendFirstSpins(core::HostConsole& host) {
  // "Send 1st Spins" stays enabled until every player has their spin: pressed again after a stop
  // or a send given up, it serves only those still without one.
  Enable(host, {ctl::kDevilSlider, ctl::kWildSlider, ctl::kStartCallRegs, ctl::kGetRegs}, false);
  Enable(host, {ctl::kGetHolds, ctl::kResendAll, ctl::kResendOne}, true);
  SetPhase(host, true);
  SpeakPayouts(host);
  const core::Activity& activity = host.IsResend ? kResentSpins : kFirstSpins;
  const std::ptrdiff_t players = host.plyrlist.Count();
  const std::ptrdiff_t sent = core::FirstSpinsSent(host);
  // A resend goes to those who have their spin, a send to the others.
  const std::ptrdiff_t total = host.IsResend ? sent : players - sent;
  if (!host.IsResend && sent == 0) {
    host.Hold1List.Clear();
    host.Hold2List.Clear();
    host.Hold3List.Clear();
    // One mark a player, without the spare room that growing one by one would leave.
    host.firstSpinSent.Reserve(static_cast<std::size_t>(players));
  }
  core::ReportProgress(host, activity, 0, total);
  MultiplierReader multipliers(host);
  std::string message;
  std::ptrdiff_t done = 0;
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    if (core::HasFirstSpin(host, i) != host.IsResend) continue;
    if (host.IsResend) {
      host.Slot = {std::string(host.Reel1L.View(i)), std::string(host.Reel2L.View(i)),
                   std::string(host.Reel3L.View(i))};
    } else {
      host.Hold1List.Set(i, kNoReply);
      host.Hold2List.Set(i, kNoReply);
      host.Hold3List.Set(i, kNoReply);
      SpinReels(host, multipliers);
      core::Wait(host, kAfterFirstSpinMs);
    }
    hostlink::WriteSpinMessage(message, hostlink::SpinKind::First, host.Slot[0], host.Slot[1],
                               host.Slot[2], host.scorelist.View(i));
    const bool delivered = hostlink::SendEsp(host, host.plyrlist.View(i), message);
    host.Reel1L.Set(i, host.Slot[0]);
    host.Reel2L.Set(i, host.Slot[1]);
    host.Reel3L.Set(i, host.Slot[2]);
    if (delivered && !host.IsResend) core::MarkFirstSpinSent(host, i);
    core::ReportProgress(host, activity, ++done, total);
  }
  Enable(host, {ctl::kSendFirstSpins}, core::FirstSpinsSent(host) < players);
  host.IsResend = false;
}

// The replies are read first and their senders looked up on the roster in one batch, whose reads
// overlap: with 100,000 players answering in any order, a fifth less time than a look-up per
// reply.
void CollectHolds(core::HostConsole& host) {
  std::vector<std::string_view> senders;
  std::vector<std::array<char, 3>> holds;
  for (std::ptrdiff_t line = 0; line < host.WAList.Count(); ++line) {
    const auto esp = hostlink::ParseEspLine(host.WAList.View(line));
    if (!esp || !esp->sender) continue;
    const auto flags = hostlink::ParseHoldReply(esp->remainder);
    if (!flags) continue;
    senders.push_back(*esp->sender);
    holds.push_back(*flags);
  }
  // A name standing twice on the roster answers for the later place.
  std::vector<std::ptrdiff_t> players(senders.size());
  host.plyrlist.LastPositionOfEach(senders, players);
  // The entries of the reply kAhead on are fetched ahead, since replies in any order write all
  // over the lists: 8 % less time at 100,000 players.
  constexpr std::size_t kAhead = 8;
  for (std::size_t reply = 0; reply < holds.size(); ++reply) {
    if (reply + kAhead < holds.size() && players[reply + kAhead] >= 0) {
      const std::ptrdiff_t next = players[reply + kAhead];
      __builtin_prefetch(host.firstSpinSent.View(next).data());
      __builtin_prefetch(host.Hold1List.View(next).data());
      __builtin_prefetch(host.Hold2List.View(next).data());
      __builtin_prefetch(host.Hold3List.View(next).data());
    }
    const std::ptrdiff_t player = players[reply];
    if (player < 0 || !core::HasFirstSpin(host, player)) continue;
    host.Hold1List.Set(player, std::string(1, holds[reply][0]));
    host.Hold2List.Set(player, std::string(1, holds[reply][1]));
    host.Hold3List.Set(player, std::string(1, holds[reply][2]));
  }
  core::Wait(host, kPauseMs);
}

void GetHolds(core::HostConsole& host) {
  hostlink::ReadChat(host);
  core::Wait(host, kPauseMs);
  CollectHolds(host);
  int missing = 0;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    if (!core::HasFirstSpin(host, i) || host.Hold1List.View(i) != kNoReply) continue;
    SayToRoom(host, "Missing Holds: " + host.plyrlist.Item(i));
    ++missing;
    Enable(host, {ctl::kFixAnchors}, true);
  }
  if (missing == 0) {
    SayToRoom(host, "All Holds have been recieved.");
    Enable(host, {ctl::kSendSecondSpins}, true);
  }
  TellWithoutFirstSpin(host, "their holds are not read");
}

void FixAnchors(core::HostConsole& host) {
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    if (!core::HasFirstSpin(host, i) || core::ReadNumberLeniently(host.Hold1List.View(i)) != 99) {
      continue;
    }
    host.Hold1List.Set(i, kRespin);
    host.Hold2List.Set(i, kRespin);
    host.Hold3List.Set(i, kRespin);
  }
  SayToRoom(host, "Resolved Anchors.");
  Enable(host, {ctl::kSendSecondSpins}, true);
}

void SendSecondSpins(core::HostConsole& host) {
  if (!PayoutsAreNumbers(host)) return;
  Enable(host, {ctl::kSendSecondSpins}, false);
  host.CalculateScores = true;
  SetPhase(host, false);
  Enable(host, {ctl::kStartCallRegs, ctl::kGetRegs, ctl::kSendFirstSpins, ctl::kGetHolds}, false);
  Enable(host, {ctl::kResendAll, ctl::kResendOne}, true);
  TellWithoutFirstSpin(host, "they sit it out");
  SpeakPayouts(host);
  core::StateList* const reels[] = {&host.Reel1L, &host.Reel2L, &host.Reel3L};
  const core::StateList* const holds[] = {&host.Hold1List, &host.Hold2List, &host.Hold3List};
  MultiplierReader multipliers(host);
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    if (!core::HasFirstSpin(host, i)) continue;
    SpinReels(host, multipliers);
    for (std::size_t reel = 0; reel < 3; ++reel) {
      if (holds[reel]->View(i) == kRespin) reels[reel]->Set(i, host.Slot[reel]);
    }
  }
  if (host.CalculateScores) {
    SayToRoom(host, "The hoster is now calculating everyone's scores for the round.");
    core::Wait(host, kPauseMs);
    ScoreRound(host);
    SayToRoom(host, "Scoring Complete.");
  }
  SendFinalSpins(host, kFinalSpins);
}

void ResendAllSpins(core::HostConsole& host) {
  SayToRoom(host, "Resending All Spins");
  if (host.secondspin) {
    // After the second spins the stored reels are the final ones: resend them as such.
    SendFinalSpins(host, kResentSpins);
    return;
  }
  host.IsResend = true;
  try {
    SendFirstSpins(host);
  } catch (const core::CommandStopped&) {
    // A stopped resend must not turn the next "Send 1st Spins" into one.
    host.IsResend = false;
    throw;
  }
}

void ResendPlayersSpin(core::HostConsole& host) {
  const std::ptrdiff_t i = host.plyrlist.Selected();
  if (i < 0) {
    host.ports.messages.ShowMessage(
        "You must select a player first by clicking their name on the registered list.");
    return;
  }
  if (!core::HasFirstSpin(host, i)) {
    host.ports.messages.ShowMessage(host.plyrlist.Item(i) + " has no spin in this round.");
    return;
  }
  std::string message;
  if (host.firstspin) SendSpin(host, i, hostlink::SpinKind::First, message);
  if (host.secondspin) SendSpin(host, i, hostlink::SpinKind::Final, message);
}

void NextRound(core::HostConsole& host) {
  const auto round = core::ReadNumber(host.RoundBox[0]);
  // Above 2^53 a number read from text no longer holds every whole number, so counting on
  // from it could skip or repeat a round.
  constexpr double kLargestCountable = 9007199254740992.0;
  if (!round || std::abs(*round) >= kLargestCountable) {
    const char* why = round ? "is too large to count on" : "is not a number";
    host.ports.messages.ShowMessage("The round number \"" + host.RoundBox[0] + "\" " + why +
                                    ". Correct it, then press \"Next Round\" again.");
    return;
  }
  // The history first: a snapshot that a crash keeps from being written leaves the round to a
  // recovery, which marks it as not the restored tournament's.
  if (host.ports.history != nullptr) host.ports.history->RecordRound(host);
  host.RoundBox[0] = core::WholeToText(core::RoundDown(*round) + 1);
  host.firstspin = false;
  host.secondspin = false;
  host.firstSpinSent.Clear();  // the next round's first spins reach nobody yet
  host.roundResults.Clear();
  core::ResetRoundControls(host);
  store::SaveRecovery(host);
}

}  // namespace game
