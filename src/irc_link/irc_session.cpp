#include "irc_link/irc_session.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "irc_link/irc_line.h"

namespace irc {
namespace {

constexpr char kCtcp = '\x01';
constexpr int kMaxNickAttempts = 9;
constexpr const char* kNickServ = "NickServ";

// Folds only the ASCII letters. The four-iterator std::equal also compares lengths, so a shorter b
// is not read past its end.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::string Base64(std::string_view bytes) {
  // Four characters for each three bytes begun, plus one for the NUL that EVP_EncodeBlock appends:
  // 10 bytes need 17, and the resize below keeps the 16 it returns.
  std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
  encoded.resize(static_cast<std::size_t>(std::max(length, 0)));
  return encoded;
}

// Whether a CAP LS list ("multi-prefix sasl=PLAIN,EXTERNAL ...") offers SASL PLAIN.
bool OffersSaslPlain(std::string_view capabilities) {
  while (!capabilities.empty()) {
    const std::size_t end = capabilities.find(' ');
    const std::string_view capability = capabilities.substr(0, end);
    if (capability == "sasl") return true;
    if (capability.starts_with("sasl=")) {
      std::string_view mechanisms = capability.substr(5);
      while (!mechanisms.empty()) {
        const std::size_t comma = mechanisms.find(',');
        if (mechanisms.substr(0, comma) == "PLAIN") return true;
        mechanisms.remove_prefix(comma == std::string_view::npos ? mechanisms.size() : comma + 1);
      }
    }
    capabilities.remove_prefix(end == std::string_view::npos ? capabilities.size() : end + 1);
  }
  return false;
}

const std::string& Param(const IrcMessage& message, std::size_t index) {
  static const std::string none;
  return index < message.params.size() ? message.params[index] : none;
}

// The trailing parameter, where a reply puts its text; a server may send none.
const std::string& LastParam(const IrcMessage& message) {
  return Param(message, message.params.size() - 1);
}

}  // namespace

// nick_ copies from settings_, not from the moved-from parameter, which works because settings_ is
// declared first in the class.
IrcSession::IrcSession(SessionSettings settings, SessionEvents& events)
    : settings_(std::move(settings)), events_(events), nick_(settings_.nick) {}

void IrcSession::Start() {
  if (settings_.password.empty()) {
    Register();
  } else {
    // Registration waits for the capabilities, to learn whether SASL can carry the password.
    events_.Send("CAP LS 302");
  }
}

void IrcSession::Register() {
  events_.Send(CommandLine("NICK", {nick_}));
  // The user name is fixed: servers refuse in it characters that a nick may hold, like "[".
  events_.Send(CommandLine("USER", {"spinvane", "0", "*", "Spinvane"}));
}

void IrcSession::FinishCapabilities() {
  // At most one CAP END goes out, whichever reply gets here first. Setting capEnded_ also makes
  // Receive ignore later CAP and AUTHENTICATE lines.
  if (capEnded_) return;
  capEnded_ = true;
  events_.Send("CAP END");
}

void IrcSession::OnCapability(const IrcMessage& message) {
  if (!Negotiating()) return;
  const std::string& sub = Param(message, 1);
  if (sub == "LS") {
    // A list split over several lines has "*" before its last parameter.
    const bool more = message.params.size() >= 4 && Param(message, 2) == "*";
    if (more) return;
    if (OffersSaslPlain(LastParam(message))) {
      events_.Send("CAP REQ :sasl");
      Register();
    } else {
      events_.Send(CommandLine("PASS", {settings_.password}));
      Register();
      FinishCapabilities();
    }
  } else if (sub == "ACK" && LastParam(message).find("sasl") != std::string::npos) {
    events_.Send("AUTHENTICATE PLAIN");
  } else if (sub == "NAK") {
    events_.Notice("the server refused SASL; the password was not sent");
    FinishCapabilities();
  }
}

void IrcSession::OnAuthenticate(const IrcMessage& message) {
  if (!Negotiating() || Param(message, 0) != "+") return;
  // The authorisation and account names: the account's, else the nick.
  const std::string& account = settings_.account.empty() ? settings_.nick : settings_.account;
  std::string plain = account;
  plain += '\0';
  plain += account;
  plain += '\0';
  plain += settings_.password;
  const std::string encoded = Base64(plain);
  // A payload over 400 bytes goes in lines of 400, and one of exactly 400 ends with "+".
  constexpr std::size_t kPayloadPerLine = 400;
  for (std::size_t at = 0; at < encoded.size(); at += kPayloadPerLine) {
    events_.Send("AUTHENTICATE " + encoded.substr(at, kPayloadPerLine));
  }
  if (encoded.size() % kPayloadPerLine == 0) events_.Send("AUTHENTICATE +");
}

