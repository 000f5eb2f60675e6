#include "irc_link/irc_link.h"

#include <cstdlib>
#include <utility>

#include "irc_link/irc_line.h"
#include "linkkit/code_page.h"
#include "linkkit/link_status.h"

namespace irc {
namespace {

constexpr std::size_t kScrollbackBeforeSettings = 1000;
// How long KillDDE gives the connection to say QUIT and close before it is cut.
constexpr auto kStopBound = std::chrono::seconds(3);

}  // namespace

IrcLink::IrcLink(IrcLinkOptions options) : options_(std::move(options)) {
  if (!options_.lookup) {
    options_.lookup = [](const char* name) { return std::getenv(name); };
  }
}

IrcLink::~IrcLink() { Stop(); }

void IrcLink::Report(const char* status) {
  lastReported_ = status;
  if (onStatus_ != nullptr) onStatus_(status);
}

void IrcLink::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc /*onEvent*/,
                      LinkTextProc onText) {
  Stop();
  onStatus_ = onStatus;
  onText_ = onText;
  SettingsResult read = ReadIrcSettings(options_.lookup);
  std::unique_lock lock(mutex_);
  // The window outlives a re-link, as a chat client's does.
  if (!scrollback_) {
    scrollback_.emplace(read.error.empty() ? read.settings.scrollback : kScrollbackBeforeSettings);
  }
  if (!read.error.empty()) {
    settings_.reset();
    scrollback_->AddNotice("the IRC link cannot start: " + read.error);
    lock.unlock();
    Report(linkkit::kStatusBadSettings);
    return;
  }
  settings_ = std::move(read.settings);
  const IrcSettings& settings = *settings_;
  scrollback_->AddNotice("connecting to " + settings.host + ":" + std::to_string(settings.port) +
                         (settings.tls ? " (TLS)" : "") + " as " + settings.nick + ", channel " +
                         settings.channel);
  ready_ = false;
  toldDown_ = false;
  ioDone_ = false;

  ConnectionSettings connection;
  connection.host = settings.host;
  connection.port = settings.port;
  connection.tls = settings.tls;
  connection.caFile = settings.caFile;
  connection.session = {settings.nick, settings.channel, settings.password};
  connection.flood = settings.flood;
  connection.firstRetry = options_.firstRetry;
  connection.lastRetry = options_.lastRetry;
  io_ = std::make_unique<boost::asio::io_context>();
  ConnectionObserver& observer = *this;
  connection_ = std::make_unique<IrcConnection>(*io_, std::move(connection), observer);
  connection_->Start();
  thread_ = std::thread([this] {
    io_->run();
    const std::lock_guard done(mutex_);
    ioDone_ = true;
    changed_.notify_all();
  });
  const bool inChannel =
      changed_.wait_for(lock, options_.startBound, [this] { return ready_ || ioDone_; }) && ready_;
  lock.unlock();
  Report(inChannel ? linkkit::kStatusSent : linkkit::kStatusNotConnected);
}

// The host's registration changes nothing on IRC: the link stays in the channel from InitDDE to
// KillDDE and never parts, since "Re-link Hoster && MW" unregisters and registers again.
void IrcLink::DapiRegister(const char* /*title*/) {}

void IrcLink::DapiUnregister(const char* /*title*/) {}

void IrcLink::KillDDE() {
  Stop();
  onStatus_ = nullptr;
  onText_ = nullptr;
}

void IrcLink::Stop() {
  if (!connection_) return;
  connection_->Stop();
  {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kStopBound, [this] { return ioDone_; })) io_->stop();
  }
  thread_.join();
  connection_.reset();
  io_.reset();
  const std::lock_guard lock(mutex_);
  ready_ = false;
}

IrcLink::Outgoing IrcLink::RoomLines(const std::string& text) const {
  Outgoing outgoing;
  const std::size_t room = TextRoom(ownPrefix_, nick_, settings_->channel);
  if (room == 0) {  // a prefix as long as a line, from an odd server: nothing would fit
    outgoing.refusal = linkkit::kStatusRefused;
    return outgoing;
  }
  for (const std::string_view line : SplitAtBreaks(text)) {
    for (std::string& fitted : SplitToFit(line, room)) {
      outgoing.lines.push_back(CommandLine("PRIVMSG", {settings_->channel, fitted}));
      outgoing.shown.push_back(std::move(fitted));
    }
  }
  return outgoing;
}

