#include "irc_link/irc_link.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "irc_link/irc_line.h"
#include "irc_link/irc_message.h"
#include "linkkit/code_page.h"
#include "linkkit/link_events.h"
#include "linkkit/link_status.h"

namespace irc {
namespace {

constexpr std::size_t kScrollbackBeforeSettings = 1000;
// How long KillDDE gives the connection to say QUIT and close, besides the time its queued lines
// take at the flood pace.
constexpr auto kQuitBound = std::chrono::seconds(3);
// The longest a shut-down waits for queued lines, whatever the pace.
constexpr auto kDrainBound = std::chrono::seconds(60);

std::string Seconds(std::chrono::milliseconds span) {
  const std::int64_t tenths = (span.count() + 50) / 100;
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") +
         " s";
}

// "1 line", "4 queued lines".
std::string Lines(std::size_t count, std::string_view kind = "") {
  return std::to_string(count) + " " + std::string(kind) + (count == 1 ? "line" : "lines");
}

}  // namespace

IrcLink::IrcLink(IrcLinkOptions options) : options_(std::move(options)) {
  if (!options_.lookup) {
    options_.lookup = [](const char* name) { return std::getenv(name); };
  }
}

IrcLink::~IrcLink() { Stop(); }

// Remembers the status even without a callback, so that DapiGetAllText can tell a change.
void IrcLink::Report(const char* status) {
  lastReported_ = status;
  if (onStatus_ != nullptr) onStatus_(status);
}

void IrcLink::Tell(const std::string& text, const char* status) {
  scrollback_->AddNotice(text);
  untold_.push_back(Notice{text, static_cast<std::int32_t>(std::strtol(status, nullptr, 10))});
}

void IrcLink::HandOverNotices() {
  std::vector<Notice> notices;
  {
    const std::lock_guard lock(mutex_);
    notices.swap(untold_);
  }
  if (onEvent_ == nullptr) return;
  for (const Notice& notice : notices) {
    onEvent_(linkkit::kEventNotice, notice.status, linkkit::ToCodePage(notice.text).c_str());
  }
}

void IrcLink::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc onEvent,
                      LinkTextProc onText) {
  Stop();
  onStatus_ = onStatus;
  onEvent_ = onEvent;
  onText_ = onText;
  SettingsResult read = ReadIrcSettings(options_.lookup);
  std::unique_lock lock(mutex_);
  // The window outlives a re-link, as a chat client's does.
  if (!scrollback_) {
    scrollback_.emplace(read.error.empty() ? read.settings.scrollback : kScrollbackBeforeSettings);
  }
  if (!read.error.empty()) {
    settings_.reset();
    Tell("the IRC link cannot start: " + read.error);
    lock.unlock();
    HandOverNotices();
    Report(linkkit::kStatusBadSettings);
    return;
  }
  settings_ = std::move(read.settings);
  const IrcSettings& settings = *settings_;
  Tell("connecting to " + settings.host + ":" + std::to_string(settings.port) +
       (settings.tls ? " (TLS)" : "") + " as " + settings.nick + ", channel " + settings.channel);
  ready_ = false;
  toldDown_ = false;
  ioDone_ = false;
  nick_.clear();

  ConnectionSettings connection;
  connection.host = settings.host;
  connection.port = settings.port;
  connection.tls = settings.tls;
  connection.caFile = settings.caFile;
  connection.session = {settings.nick, settings.channel, settings.password, settings.account};
  connection.flood = settings.flood;
  connection.firstRetry = options_.firstRetry;
  connection.lastRetry = options_.lastRetry;
  io_ = std::make_unique<boost::asio::io_context>();
  ConnectionObserver& observer = *this;
  connection_ = std::make_unique<IrcConnection>(*io_, std::move(connection), observer);
  if (!leftover_.empty()) {
    Tell(Lines(leftover_.size()) + " that the last connection did not send go out first");
    connection_->Adopt(std::exchange(leftover_, {}));
  }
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
  HandOverNotices();
  Report(inChannel ? linkkit::kStatusSent : linkkit::kStatusNotConnected);
}