void IrcSession::OnNickRefused(const IrcMessage& /*message*/) {
  if (registered_) return;  // a later nick change of ours; we never make one
  if (++nickAttempt_ > kMaxNickAttempts) {
    events_.Notice("no nick near " + settings_.nick + " is free on this server");
    events_.Send("QUIT");
    return;
  }
  nick_ = settings_.nick + "_" + (nickAttempt_ > 1 ? std::to_string(nickAttempt_) : "");
  events_.Send(CommandLine("NICK", {nick_}));
}

void IrcSession::OnWelcome(const IrcMessage& message) {
  registered_ = true;
  nick_ = Param(message, 0).empty() ? nick_ : Param(message, 0);
  if (nick_ != settings_.nick) {
    events_.Notice("the nick " + settings_.nick + " is taken; this link is " + nick_ +
                   " until it is free");
    // Services free a nick held by a lost connection of ours, given the account's password.
    if (!settings_.password.empty()) {
      ghostAsked_ = true;
      events_.Send(CommandLine("PRIVMSG",
                               {kNickServ, "GHOST " + settings_.nick + " " + settings_.password}));
    }
  }
  if (settings_.channel.empty()) {
    ready_ = true;
    events_.Ready(nick_, ownPrefix_);
  } else {
    Join();
  }
}

void IrcSession::Join() { events_.Send(CommandLine("JOIN", {settings_.channel})); }

void IrcSession::ReclaimNick() {
  if (registered_ && !IsUs(settings_.nick)) events_.Send(CommandLine("NICK", {settings_.nick}));
}

// The server relays our JOIN back once we are in the channel, with user and host as others see
// them, so Ready waits for it.
void IrcSession::OnJoin(const IrcMessage& message) {
  if (!IsUs(NickOfPrefix(message.prefix)) ||
      !SameIgnoringCase(Param(message, 0), settings_.channel)) {
    return;
  }
  ownPrefix_ = message.prefix;
  ready_ = true;
  events_.Ready(nick_, ownPrefix_);
}

void IrcSession::OnText(const IrcMessage& message) {
  // Only people have a "nick!user@host" prefix; the server's own notices are not chat.
  if (message.prefix.find('!') == std::string::npos || message.params.size() < 2) return;
  if (ghostAsked_ && SameIgnoringCase(NickOfPrefix(message.prefix), kNickServ)) {
    ReclaimNick();  // services answered: the nick may be free now
    return;
  }
  const std::string& target = message.params[0];
  const bool toChannel = SameIgnoringCase(target, settings_.channel) && !settings_.channel.empty();
  if (!toChannel && !IsUs(target)) return;
  // A private notice is never an ESP: only a PRIVMSG registers or holds.
  if (!toChannel && message.command == "NOTICE") return;
  std::string text = message.params[1];
  bool isAction = false;
  if (text.starts_with(kCtcp)) {
    // Of the client-to-client requests only an action is chat; the rest get no answer.
    std::string_view inner = std::string_view(text).substr(1);
    if (inner.ends_with(kCtcp)) inner.remove_suffix(1);
    if (!inner.starts_with("ACTION ") || message.command != "PRIVMSG") return;
    text = inner.substr(7);
    isAction = true;
  }
  events_.Chat(std::string(NickOfPrefix(message.prefix)), text, toChannel, isAction);
}

void IrcSession::OnNick(const IrcMessage& message) {
  const std::string from(NickOfPrefix(message.prefix));
  const std::string& to = Param(message, 0);
  if (to.empty()) return;
  if (IsUs(from)) {
    nick_ = to;
    events_.OwnNick(to);
    return;
  }
  events_.Renamed(from, to);
  if (SameIgnoringCase(from, settings_.nick)) ReclaimNick();
}

void IrcSession::OnQuit(const IrcMessage& message) {
  if (SameIgnoringCase(NickOfPrefix(message.prefix), settings_.nick)) ReclaimNick();
}

void IrcSession::OnSupport(const IrcMessage& message) {
  for (const std::string& token : message.params) {
    if (token.starts_with("CASEMAPPING=")) events_.CaseMapping(token.substr(12));
  }
}

bool IrcSession::IsUs(std::string_view nick) const { return SameIgnoringCase(nick, nick_); }

bool IrcSession::Negotiating() const {
  // Capabilities are asked for only to carry a password, and only before registration.
  return !settings_.password.empty() && !registered_ && !capEnded_;
}

void IrcSession::OnPing(const IrcMessage& message) {
  events_.Send(CommandLine("PONG", {LastParam(message)}));
}

void IrcSession::OnSaslDone(const IrcMessage& /*message*/) { FinishCapabilities(); }

void IrcSession::OnSaslFailed(const IrcMessage& /*message*/) {
  events_.Notice("the server did not take the password (SASL failed)");
  FinishCapabilities();
}

