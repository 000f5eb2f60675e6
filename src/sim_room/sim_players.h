// The simulated players' behaviour, shared by the embedded room and the players program on IRC:
// what each player answers to the host's texts, and after what delay. Where the answer shows
// (the room's chat window, or a real IRC channel) and how time passes is the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim_room/phrases.h"
#include "sim_room/slot_machine.h"
#include "sim_room/world_random.h"

namespace simroom {

// What a player does: say a line in the room, or send the host an ESP (a registration request or
// a hold reply).
enum class PlayerAct { Speak, AskToRegister, ReplyHolds };

// One act decided now and due delayMs later; round is the machine's round a hold reply answers.
struct PlannedAct {
  std::int64_t delayMs = 0;
  PlayerAct act = PlayerAct::Speak;
  std::size_t player = 0;
  std::string text;
  std::uint64_t round = 0;
};

// A player as a room window shows them, read only.
struct SimPlayerView {
  std::string name;
  bool registered = false;     // the host accepted them or sent them a spin
  std::optional<Reels> reels;  // the reels of the last spin their machine took
  std::string score;           // the score of that spin, as sent
  std::string lastReply;       // the last ESP they sent the host
};

class SimPlayers {
 public:
  // plan is told every act as it is decided, in the order decided.
  SimPlayers(const std::vector<std::string>& names, SimRandom& random,
             std::function<void(PlannedAct)> plan);

  [[nodiscard]] std::size_t Count() const { return players_.size(); }
  [[nodiscard]] std::string_view Name(std::size_t player) const;
  [[nodiscard]] std::optional<std::size_t> Find(std::string_view name) const;
  [[nodiscard]] SimPlayerView View(std::size_t player) const;
  // The payout table that the machines last read; nothing before the first readable line.
  [[nodiscard]] const std::optional<PayoutTable>& Payouts() const { return payouts_; }

  // The host said text in the room.
  void HearSpeech(std::string_view text);
  // The host sent player an ESP.
  void ReceiveEsp(std::size_t player, std::string_view text);
  // A planned act has shown where the host can read it.
  void Shown(const PlannedAct& act);
  // The host has read this hold reply, so the final spin of its round must keep those reels.
  void HostReadHolds(std::size_t player, std::uint64_t round);

 private:
  // The last ESP a player sent, kept in the player's own bytes: every such text is a phrase of
  // bounded length.
  class LastReply {
   public:
    void Set(std::string_view text);
    [[nodiscard]] std::string_view Text() const { return {bytes_.data(), size_}; }

   private:
    std::array<char, kLongestEspText> bytes_{};
    std::uint8_t size_ = 0;
  };
  static_assert(kLongestEspText <= std::numeric_limits<std::uint8_t>::max());

  // One compact record each, with nothing of its own on the heap while the round goes on; the
  // names stand one after the other in one text.
  struct Player {
    SlotMachine machine;
    LastReply lastReply;
    bool requestPending = false;
  };

  void Plan(std::int64_t delayMs, PlayerAct act, std::size_t player, std::string text,
            std::uint64_t round = 0);
  void CallForRegistrations();
  void TakeSpin(std::size_t player, std::string_view text);
  void Complain(std::size_t player, const std::vector<std::string>& problems);

  SimRandom& random_;
  std::function<void(PlannedAct)> plan_;
  std::vector<Player> players_;
  std::string names_;
  std::vector<std::size_t> nameEnds_;  // where each player's name ends in names_
  std::vector<std::size_t> byName_;    // the players in the order of their names

  std::optional<PayoutTable> payouts_;
};

}  // namespace simroom