// The host's registration changes nothing on IRC: the link stays in the channel from InitDDE to
// KillDDE and never parts, since "Re-link Hoster && MW" unregisters and registers again.
void IrcLink::DapiRegister(const char* /*title*/) { HandOverNotices(); }

void IrcLink::DapiUnregister(const char* /*title*/) { HandOverNotices(); }

void IrcLink::KillDDE() {
  Stop();
  onStatus_ = nullptr;
  onEvent_ = nullptr;
  onText_ = nullptr;
}

void IrcLink::Stop() {
  if (!connection_) return;
  {
    std::unique_lock lock(mutex_);
    Drain(lock);
  }
  thread_.join();
  std::deque<std::string> unsent = connection_->TakeQueued();
  connection_.reset();
  io_.reset();
  {
    const std::lock_guard lock(mutex_);
    ready_ = false;
    for (const std::string& line : unsent) {
      Tell("not sent, kept for when the link opens again: " + Describe(line));
    }
    for (std::string& line : unsent) leftover_.push_back(std::move(line));
  }
  HandOverNotices();
}

// Counts down, on the host's thread, while the queued lines leave; the connection says QUIT
// after them.
void IrcLink::Drain(std::unique_lock<std::mutex>& lock) {
  const std::int64_t interval = settings_->flood.intervalMs;
  std::size_t queued = ready_ ? connection_->Queued() : 0;
  connection_->Stop();
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::min<std::chrono::steady_clock::duration>(
          std::chrono::milliseconds(interval * static_cast<std::int64_t>(queued)) + kQuitBound,
          kDrainBound);
  while (queued > 0 && !ioDone_) {
    Tell("sending " + Lines(queued, "queued ") + " to the room, about " +
         Seconds(std::chrono::milliseconds(interval * static_cast<std::int64_t>(queued))) +
         "; Ctrl-C again to drop them");
    lock.unlock();
    HandOverNotices();
    lock.lock();
    const std::size_t before = queued;
    const bool ended = !changed_.wait_until(lock, deadline, [&] {
      queued = connection_->Queued();
      return ioDone_ || queued != before;
    });
    if (ended) break;
  }
  if (!changed_.wait_until(lock, deadline, [this] { return ioDone_; })) io_->stop();
}