void IrcSession::OnUnknownCommand(const IrcMessage& message) {
  if (!Negotiating() || Param(message, 1) != "CAP") return;
  // A server without capabilities: the password goes by PASS.
  events_.Send(CommandLine("PASS", {settings_.password}));
  Register();
}

void IrcSession::OnRefused(const IrcMessage& message) {
  // A network without services has no NickServ: nothing was lost.
  if (SameIgnoringCase(Param(message, 1), kNickServ)) return;
  events_.Refused(Param(message, 1), LastParam(message));
}

void IrcSession::OnPasswordRefused(const IrcMessage& /*message*/) {
  events_.Notice("the server did not take the password");
}

void IrcSession::OnBanned(const IrcMessage& /*message*/) {
  events_.Notice("this client is banned from the server");
}

void IrcSession::OnCannotJoin(const IrcMessage& message) {
  ready_ = false;
  events_.Left("could not join " + settings_.channel + ": " + LastParam(message));
}

void IrcSession::OnKick(const IrcMessage& message) {
  if (!IsUs(Param(message, 1)) || !SameIgnoringCase(Param(message, 0), settings_.channel)) return;
  ready_ = false;
  events_.Left("kicked from " + Param(message, 0) + " by " +
               std::string(NickOfPrefix(message.prefix)) + ": " + LastParam(message));
}

void IrcSession::OnError(const IrcMessage& message) {
  events_.Notice("the server closed the connection: " + Param(message, 0));
}

void IrcSession::Receive(std::string_view line) {
  using Handler = void (IrcSession::*)(const IrcMessage&);
  struct Route {
    std::string_view command;
    Handler handler;
  };
  // What each command or numeric reply from the server does; any other is ignored.
  static constexpr std::array kRoutes = {
      Route{"PING", &IrcSession::OnPing},
      Route{"PRIVMSG", &IrcSession::OnText},
      Route{"NOTICE", &IrcSession::OnText},
      Route{"JOIN", &IrcSession::OnJoin},
      Route{"NICK", &IrcSession::OnNick},
      Route{"CAP", &IrcSession::OnCapability},
      Route{"AUTHENTICATE", &IrcSession::OnAuthenticate},
      Route{"001", &IrcSession::OnWelcome},          // RPL_WELCOME
      Route{"005", &IrcSession::OnSupport},          // RPL_ISUPPORT
      Route{"432", &IrcSession::OnNickRefused},      // ERR_ERRONEUSNICKNAME
      Route{"433", &IrcSession::OnNickRefused},      // ERR_NICKNAMEINUSE
      Route{"437", &IrcSession::OnNickRefused},      // ERR_UNAVAILRESOURCE
      Route{"903", &IrcSession::OnSaslDone},         // RPL_SASLSUCCESS
      Route{"904", &IrcSession::OnSaslFailed},       // ERR_SASLFAIL
      Route{"905", &IrcSession::OnSaslFailed},       // ERR_SASLTOOLONG
      Route{"906", &IrcSession::OnSaslFailed},       // ERR_SASLABORTED
      Route{"421", &IrcSession::OnUnknownCommand},   // ERR_UNKNOWNCOMMAND
      Route{"401", &IrcSession::OnRefused},          // ERR_NOSUCHNICK
      Route{"404", &IrcSession::OnRefused},          // ERR_CANNOTSENDTOCHAN
      Route{"464", &IrcSession::OnPasswordRefused},  // ERR_PASSWDMISMATCH
      Route{"465", &IrcSession::OnBanned},           // ERR_YOUREBANNEDCREEP
      Route{"403", &IrcSession::OnCannotJoin},       // ERR_NOSUCHCHANNEL
      Route{"405", &IrcSession::OnCannotJoin},       // ERR_TOOMANYCHANNELS
      Route{"471", &IrcSession::OnCannotJoin},       // ERR_CHANNELISFULL
      Route{"473", &IrcSession::OnCannotJoin},       // ERR_INVITEONLYCHAN
      Route{"474", &IrcSession::OnCannotJoin},       // ERR_BANNEDFROMCHAN
      Route{"475", &IrcSession::OnCannotJoin},       // ERR_BADCHANNELKEY
      Route{"KICK", &IrcSession::OnKick},
      Route{"QUIT", &IrcSession::OnQuit},
      Route{"ERROR", &IrcSession::OnError},
  };
  const std::optional<IrcMessage> message = ParseIrcMessage(line);
  if (!message) return;
  const auto* const route = std::find_if(kRoutes.begin(), kRoutes.end(), [&](const Route& r) {
    return r.command == message->command;
  });
  if (route != kRoutes.end()) (this->*route->handler)(*message);
}

}  // namespace irc
