// The board's HTTP server, on a thread of its own: it serves the pages, the API and the event
// stream from the last pieces handed over, and never calls into the host.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "board/host_copy.h"
#include "board/piece_builder.h"
#include "board/pieces.h"
#include "board/state_json.h"

namespace board {

struct ServerLimits {
  std::size_t viewers = 1000;                   // connections served at once; past them, 503
  std::size_t requestBytes = 8192;              // the request's header, and any body it brings
  std::chrono::milliseconds headerTime{10000};  // to send the whole request
  std::chrono::milliseconds writeTime{10000};   // for one write to a viewer to complete
  std::size_t queuedEvents = 64;                // a viewer further behind is dropped
};

class Session;

class Server {
 public:
  // Listening on the address and port (0: a free one), or why it cannot.
  static std::variant<std::unique_ptr<Server>, std::string> Start(const std::string& address,
                                                                  unsigned short port,
                                                                  ServerLimits limits = {});
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server();

  [[nodiscard]] unsigned short Port() const { return port_; }
  // From the host thread: the host as it stands now. Only the hand-over slot is locked; the
  // pieces are built from the copy on the server's thread.
  void Hand(HostCopy copy);

 private:
  friend class Session;
  Server(ServerLimits limits, const boost::asio::ip::tcp::endpoint& endpoint);
  void Accept();
  // On the server's thread: builds the pieces of the copy handed over and tells the viewers what
  // changed.
  void TakeHandedOver();

  ServerLimits limits_;
  unsigned short port_ = 0;

  std::mutex slotMutex_;
  std::optional<HostCopy> slot_;
  bool wakePosted_ = false;

  // Used on the server's thread alone.
  PieceBuilder builder_;
  Pieces pieces_;
  StateTexts texts_{pieces_};
  std::vector<std::shared_ptr<Session>> viewers_;  // following the event stream
  std::size_t connections_ = 0;

  // Destroyed before what its handlers use.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;
  std::thread thread_;
};

}  // namespace board
