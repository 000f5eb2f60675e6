// The client's side of the IRC conversation on one connection, without the socket: registration
// (SASL PLAIN when offered and a password is set, else PASS), an alternative nick when the nick
// is taken, joining the channel, PING/PONG, and the chat that others send, sorted for the owner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "irc_link/irc_message.h"

namespace irc {

struct SessionSettings {
  std::string nick;
  std::string channel;   // empty: join none (a client that only sends private messages)
  std::string password;  // empty for none; the connection clears it where it may not be sent
  std::string account;   // the SASL account, when it is not the nick
};

// What the session tells its owner. Every call comes on the connection's own thread.
class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  // A line for the server, without CR LF; sent at once, ahead of paced chat.
  virtual void Send(std::string line) = 0;
  // Registered under nick and, when a channel is set, in it: chat may go out now. ownPrefix is
  // "nick!user@host" as the server relays our lines, empty when not yet known.
  virtual void Ready(const std::string& nick, const std::string& ownPrefix) = 0;
  // Someone spoke in the channel (toChannel) or to us privately. An action ("/me waves") comes
  // with isAction and its text without the CTCP wrapping.
  virtual void Chat(const std::string& nick, const std::string& text, bool toChannel,
                    bool isAction) = 0;
  virtual void Renamed(const std::string& from, const std::string& to) = 0;
  // Our own nick changed, to nick.
  virtual void OwnNick(const std::string& nick) = 0;
  // The server's CASEMAPPING.
  virtual void CaseMapping(const std::string& mapping) = 0;
  // Something the operator should be told, in plain words.
  virtual void Notice(const std::string& text) = 0;
  // Out of the channel (kicked, or a join refused), for the reason given; chat waits until Join
  // brings us back.
  virtual void Left(const std::string& reason) = 0;
  // The server would not pass on a line to target (a nick or the channel), for the reason given.
  virtual void Refused(const std::string& target, const std::string& reason) = 0;
};

class IrcSession {
 public:
  IrcSession(SessionSettings settings, SessionEvents& events);

  // The opening lines, once the connection is up.
  void Start();
  void Receive(std::string_view line);
  // Joins the channel again after Left.
  void Join();
  // Asks for the nick of the settings again while we go by another.
  void ReclaimNick();

  [[nodiscard]] const std::string& Nick() const { return nick_; }
  [[nodiscard]] bool IsReady() const { return ready_; }

 private:
  void Register();
  void FinishCapabilities();
  [[nodiscard]] bool Negotiating() const;
  // What the server's commands and replies do; Receive's table names each one's handler.
  void OnPing(const IrcMessage& message);
  void OnText(const IrcMessage& message);
  void OnJoin(const IrcMessage& message);
  void OnNick(const IrcMessage& message);
  void OnCapability(const IrcMessage& message);
  void OnAuthenticate(const IrcMessage& message);
  void OnWelcome(const IrcMessage& message);
  void OnSupport(const IrcMessage& message);
  void OnNickRefused(const IrcMessage& message);
  void OnSaslDone(const IrcMessage& message);
  void OnSaslFailed(const IrcMessage& message);
  void OnUnknownCommand(const IrcMessage& message);
  void OnRefused(const IrcMessage& message);
  void OnPasswordRefused(const IrcMessage& message);
  void OnBanned(const IrcMessage& message);
  void OnCannotJoin(const IrcMessage& message);
  void OnKick(const IrcMessage& message);
  void OnQuit(const IrcMessage& message);
  void OnError(const IrcMessage& message);
  [[nodiscard]] bool IsUs(std::string_view nick) const;

  SessionSettings settings_;
  SessionEvents& events_;
  std::string nick_;  // the nick asked for or given
  std::string ownPrefix_;
  int nickAttempt_ = 0;
  bool registered_ = false;
  bool ready_ = false;
  bool capEnded_ = false;
  bool ghostAsked_ = false;  // NickServ was asked to free our nick
};

}  // namespace irc
