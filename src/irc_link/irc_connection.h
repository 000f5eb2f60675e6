// One IRC client connection on an Asio io_context: TCP or TLS (the certificate and the server's
// name always verified), the session's lines read and written, chat paced by a token bucket, and
// a reconnect with back-off after every drop until it is stopped.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "irc_link/irc_session.h"
#include "irc_link/irc_settings.h"
#include "irc_link/token_bucket.h"

namespace irc {

struct ConnectionSettings {
  std::string host;
  std::uint16_t port = 0;
  bool tls = true;
  std::string caFile;  // empty: the system's authorities
  SessionSettings session;
  FloodSettings flood;
  std::chrono::milliseconds firstRetry{1000};  // doubled after each failed attempt
  std::chrono::milliseconds lastRetry{60000};
};

// What the connection reports, always on the io_context's thread.
class ConnectionObserver {
 public:
  virtual ~ConnectionObserver() = default;
  virtual void OnReady(const std::string& nick, const std::string& ownPrefix) = 0;
  // The connection failed or dropped; reason is for the operator. A retry follows after retryIn.
  virtual void OnDown(const std::string& reason, std::chrono::milliseconds retryIn) = 0;
  virtual void OnChat(const std::string& nick, const std::string& text, bool toChannel,
                      bool isAction) = 0;
  virtual void OnRenamed(const std::string& from, const std::string& to) = 0;
  // Our own nick changed, to nick.
  virtual void OnOwnNick(const std::string& nick) { static_cast<void>(nick); }
  virtual void OnCaseMapping(const std::string& mapping) = 0;
  virtual void OnNotice(const std::string& text) = 0;
  // A paced line went out (without its CR LF), so the queue has room again.
  virtual void OnSent(const std::string& line) = 0;
  // Out of the channel for the reason given; it is joined again after retryIn.
  virtual void OnLeft(const std::string& reason, std::chrono::milliseconds retryIn) {
    static_cast<void>(reason);
    static_cast<void>(retryIn);
  }
  // The server would not pass on a line to target.
  virtual void OnRefused(const std::string& target, const std::string& reason) {
    static_cast<void>(target);
    static_cast<void>(reason);
  }
};

class IrcConnection final : private SessionEvents {
 public:
  IrcConnection(boost::asio::io_context& io, ConnectionSettings settings,
                ConnectionObserver& observer);
  ~IrcConnection() override;
  IrcConnection(const IrcConnection&) = delete;
  IrcConnection& operator=(const IrcConnection&) = delete;

  // Connects; from any thread.
  void Start();
  // Stops retrying; a live connection first sends the queued lines at the flood pace, then says
  // QUIT and waits a little for the server to close, so that the server reads every line. From
  // any thread. The connection is done when the io_context runs out of work; its owner bounds
  // how long that may take.
  void Stop();

  // Queues paced lines as one group, from any thread: all of them, or none when the queue holds
  // so many lines already that the group does not fit. An empty queue takes any group. Paced
  // lines are numbered from 0 in the order they were queued; returns the number of the group's
  // first line.
  std::optional<std::uint64_t> Offer(std::vector<std::string> lines);
  // How many paced lines have been written to the server: those numbered below it.
  [[nodiscard]] std::uint64_t Written() const;
  // Takes back the queued lines from number first on; false when one of them is being written
  // or was, which then stay.
  bool Withdraw(std::uint64_t first);
  [[nodiscard]] std::size_t Queued() const;
  // The paced lines that never went out, once the io_context has stopped; and lines handed over
  // from an earlier connection, before Start, to go out first.
  std::deque<std::string> TakeQueued();
  void Adopt(std::deque<std::string> lines);

 private:
  using Tcp = boost::asio::ip::tcp;
  using TlsStream = boost::asio::ssl::stream<Tcp::socket>;

  // SessionEvents, from the session on the io thread.
  void Send(std::string line) override;
  void Ready(const std::string& nick, const std::string& ownPrefix) override;
  void Chat(const std::string& nick, const std::string& text, bool toChannel,
            bool isAction) override;
  void Renamed(const std::string& from, const std::string& to) override;
  void OwnNick(const std::string& nick) override;
  void CaseMapping(const std::string& mapping) override;
  void Notice(const std::string& text) override;
  void Left(const std::string& reason) override;
  void Refused(const std::string& target, const std::string& reason) override;

  void Connect();
  void OnResolved(const boost::system::error_code& error,
                  const Tcp::resolver::results_type& results);
  void OnConnected(const boost::system::error_code& error);
  void BeginSession();
  void ReadLine();
  void OnRead(const boost::system::error_code& error, std::size_t bytes);
  void WriteNext();
  void OnWritten(const boost::system::error_code& error, bool paced);
  void AwaitClose();
  void Fail(const std::string& reason);
  void CloseSocket();
  void Watch();
  [[nodiscard]] std::int64_t NowMs() const;

  boost::asio::io_context& io_;
  ConnectionSettings settings_;
  ConnectionObserver& observer_;
  boost::asio::ssl::context tlsContext_;
  Tcp::resolver resolver_;
  // Shared with the handlers of their operations, which may run after the socket is closed.
  std::shared_ptr<Tcp::socket> socket_;
  std::shared_ptr<TlsStream> tls_;
  boost::asio::steady_timer retryTimer_;
  boost::asio::steady_timer paceTimer_;
  boost::asio::steady_timer watchTimer_;
  std::optional<IrcSession> session_;
  TokenBucket bucket_;
  std::chrono::milliseconds retry_;
  std::string readBuffer_;
  std::deque<std::string> urgent_;  // the session's own lines, sent at once
  std::string writing_;             // the line being written, CR LF included
  bool writeBusy_ = false;
  bool writingPaced_ = false;  // the line being written came from the paced queue
  bool connected_ = false;
  bool ready_ = false;
  bool stopping_ = false;
  bool quitSent_ = false;
  std::uint64_t attempt_ = 0;  // so that late handlers of a closed socket do nothing
  std::chrono::steady_clock::time_point lastInput_;
  bool pinged_ = false;
  std::string tlsProblem_;  // why the last handshake's verification refused the server

  mutable std::mutex pacedMutex_;
  std::deque<std::string> paced_;  // numbered taken_ to offered_ - 1
  std::uint64_t offered_ = 0;
  std::uint64_t taken_ = 0;    // taken from the queue for writing
  std::uint64_t written_ = 0;  // written whole
  std::size_t capacity_;
};

}  // namespace irc
