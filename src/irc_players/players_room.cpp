#include "irc_players/players_room.h"

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cmath>
#include <utility>

#include "irc_link/irc_line.h"
#include "linkkit/code_page.h"

namespace ircplayers {
namespace {

// Folds only A to Z, so "KEEPER" equals "Keeper" while other bytes must match exactly. The size
// test comes first because std::equal reads as many characters of b as a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

}  // namespace

// One player's connection, reporting back to the room.
class PlayersRoom::Player final : public irc::ConnectionObserver {
 public:
  // Members are initialized in declaration order: nick_ copies the nick before connection_ takes
  // settings by move, so connection_ must stay declared after it.
  Player(PlayersRoom& room, std::size_t index, irc::ConnectionSettings settings)
      : room_(room),
        index_(index),
        nick_(settings.session.nick),
        connection_(room.io_, std::move(settings), *this) {}

  irc::IrcConnection& Connection() { return connection_; }
  [[nodiscard]] bool Ready() const { return ready_; }
  [[nodiscard]] const std::string& Nick() const { return nick_; }

 private:
  void OnReady(const std::string& nick, const std::string& /*ownPrefix*/) override {
    ready_ = true;
    nick_ = nick;
    room_.Log(nick + " is in the channel");
  }
  void OnDown(const std::string& reason, std::chrono::milliseconds /*retryIn*/) override {
    ready_ = false;
    room_.Log(nick_ + ": " + reason + "; reconnecting");
  }
  void OnChat(const std::string& nick, const std::string& text, bool toChannel,
              bool /*isAction*/) override {
    room_.Heard(index_, nick, text, toChannel);
  }
  void OnRenamed(const std::string& /*from*/, const std::string& /*to*/) override {}
  void OnCaseMapping(const std::string& /*mapping*/) override {}
  void OnNotice(const std::string& text) override { room_.Log(nick_ + ": " + text); }
  void OnSent(const std::string& /*line*/) override {}

  PlayersRoom& room_;
  std::size_t index_;
  std::string nick_;
  bool ready_ = false;
  irc::IrcConnection connection_;
};

PlayersRoom::PlayersRoom(boost::asio::io_context& io, RoomOptions options)
    : io_(io),
      options_(std::move(options)),
      random_(options_.seed),
      players_(options_.nicks, random_, [this](simroom::PlannedAct act) { Act(std::move(act)); }) {
  for (std::size_t index = 0; index < options_.nicks.size(); ++index) {
    irc::ConnectionSettings settings = options_.server;
    settings.session.nick = options_.nicks[index];
    links_.push_back(std::make_unique<Player>(*this, index, std::move(settings)));
  }
}

// Defined here because destroying links_ needs the complete Player, which the header only
// declares.
PlayersRoom::~PlayersRoom() = default;

void PlayersRoom::Start() {
  for (const auto& link : links_) link->Connection().Start();
}

void PlayersRoom::Stop() {
  for (const auto& link : links_) link->Connection().Stop();
}

bool PlayersRoom::IsHost(const std::string& nick) const {
  return SameIgnoringCase(nick, options_.hostNick);
}

void PlayersRoom::Log(const std::string& line) const {
  if (options_.log) options_.log(line);
}

void PlayersRoom::Heard(std::size_t player, const std::string& nick, const std::string& text,
                        bool toChannel) {
  if (!IsHost(nick)) return;
  // The machines read the host's texts in their own 8-bit code page, as in the embedded room.
  const std::string shown = linkkit::ToCodePage(text);
  if (!toChannel) {
    Log(links_[player]->Nick() + " <- " + text);
    players_.ReceiveEsp(player, shown);
    return;
  }
  // Every player hears the room; the first one in it hears for all of them.
  for (std::size_t first = 0; first < links_.size(); ++first) {
    if (!links_[first]->Ready()) continue;
    if (first == player) players_.HearSpeech(shown);
    return;
  }
}

void PlayersRoom::Act(simroom::PlannedAct act) {
  const auto delay = std::chrono::milliseconds(
      std::llround(static_cast<double>(act.delayMs) * options_.timeScale));
  auto timer = std::make_shared<boost::asio::steady_timer>(io_, delay);
  timer->async_wait([this, timer, act = std::move(act)](const boost::system::error_code& error) {
    if (error) return;
    Player& link = *links_[act.player];
    const std::string text = linkkit::FromCodePage(act.text);
    const bool speak = act.act == simroom::PlayerAct::Speak;
    const std::string& target = speak ? options_.server.session.channel : options_.hostNick;
    link.Connection().Offer({irc::CommandLine("PRIVMSG", {target, text})});
    Log(link.Nick() + (speak ? " says: " : " -> ") + text);
    players_.Shown(act);
  });
}

}  // namespace ircplayers
