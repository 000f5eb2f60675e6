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
#include <vector>

#include "linkkit/chat_window.h"
#include "sim_room/sim_players.h"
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
  // Optional: told every line added to the window, the host's own included (8-bit).
  std::function<void(const std::string&)> onWindowLine;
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
  [[nodiscard]] const std::optional<PayoutTable>& Payouts() const { return players_.Payouts(); }
  // The players, read only: SimPlayers::Count() and SimPlayers::View(i) for a room window.
  [[nodiscard]] const SimPlayers& Players() const { return players_; }

  // For a room window: any player (8-bit name) says text in the room, "Name: text", or sends
  // the host an ESP, "ESP from Name: text". Shown at once, as if typed now, on one line: a control
  // character in the name or the text shows as "?".
  void AddPlayerLine(std::string_view name, std::string_view text);
  void SendEspAs(std::string_view name, std::string_view text);

 private:
  // Something that happens at a moment on the host's clock: a player's act, or the room's idle
  // small talk.
  struct Event {
    std::int64_t dueMs = 0;
    std::uint64_t order = 0;  // scheduling order: events due together come out in it
    bool idleChat = false;
    PlannedAct act;
  };
  // A hold reply shown in the window and not yet handed to the host.
  struct ShownReply {
    std::uint64_t line = 0;
    std::size_t player = 0;
    std::uint64_t round = 0;
  };

  static bool Later(const Event& a, const Event& b);
  void ScheduleAt(std::int64_t dueMs, bool idleChat, PlannedAct act);
  void ShowDueEvents();
  void Show(Event& event);
  void ReceiveEsp(std::string_view target, std::string_view text);
  void HandRepliesToHost();
  void Report(const char* status) const;
  // Adds a line to the window; returns its number.
  std::uint64_t Append(const std::string& line);
  // Shows a line that a player adds to the window, made safe to show; returns its number.
  std::uint64_t ShowPlayerLine(std::string line);

  std::string avatar_;
  double busyRate_;
  std::function<std::int64_t()> nowMs_;
  std::function<void(const std::string&)> onPlayerLine_;
  std::function<void(const std::string&)> onWindowLine_;
  SimRandom random_;
  linkkit::ChatWindow window_;
  SimPlayers players_;
  std::vector<Event> events_;  // a heap, the soonest on top
  std::uint64_t scheduled_ = 0;
  std::vector<ShownReply> unreadReplies_;
  std::int64_t now_ = 0;  // the host's clock as the running call saw it
  bool chatStarted_ = false;
  LinkStatusProc onStatus_ = nullptr;
  LinkTextProc onText_ = nullptr;
};

}  // namespace simroom
