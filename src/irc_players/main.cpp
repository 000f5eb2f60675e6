// spinvane-sim-players: the embedded room's simulated players as real IRC clients in a channel.
#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>

#include "irc_link/irc_settings.h"
#include "irc_players/player_nicks.h"
#include "irc_players/players_room.h"
#include "sim_room/player_names.h"

namespace {

// Empty items are dropped, so "a,,b" gives two names; blanks around a name stay part of it.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// Parses the options, checks them into IrcSettings, copies what the room needs into RoomOptions
// and then runs the event loop until it has no work. A setting that fails its check gives exit
// code 2, a normal end gives 0.
int Run(int argc, char** argv) {
  CLI::App app{"Spinvane's simulated players, each a real IRC client answering the host by ESP."};
  std::string url;
  int count = 8;
  std::string names;
  std::string hostNick = "Keeper";
  std::optional<std::uint64_t> seed;
  double timeScale = 1.0;
  std::string caFile;
  std::string flood = "4:2000";
  app.add_option("--server", url, "irc://HOST:PORT/CHANNEL or ircs://HOST:PORT/CHANNEL")
      ->required();
  app.add_option("--players", count, "how many players join")->check(CLI::Range(0, 1000));
  app.add_option("--names", names,
                 "comma-separated nicks; without it the simulated room's names, made nicks");
  app.add_option("--host-nick", hostNick, "the host's nick, whose texts the machines read");
  app.add_option("--seed", seed, "seed the players' choices and delays");
  app.add_option("--time-scale", timeScale, "the room's delays are multiplied by this")
      ->check(CLI::Range(0.0, 10.0));
  app.add_option("--ca", caFile, "the CA file that the server's certificate chains to (ircs://)");
  app.add_option("--flood", flood, "each player's BURST:INTERVAL_MS");
  // This macro returns from Run with CLI11's own exit code on a bad option or --help, so the code
  // below sees only options that passed their checks.
  CLI11_PARSE(app, argc, argv);

  irc::IrcSettings server;
  // The first error wins, and the order matters: whether --ca is allowed depends on server.tls,
  // which is known only once the URL has been read.
  std::string error = irc::ReadIrcUrl(url, false, server);
  if (error.empty()) error = irc::ReadFloodSetting(flood, server.flood);
  if (error.empty() && !caFile.empty() && !server.tls) error = "--ca is for ircs:// only";
  if (!error.empty()) {
    std::cerr << "spinvane-sim-players: " << error << '\n';
    return 2;
  }

  ircplayers::RoomOptions options;
  options.server.host = server.host;
  options.server.port = server.port;
  options.server.tls = server.tls;
  options.server.caFile = caFile;
  options.server.session.channel = server.channel;
  options.server.flood = server.flood;
  // --players counts only when --names is absent; a given list sets the number of players by its
  // own length. The cast cannot meet a negative count, as the option's range starts at 0.
  options.nicks =
      names.empty()
          ? ircplayers::NicksOf(simroom::SimPlayerNames(static_cast<std::size_t>(count), hostNick))
          : ircplayers::NicksOf(Split(names));
  options.hostNick = hostNick;
  options.seed = seed;
  options.timeScale = timeScale;
  // std::endl flushes each line, so progress shows at once even when the output goes to a pipe or
  // a file.
  options.log = [](const std::string& line) { std::cout << line << std::endl; };

  // Declared before the room and the signal set, which both refer to it, so that it is destroyed
  // after them.
  boost::asio::io_context io;
  ircplayers::PlayersRoom room(io, std::move(options));
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  // The wait is not renewed, so one signal is acted on. While pending it also counts as work,
  // which keeps io.run() from returning even when no players were made.
  signals.async_wait([&room](const boost::system::error_code& failure, int /*signal*/) {
    if (!failure) room.Stop();
  });
  room.Start();
  io.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "spinvane-sim-players: " << error.what() << '\n';
    return 1;
  }
}