std::string IrcLink::Describe(const std::string& line) const {
  const std::optional<IrcMessage> message = ParseIrcMessage(line);
  if (!message || message->params.size() < 2) return line;
  const std::string& target = message->params[0];
  const std::string& text = message->params[1];
  if (settings_ && target == settings_->channel) return "the room line \"" + text + "\"";
  return "the ESP to " + target + " \"" + text + "\"";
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

// Returns once the line has been written to the server, at the flood pace, so that "0" means sent
// and a command that ends has nothing of its own waiting. Within the bound it waits for the
// connection, for room in the paced queue and for its turn; a line not yet written then is taken
// back and reported busy or not connected. The connection's thread goes on answering the server
// meanwhile.
const char* IrcLink::Deliver(const Outgoing& outgoing, bool toRoom) {
  std::unique_lock lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  const auto deadline = now + options_.sendBound;
  const auto connected = now + options_.connectBound;
  std::optional<std::uint64_t> first;
  while (!first) {
    if (ready_) first = connection_->Offer(outgoing.lines);
    if (!first && changed_.wait_until(lock, ready_ ? deadline : std::min(deadline, connected)) ==
                      std::cv_status::timeout) {
      break;
    }
  }
  const std::uint64_t last = first.value_or(0) + outgoing.lines.size();
  const bool written =
      first && changed_.wait_until(lock, deadline, [&] { return connection_->Written() >= last; });
  // A room line split in pieces that has begun to go out goes out whole.
  if (!written && (!first || connection_->Withdraw(*first))) {
    if (ready_) return linkkit::kStatusBusy;
    // The status tells the host of this line; the connection's notices told why.
    scrollback_->AddNotice("a line was not sent: not connected to the server");
    return linkkit::kStatusNotConnected;
  }
  for (const std::string& shown : outgoing.shown) {
    if (toRoom) {
      scrollback_->AddRoomLine(nick_, shown);
    } else {
      scrollback_->AddEspTo(outgoing.target, shown);
    }
  }
  return linkkit::kStatusSent;
}

void IrcLink::DapiCommunicate(const char* /*title*/, int32_t mode, const char* target,
                              const char* text) {
  HandOverNotices();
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
  const char* status = Deliver(outgoing, mode == wadapi::kSpeak);
  HandOverNotices();
  Report(status);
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
  HandOverNotices();
  // A change of the connection shows in the status as soon as the host reads the room.
  if (state != nullptr && state != lastReported_) Report(state);
  if (onText_ != nullptr) onText_(text.c_str());
}

void IrcLink::OnReady(const std::string& nick, const std::string& ownPrefix) {
  const std::lock_guard lock(mutex_);
  nick_ = nick;
  ownPrefix_ = ownPrefix;
  ready_ = true;
  Tell((toldDown_ ? "reconnected: in " : "in ") + settings_->channel + " as " + nick);
  toldDown_ = false;
  changed_.notify_all();
}

// Every failed attempt is told with the time to the next, which the back-off keeps to a few.
void IrcLink::OnDown(const std::string& reason, std::chrono::milliseconds retryIn) {
  const std::lock_guard lock(mutex_);
  ready_ = false;
  const char* lead = toldDown_ ? "still not connected: " : nick_.empty() ? "" : "disconnected: ";
  Tell(lead + reason + "; trying again in " + Seconds(retryIn));
  toldDown_ = true;
  changed_.notify_all();
}

void IrcLink::OnChat(const std::string& nick, const std::string& bytes, bool toChannel,
                     bool isAction) {
  const std::string text = linkkit::Utf8OrCodePage(bytes);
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

void IrcLink::OnOwnNick(const std::string& nick) {
  const std::lock_guard lock(mutex_);
  Tell("the host's nick is now " + nick + " (was " + nick_ + ")");
  const std::size_t bang = ownPrefix_.find('!');
  if (bang != std::string::npos) ownPrefix_ = nick + ownPrefix_.substr(bang);
  nick_ = nick;
}

void IrcLink::OnCaseMapping(const std::string& mapping) {
  const std::lock_guard lock(mutex_);
  nicks_.SetCaseMapping(mapping);
}

void IrcLink::OnNotice(const std::string& text) {
  const std::lock_guard lock(mutex_);
  Tell(text);
}

void IrcLink::OnSent(const std::string& line) {
  constexpr std::size_t kRecentLines = 64;
  const std::lock_guard lock(mutex_);
  recent_.push_back(line);
  if (recent_.size() > kRecentLines) recent_.pop_front();
  changed_.notify_all();
}

void IrcLink::OnLeft(const std::string& reason, std::chrono::milliseconds retryIn) {
  const std::lock_guard lock(mutex_);
  ready_ = false;
  Tell(reason + "; joining " + settings_->channel + " again in " + Seconds(retryIn));
  changed_.notify_all();
}

// The server answers a line it will not pass on with the line's target only: the newest line
// written to that target is the one, as the server answers in order.
void IrcLink::OnRefused(const std::string& target, const std::string& reason) {
  const std::lock_guard lock(mutex_);
  const auto line = std::find_if(recent_.rbegin(), recent_.rend(), [&](const std::string& sent) {
    const std::optional<IrcMessage> message = ParseIrcMessage(sent);
    return message && !message->params.empty() && nicks_.SameNick(message->params[0], target);
  });
  if (line == recent_.rend()) {
    Tell("the server refused a line to " + target + ": " + reason, linkkit::kStatusServerRefused);
    return;
  }
  Tell("not delivered, the server refused " + Describe(*line) + ": " + reason,
       linkkit::kStatusServerRefused);
  recent_.erase(std::next(line).base());
}

}  // namespace irc
