// The embedded simulated chat world: one room with the operator's avatar and simulated players,
// each with a slot machine that reads the host's ESP and the room and answers as real players
// do, after delays on the host's own clock. Behind the same six calls as every other link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim_room/chat_window.h"
#include "sim_room/slot_machine.h"
#include "sim_room/world_random.h"
#include "wadapi/wadapi.h"

namespace simroom {

struct SimOptions {
  std::string avatar = "Keeper";  // the operator's avatar name, 8-bit
  int players = 8;
  std::size_t scrollback = 1000;  // lines the chat window keeps
  double busyRate = 0.01;         // chance that one DapiCommunicate reports busy ("6")
  std::optional<std::uint64_t> seed;
  std::function<std::int64_t()> nowMs;  // the host's clock in milliseconds; required
  // Optional: told every line a player adds to the window (8-bit), for watching the room.
  std::function<void(const std::string&)> onPlayerLine;
};

class SimWorld final : public wadapi::Library {
 public:
  explicit SimWorld(SimOptions options);

  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* title) override;
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* title) override;
  void KillDDE() override;

  // The payout table that the machines last read; nothing before the first readable line.
  [[nodiscard]] const std::optional<PayoutTable>& Payouts() const { return payouts_; }

 private:
  enum class Act { Speak, AskToRegister, ReplyHolds, IdleChat };
  // Something a player does at a moment on the host's clock.
  struct Event {
    std::int64_t dueMs = 0;
    std::uint64_t order = 0;  // scheduling order: events due together come out in it
    Act act = Act::Speak;
    std::size_t player = 0;
    std::string text;
    std::uint64_t round = 0;  // for a hold reply: the machine's round it answers
  };
  struct Player {
    std::string name;
    SlotMachine machine;
    bool requestPending = false;
  };
  // A hold reply shown in the window and not yet handed to the host.
  struct ShownReply {
    std::uint64_t line = 0;
    std::size_t player = 0;
    std::uint64_t round = 0;
  };

  static bool Later(const Event& a, const Event& b);
  // Schedules an event delayMs after the running call's moment.
  void Schedule(std::int64_t delayMs, Act act, std::size_t player, std::string text,
                std::uint64_t round = 0);
  void ScheduleAt(std::int64_t dueMs, Act act, std::size_t player, std::string text,
                  std::uint64_t round = 0);
  void ShowDueEvents();
  void Show(Event& event);
  void HearSpeech(std::string_view text);
  void ReceiveEsp(std::string_view target, std::string_view text);
  void CallForRegistrations();
  void TakeSpin(std::size_t player, std::string_view text);
  void Complain(std::size_t player, const std::vector<std::string>& problems);
  void HandRepliesToHost();
  void Report(const char* status) const;
  // Shows a line that a player adds to the window; returns its number.
  std::uint64_t ShowPlayerLine(std::string line);

  std::string avatar_;
  double busyRate_;
  std::function<std::int64_t()> nowMs_;
  std::function<void(const std::string&)> onPlayerLine_;
  SimRandom random_;
  SimChatWindow window_;
  std::vector<Player> players_;
  std::unordered_map<std::string, std::size_t> playerByName_;
  std::vector<Event> events_;  // a heap, the soonest on top
  std::uint64_t scheduled_ = 0;
  std::vector<ShownReply> unreadReplies_;
  std::optional<PayoutTable> payouts_;
  std::int64_t now_ = 0;  // the host's clock as the running call saw it
  bool chatStarted_ = false;
  LinkStatusProc onStatus_ = nullptr;
  LinkTextProc onText_ = nullptr;
};

}  // namespace simroom
