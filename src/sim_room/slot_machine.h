// One player's slot machine: how it reads the host's texts, which reels it holds, and how it
// checks that the host kept its holds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simroom {

// The host's texts as a machine recognises them. The room keeps its own copy of them, and of the
// reel codes below, on purpose: it stands for the players' machines outside the host, which must
// catch the host getting a text wrong rather than share its mistake.
inline constexpr std::string_view kMachineBanner = "***Spinvane by Quellorn v 2.2 ***";
inline constexpr std::string_view kMachineAccepted = "Registration Accepted";
inline constexpr std::string_view kMachineDrawn = "You have been drawn!";
inline constexpr std::string_view kMachinePayoutsLead = "Payouts:";
inline constexpr std::string_view kMachineFirstLead = "FIRST:";
inline constexpr std::string_view kMachineFinalLead = "FINAL:";
// What a machine's owner says in the room when the host got something wrong.
inline constexpr std::string_view kMachineComplaintLead = "My machine is broken: ";

inline constexpr std::size_t kPayoutCount = 18;
using PayoutTable = std::array<std::int64_t, kPayoutCount>;
using Reels = std::array<std::string, 3>;
using Holds = std::array<bool, 3>;

// "FIRST:xxxAAxxxBBxxxCC:xxSCOREx" or the same with "FINAL:", reel codes "00".."15".
struct SpinMessage {
  bool isFinal = false;
  Reels reels;
  std::string score;

  bool operator==(const SpinMessage&) const = default;
};
// Nothing when the text is not a spin message of that shape.
std::optional<SpinMessage> ReadSpinMessage(std::string_view text);

// The 18 whole numbers of a "Payouts:" line; nothing when the line has another shape.
std::optional<PayoutTable> ReadPayoutLine(std::string_view text);

// Keep wilds (00) and cherries (14), keep a pair, and otherwise spin everything again; a devil
// (15) is never kept.
Holds ChooseHolds(const Reels& reels);

class SlotMachine {
 public:
  // In the game once the host accepted the registration or sent a spin.
  [[nodiscard]] bool InGame() const { return inGame_; }
  void Accept() { inGame_ = true; }

  // Takes a first spin and returns the number of its round. The same first spin sent again is
  // the same round: the host resent it.
  std::uint64_t TakeFirstSpin(const SpinMessage& first);
  [[nodiscard]] const Holds& ChosenHolds() const { return holds_; }
  // The host has read this round's hold reply, so its final spin must keep those reels. An
  // unread reply binds nothing: the host may fix the anchors or use an older reply.
  void HostReadHolds(std::uint64_t round);

  // Takes a final spin and returns what is wrong with it, one description each; empty when it
  // is right.
  std::vector<std::string> TakeFinalSpin(const SpinMessage& finalSpin);
  // The last spin taken, first or final; nothing before the first.
  [[nodiscard]] std::optional<SpinMessage> LastSpin() const { return last_.Message(); }

 private:
  // A spin as a machine keeps it, in bytes: the reel codes as numbers and the score as one when
  // it reads back as the same text; any other score keeps its text. A room of 100,000 machines
  // held two spins of four strings each in 40 MB, more than the text of the whole round.
  class KeptSpin {
   public:
    KeptSpin() = default;
    explicit KeptSpin(const SpinMessage& spin);
    [[nodiscard]] std::optional<SpinMessage> Message() const;
    [[nodiscard]] bool Is(const SpinMessage& spin) const;

   private:
    [[nodiscard]] std::string Score() const;

    std::int64_t score_ = 0;
    std::unique_ptr<std::string> scoreText_;  // only for a score that is not plainly a number
    std::array<std::uint8_t, 3> reels_{};
    bool kept_ = false;
    bool isFinal_ = false;
  };

  KeptSpin first_;
  KeptSpin last_;
  std::uint64_t round_ = 0;
  Holds holds_{};
  bool inGame_ = false;
  bool holdsBind_ = false;
};

}  // namespace simroom