IrcLink::Outgoing IrcLink::EspLines(const std::string& target, const std::string& text) const {
  Outgoing outgoing;
  outgoing.target = target;
  const std::optional<std::string> known = nicks_.NickFor(target);
  const std::string nick = known ? *known : target;
  if (!IsValidNick(nick) || text.empty() || HasLineBreak(text) ||
      text.size() > TextRoom(ownPrefix_, nick_, nick)) {
    outgoing.refusal = linkkit::kStatusRefused;
    return outgoing;
  }
  outgoing.lines.push_back(CommandLine("PRIVMSG", {nick, text}));
  outgoing.shown.push_back(text);
  return outgoing;
}

// Waits, within the bound, for the connection and for room in the paced queue; the connection's
// thread goes on answering the server meanwhile.
const char* IrcLink::Deliver(const Outgoing& outgoing, bool toRoom) {
  std::unique_lock lock(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + options_.sendBound;
  while (true) {
    if (ready_ && connection_->Offer(outgoing.lines)) {
      for (const std::string& shown : outgoing.shown) {
        if (toRoom) {
          scrollback_->AddRoomLine(avatar_, shown);
        } else {
          scrollback_->AddEspTo(outgoing.target, shown);
        }
      }
      return linkkit::kStatusSent;
    }
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  if (ready_) return linkkit::kStatusBusy;
  scrollback_->AddNotice("a line was not sent: not connected to the server");
  return linkkit::kStatusNotConnected;
}

void IrcLink::DapiCommunicate(const char* /*title*/, int32_t mode, const char* target,
                              const char* text) {
  if (!settings_ || !connection_) {
    Report(settings_ ? linkkit::kStatusNotConnected : linkkit::kStatusBadSettings);
    return;
  }
  const std::string utf8 = linkkit::FromCodePage(text != nullptr ? text : "");
  Outgoing outgoing;
  if (mode == wadapi::kSpeak) {
    const std::lock_guard lock(mutex_);
    outgoing = RoomLines(utf8);
  } else if (mode == wadapi::kEsp) {
    const std::lock_guard lock(mutex_);
    outgoing = EspLines(linkkit::FromCodePage(target != nullptr ? target : ""), utf8);
  } else {
    outgoing.refusal = linkkit::kStatusRefused;
  }
  if (outgoing.refusal != nullptr) {
    Report(outgoing.refusal);
    return;
  }
  if (outgoing.lines.empty()) {  // an empty room line: IRC carries none, and nothing is lost
    Report(linkkit::kStatusSent);
    return;
  }
  Report(Deliver(outgoing, mode == wadapi::kSpeak));
}

void IrcLink::DapiGetAllText(const char* /*title*/) {
  std::string text;
  const char* state = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (scrollback_) text = scrollback_->Text();
    if (settings_ && connection_)
      state = ready_ ? linkkit::kStatusSent : linkkit::kStatusNotConnected;
  }
  // A change of the connection shows in the status as soon as the host reads the room.
  if (state != nullptr && state != lastReported_) Report(state);
  if (onText_ != nullptr) onText_(text.c_str());
}

void IrcLink::OnReady(const std::string& nick, const std::string& ownPrefix) {
  const std::lock_guard lock(mutex_);
  nick_ = nick;
  ownPrefix_ = ownPrefix;
  if (avatar_.empty()) avatar_ = nick;
  ready_ = true;
  toldDown_ = false;
  scrollback_->AddNotice("in " + settings_->channel + " as " + nick);
  changed_.notify_all();
}

void IrcLink::OnDown(const std::string& reason) {
  const std::lock_guard lock(mutex_);
  ready_ = false;
  // One line for each loss of the connection, not one for every retry after it.
  if (!toldDown_) scrollback_->AddNotice("disconnected: " + reason + "; reconnecting");
  toldDown_ = true;
  changed_.notify_all();
}

void IrcLink::OnChat(const std::string& nick, const std::string& text, bool toChannel,
                     bool isAction) {
  const std::lock_guard lock(mutex_);
  const std::string name = nicks_.NameOf(nick);
  if (!toChannel) {
    scrollback_->AddEspFrom(name, text);
  } else if (isAction) {
    scrollback_->AddRoomLine(name, "* " + text);
  } else {
    scrollback_->AddRoomLine(name, text);
  }
}

void IrcLink::OnRenamed(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  nicks_.Renamed(from, to);
}

void IrcLink::OnCaseMapping(const std::string& mapping) {
  const std::lock_guard lock(mutex_);
  nicks_.SetCaseMapping(mapping);
}

void IrcLink::OnNotice(const std::string& text) {
  const std::lock_guard lock(mutex_);
  scrollback_->AddNotice(text);
}

void IrcLink::OnSent() {
  const std::lock_guard lock(mutex_);
  changed_.notify_all();
}

}  // namespace irc
