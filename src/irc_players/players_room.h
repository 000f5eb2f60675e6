// The simulated players in a real IRC channel: one client connection each, answering the host by
// private message as they do in the embedded room, with the room's delays scaled down. Over IRC
// the players cannot see when the host reads the channel, so a hold reply never binds the final
// spin: the machines check that spins are readable and scores whole, not that holds were kept.
#pragma once

#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "irc_link/irc_connection.h"
#include "sim_room/sim_players.h"
#include "sim_room/world_random.h"

namespace ircplayers {

struct RoomOptions {
  irc::ConnectionSettings server;  // host, port, TLS, channel; the nick is each player's
  std::vector<std::string> nicks;
  std::string hostNick = "Keeper";  // whose room lines and ESPs the machines read
  std::optional<std::uint64_t> seed;
  double timeScale = 1.0;  // the room's delays are multiplied by it
  // Told each thing that happens, one line for a person to read (UTF-8).
  std::function<void(const std::string&)> log;
};

class PlayersRoom {
 public:
  PlayersRoom(boost::asio::io_context& io, RoomOptions options);
  ~PlayersRoom();
  PlayersRoom(const PlayersRoom&) = delete;
  PlayersRoom& operator=(const PlayersRoom&) = delete;

  void Start();
  // Every player says QUIT; the io_context then runs out of work.
  void Stop();

 private:
  class Player;

  void Heard(std::size_t player, const std::string& nick, const std::string& text, bool toChannel);
  void Act(simroom::PlannedAct act);
  [[nodiscard]] bool IsHost(const std::string& nick) const;
  void Log(const std::string& line) const;

  boost::asio::io_context& io_;
  RoomOptions options_;
  simroom::SimRandom random_;
  simroom::SimPlayers players_;
  std::vector<std::unique_ptr<Player>> links_;
};

}  // namespace ircplayers
