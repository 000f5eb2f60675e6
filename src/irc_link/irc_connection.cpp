/*
 * Keeps one IRC connection alive: it resolves, connects, shakes hands for TLS if asked, then runs
 * a read loop that feeds the session and a write loop that sends one line at a time. Session lines
 * go through urgent_ ahead of the chat in paced_, which waits for ready_ and the token bucket. A
 * failure goes through Fail, which closes the socket and, unless stopping, schedules the next
 * Connect. State belongs to the io thread, except for the paced queue and its counters, which
 * pacedMutex_ guards. Handlers compare their copy of attempt_ to notice that their socket is gone.
 */
#include "irc_link/irc_connection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/write.hpp>
#include <utility>

#include "irc_link/irc_line.h"

namespace irc {
namespace {

// A server line with IRCv3 tags may reach 8191 + 512 bytes; anything longer is a fault.
constexpr std::size_t kMaxReadBytes = 16384;
constexpr auto kWatchEvery = std::chrono::seconds(30);
// Silence is checked only every 30 seconds, so the ping leaves up to about 30 seconds after this
// limit, and the drop likewise.
constexpr auto kQuietBeforePing = std::chrono::seconds(120);
constexpr auto kQuietBeforeDrop = std::chrono::seconds(240);
// After QUIT the server closes the connection once it has read every line before it.
constexpr auto kQuitGrace = std::chrono::seconds(2);

// Only parses the text and looks nothing up, so a host name gives false.
bool IsAddress(const std::string& host) {
  boost::system::error_code error;
  boost::asio::ip::make_address(host, error);
  return !error;
}

}  // namespace

// The settings parameter is moved from, so later initializers read settings_, which must stay
// declared before bucket_, retry_ and capacity_. A burst below 1 still leaves room for one queued
// line.
IrcConnection::IrcConnection(boost::asio::io_context& io, ConnectionSettings settings,
                             ConnectionObserver& observer)
    : io_(io),
      settings_(std::move(settings)),
      observer_(observer),
      tlsContext_(boost::asio::ssl::context::tls_client),
      resolver_(io),
      retryTimer_(io),
      paceTimer_(io),
      watchTimer_(io),
      bucket_(settings_.flood.burst, settings_.flood.intervalMs, NowMs()),
      retry_(settings_.firstRetry),
      capacity_(static_cast<std::size_t>(std::max(settings_.flood.burst, 1))) {
  // Verification cannot be turned off: the peer's certificate must chain to a trusted authority
  // and name the host we asked for.
  tlsContext_.set_verify_mode(boost::asio::ssl::verify_peer);
  tlsContext_.set_options(
      boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3 |
      boost::asio::ssl::context::no_tlsv1 | boost::asio::ssl::context::no_tlsv1_1);
  // An error does not stop construction: without authorities no chain verifies, so the trouble
  // surfaces as a failed handshake.
  boost::system::error_code error;
  if (settings_.caFile.empty()) {
    tlsContext_.set_default_verify_paths(error);
  } else {
    tlsContext_.load_verify_file(settings_.caFile, error);
  }
}

IrcConnection::~IrcConnection() = default;

// A steady clock keeps the pacing independent of changes to the system time.
std::int64_t IrcConnection::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void IrcConnection::Start() {
  // Posted, because the connection's state is used on the io thread without a lock.
  boost::asio::post(io_, [this] {
    Connect();
    Watch();
  });
}

void IrcConnection::Stop() {
  boost::asio::post(io_, [this] {
    stopping_ = true;
    retryTimer_.cancel();
    watchTimer_.cancel();
    // With no session there is nobody to say QUIT to. Closing makes the pending handlers stale,
    // and the paced lines stay for TakeQueued.
    if (!connected_) {
      resolver_.cancel();
      CloseSocket();
      paceTimer_.cancel();
      return;
    }
    // The queued lines go first, at the flood pace, since a server holds back what comes faster
    // and drops it with the connection; then QUIT.
    WriteNext();
  });
}

std::optional<std::uint64_t> IrcConnection::Offer(std::vector<std::string> lines) {
  std::uint64_t first = 0;
  {
    const std::lock_guard lock(pacedMutex_);
    // With a capacity of 5 and 3 lines queued, a group of 3 is refused since 6 exceeds 5; once one
    // line is taken, 2 + 3 fits.
    if (!paced_.empty() && paced_.size() + lines.size() > capacity_) return std::nullopt;
    first = offered_;
    offered_ += lines.size();
    for (std::string& line : lines) paced_.push_back(std::move(line));
  }
  // WriteNext uses state of the io thread and locks pacedMutex_ itself, so it is posted after the
  // lock is released.
  boost::asio::post(io_, [this] { WriteNext(); });
  return first;
}

std::uint64_t IrcConnection::Written() const {
  const std::lock_guard lock(pacedMutex_);
  return written_;
}

bool IrcConnection::Withdraw(std::uint64_t first) {
  const std::lock_guard lock(pacedMutex_);
  // A number not yet given out means nothing has to be taken back, which counts as success; one
  // below taken_ has left the queue.
  if (first < taken_ || first >= offered_) return first >= offered_;
  // With taken_ 4, offered_ 9 and first 6, the lines from index 2 on go, 4 and 5 stay, and the
  // next line offered is number 6 again.
  paced_.erase(paced_.begin() + static_cast<std::ptrdiff_t>(first - taken_), paced_.end());
  offered_ = first;
  return true;
}

std::deque<std::string> IrcConnection::TakeQueued() {
  const std::lock_guard lock(pacedMutex_);
  // Keeps the rule that paced_ holds exactly offered_ - taken_ lines, here none.
  taken_ = offered_;
  return std::exchange(paced_, {});
}

// Takes the lines whatever the capacity, and starts no write: that happens once the session is
// ready. They get the next numbers, so lines offered later count on from them.
void IrcConnection::Adopt(std::deque<std::string> lines) {
  const std::lock_guard lock(pacedMutex_);
  offered_ += lines.size();
  for (std::string& line : lines) paced_.push_back(std::move(line));
}

std::size_t IrcConnection::Queued() const {
  const std::lock_guard lock(pacedMutex_);
  return paced_.size();
}

void IrcConnection::Connect() {
  if (stopping_) return;
  // Each try has its own number, so a late answer to an earlier lookup is ignored.
  ++attempt_;
  resolver_.async_resolve(settings_.host, std::to_string(settings_.port),
                          [this, attempt = attempt_](const boost::system::error_code& error,
                                                     const Tcp::resolver::results_type& results) {
                            if (attempt == attempt_) OnResolved(error, results);
                          });
}

void IrcConnection::OnResolved(const boost::system::error_code& error,
                               const Tcp::resolver::results_type& results) {
  if (error) {
    Fail("cannot find " + settings_.host + ": " + error.message());
    return;
  }
  socket_ = std::make_shared<Tcp::socket>(io_);
  boost::asio::async_connect(
      *socket_, results,
      [this, attempt = attempt_, keep = socket_](const boost::system::error_code& failure,
                                                 const Tcp::endpoint& /*endpoint*/) {
        if (attempt == attempt_) OnConnected(failure);
      });
}

void IrcConnection::OnConnected(const boost::system::error_code& error) {
  if (error) {
    Fail("cannot reach " + settings_.host + ":" + std::to_string(settings_.port) + ": " +
         error.message());
    return;
  }
  if (!settings_.tls) {
    BeginSession();
    return;
  }
  // The TCP socket moves into the TLS stream, so from here only one of tls_ and socket_ is set,
  // and reads, writes and closing choose by that.
  tls_ = std::make_shared<TlsStream>(std::move(*socket_), tlsContext_);
  socket_.reset();
  if (!IsAddress(settings_.host)) {
    SSL_set_tlsext_host_name(tls_->native_handle(), settings_.host.c_str());  // SNI
  }
  // The operator is told which check failed: the chain to a trusted authority, or the name.
  tlsProblem_.clear();
  // OpenSSL can call this for several certificates of the chain; a false return refuses the
  // server. The reason is stored because the handshake's own error does not say which check
  // failed.
  tls_->set_verify_callback(
      [this, nameCheck = boost::asio::ssl::host_name_verification(settings_.host)](
          bool preverified, boost::asio::ssl::verify_context& context) mutable {
        if (!preverified) {
          const int reason = X509_STORE_CTX_get_error(context.native_handle());
          tlsProblem_ = std::string("its certificate is not trusted (") +
                        X509_verify_cert_error_string(reason) + ")";
          return false;
        }
        if (!nameCheck(preverified, context)) {
          tlsProblem_ = "its certificate does not name " + settings_.host;
          return false;
        }
        return true;
      });
  tls_->async_handshake(
      boost::asio::ssl::stream_base::client,
      [this, attempt = attempt_, keep = tls_](const boost::system::error_code& failure) {
        if (attempt != attempt_) return;
        if (failure) {
          Fail("the TLS handshake with " + settings_.host +
               " failed: " + (tlsProblem_.empty() ? failure.message() : tlsProblem_));
        } else {
          BeginSession();
        }
      });
}

void IrcConnection::BeginSession() {
  connected_ = true;
  lastInput_ = std::chrono::steady_clock::now();
  pinged_ = false;
  // A copy, so that clearing the password below affects this connection only and a later one
  // decides afresh.
  SessionSettings session = settings_.session;
  if (!session.password.empty() && !settings_.tls) {
    // Plain text carries a password only to this machine, whatever the name resolved to.
    boost::system::error_code error;
    const auto peer = socket_->remote_endpoint(error);
    if (error || !peer.address().is_loopback()) {
      session.password.clear();
      Notice("the password was not sent: plain irc:// reaches a host other than this machine");
    }
  }
  // The base class is private, so the conversion has to happen here; inside emplace it would not
  // be accessible.
  SessionEvents& events = *this;
  session_.emplace(std::move(session), events);
  session_->Start();
  ReadLine();
}

void IrcConnection::ReadLine() {
  auto handler = [this, attempt = attempt_, keepSocket = socket_, keepTls = tls_](
                     const boost::system::error_code& error, std::size_t bytes) {
    if (attempt == attempt_) OnRead(error, bytes);
  };
  // A line that reaches the limit without a line feed ends the read with an error, and so the
  // connection. Bytes read beyond the line feed stay in readBuffer_ for the next call.
  auto buffer = boost::asio::dynamic_buffer(readBuffer_, kMaxReadBytes);
  if (tls_) {
    boost::asio::async_read_until(*tls_, buffer, '\n', handler);
  } else {
    boost::asio::async_read_until(*socket_, buffer, '\n', handler);
  }
}

void IrcConnection::OnRead(const boost::system::error_code& error, std::size_t bytes) {
  if (error) {
    Fail(error == boost::asio::error::eof ? std::string("the server closed the connection")
                                          : "the connection dropped: " + error.message());
    return;
  }
  lastInput_ = std::chrono::steady_clock::now();
  pinged_ = false;
  const std::string line = readBuffer_.substr(0, bytes);
  readBuffer_.erase(0, bytes);
  session_->Receive(line);
  // The next read starts only after the session has handled this line, so lines arrive one by one
  // and in order.
  if (connected_) ReadLine();
}

void IrcConnection::Send(std::string line) {
  urgent_.push_back(std::move(line));
  // The result is ignored on purpose of order: the line goes out even with no token left, but a
  // token it takes delays the chat behind it.
  bucket_.TryTake(NowMs());  // the server counts these lines too
  WriteNext();
}

void IrcConnection::WriteNext() {
  // One write at a time: writing_ must stay unchanged until its handler runs, and Asio forbids
  // overlapping writes on a stream. OnWritten calls back here for the next line.
  if (!connected_ || writeBusy_) return;
  bool paced = false;
  if (!urgent_.empty()) {
    writing_ = std::move(urgent_.front());
    urgent_.pop_front();
  } else {
    const std::lock_guard lock(pacedMutex_);
    if (!ready_ || paced_.empty()) {
      // Reached with no chat that may go out. When stopping, QUIT is sent once, even if the
      // session never became ready and lines are still queued.
      if (!stopping_ || quitSent_) return;
      writing_ = "QUIT";  // the socket closes once it is written
      quitSent_ = true;
    } else if (!bucket_.TryTake(NowMs())) {
      // Setting the expiry cancels an earlier wait, whose handler then gets an error and does
      // nothing, so repeated calls leave a single wake-up.
      paceTimer_.expires_after(std::chrono::milliseconds(bucket_.WaitMs(NowMs())));
      paceTimer_.async_wait([this](const boost::system::error_code& error) {
        if (!error) WriteNext();
      });
      return;
    } else {
      writing_ = std::move(paced_.front());
      paced_.pop_front();
      ++taken_;
      paced = true;
    }
  }
  writing_ += "\r\n";
  writeBusy_ = true;
  writingPaced_ = paced;
  auto handler = [this, paced, attempt = attempt_, keepSocket = socket_, keepTls = tls_](
                     const boost::system::error_code& error, std::size_t /*bytes*/) {
    if (attempt == attempt_) OnWritten(error, paced);
  };
  if (tls_) {
    boost::asio::async_write(*tls_, boost::asio::buffer(writing_), handler);
  } else {
    boost::asio::async_write(*socket_, boost::asio::buffer(writing_), handler);
  }
}

void IrcConnection::OnWritten(const boost::system::error_code& error, bool paced) {
  if (error) {
    Fail("the connection dropped: " + error.message());
    return;
  }
  writeBusy_ = false;
  if (quitSent_) {
    AwaitClose();
    return;
  }
  if (paced) {
    {
      const std::lock_guard lock(pacedMutex_);
      ++written_;
    }
    // The lock is already released, so the observer may call Offer or Withdraw from here without a
    // deadlock.
    observer_.OnSent(writing_.substr(0, writing_.size() - 2));
  }
  WriteNext();
}

// The server answers QUIT by closing; the socket is closed here only if it does not.
void IrcConnection::AwaitClose() {
  // Stop has cancelled the watch, so its timer is free for this. If the server closes first,
  // CloseSocket cancels the wait and the io_context can run out of work.
  watchTimer_.expires_after(kQuitGrace);
  watchTimer_.async_wait([this](const boost::system::error_code& error) {
    if (!error) CloseSocket();
  });
}

void IrcConnection::Fail(const std::string& reason) {
  CloseSocket();
  // The server's close after QUIT ends up here too, and is neither reported nor retried.
  if (stopping_) return;
  observer_.OnDown(reason, retry_);
  retryTimer_.expires_after(retry_);
  retryTimer_.async_wait([this](const boost::system::error_code& error) {
    if (!error) Connect();
  });
  // With the default settings the waits run 1, 2, 4, 8, 16, 32 and then 60 seconds, since 64 is
  // capped. The observer was told the value before doubling, the one the timer uses.
  retry_ = std::min(retry_ * 2, settings_.lastRetry);
}

void IrcConnection::CloseSocket() {
  ++attempt_;  // every handler of the old socket sees a stale attempt from now on
  connected_ = false;
  ready_ = false;
  if (writeBusy_ && writingPaced_) {
    // Not known to have reached the server: it goes again, first, on the next connection.
    writing_.resize(writing_.size() - 2);
    const std::lock_guard lock(pacedMutex_);
    paced_.push_front(std::move(writing_));
    // The line gets its old number back: if number 7 was being written, taken_ falls from 8 to 7
    // and the front of the queue is 7 again.
    --taken_;
  }
  writeBusy_ = false;
  // These lines belong to the ended session; the next one produces its own.
  urgent_.clear();
  readBuffer_.clear();
  session_.reset();
  boost::system::error_code ignored;
  if (tls_) tls_->lowest_layer().close(ignored);
  if (socket_) socket_->close(ignored);
  tls_.reset();
  socket_.reset();
  paceTimer_.cancel();
  // Otherwise the watch keeps running across reconnects, as only Start begins it.
  if (stopping_) watchTimer_.cancel();
}

// Servers ping on their own schedule; a silent one is pinged, and one that stays silent dropped.
void IrcConnection::Watch() {
  watchTimer_.expires_after(kWatchEvery);
  watchTimer_.async_wait([this](const boost::system::error_code& error) {
    if (error || stopping_) return;
    const auto quiet = std::chrono::steady_clock::now() - lastInput_;
    if (connected_ && quiet > kQuietBeforeDrop) {
      Fail("the server stopped answering");
    } else if (connected_ && quiet > kQuietBeforePing && !pinged_) {
      // One ping for each silent stretch; OnRead clears the flag with the next line.
      pinged_ = true;
      Send("PING :spinvane");
    }
    // Tested again because Fail above may have closed the connection and destroyed the session.
    if (connected_ && session_) session_->ReclaimNick();
    Watch();
  });
}

void IrcConnection::Ready(const std::string& nick, const std::string& ownPrefix) {
  ready_ = true;
  // Reset here and not on connecting, so a server that accepts and then drops us before this point
  // still faces growing waits.
  retry_ = settings_.firstRetry;
  observer_.OnReady(nick, ownPrefix);
  WriteNext();
}

void IrcConnection::Chat(const std::string& nick, const std::string& text, bool toChannel,
                         bool isAction) {
  observer_.OnChat(nick, text, toChannel, isAction);
}

void IrcConnection::Renamed(const std::string& from, const std::string& to) {
  observer_.OnRenamed(from, to);
}

void IrcConnection::OwnNick(const std::string& nick) { observer_.OnOwnNick(nick); }

void IrcConnection::CaseMapping(const std::string& mapping) { observer_.OnCaseMapping(mapping); }

void IrcConnection::Notice(const std::string& text) {
  if (!quitSent_) observer_.OnNotice(text);  // the server's goodbye to our QUIT is no news
}

// Chat waits while the channel is tried again, with the same back-off as a reconnect.
void IrcConnection::Left(const std::string& reason) {
  // The connection stays up, but WriteNext holds the paced lines until Ready is called again.
  ready_ = false;
  observer_.OnLeft(reason, retry_);
  retryTimer_.expires_after(retry_);
  // The attempt check keeps a wait begun on an old connection from joining on a new one.
  retryTimer_.async_wait([this, attempt = attempt_](const boost::system::error_code& error) {
    if (!error && attempt == attempt_ && session_) session_->Join();
  });
  retry_ = std::min(retry_ * 2, settings_.lastRetry);
}

void IrcConnection::Refused(const std::string& target, const std::string& reason) {
  observer_.OnRefused(target, reason);
}

}  // namespace irc
