#include "board/server.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <utility>

#include "board/routes.h"
#include "board/state_json.h"

namespace board {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

constexpr int kDescriptorsBesideViewers = 64;  // the host's own files, links and pipes
constexpr std::chrono::milliseconds kAcceptRetry{100};
// A viewer past the limit is told so once its request is in, or dropped when it sends none within
// this time: connections over the limit must not hold descriptors for long.
constexpr std::chrono::milliseconds kBusyRequestTime{1000};

// Viewers need a descriptor each: the soft limit is raised to serve them, up to the hard one.
void RaiseOpenFileLimit(std::size_t viewers) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const auto wanted = static_cast<rlim_t>(viewers + kDescriptorsBesideViewers);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

// One viewer's connection: a request read within the header time, answered, and either closed or,
// for /events, kept open as a stream of events.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Server& server, tcp::socket socket, bool overLimit)
      : server_(server), stream_(std::move(socket)), overLimit_(overLimit) {
    if (!overLimit_) ++server_.connections_;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (!overLimit_) --server_.connections_;
  }

  void Start() {
    parser_.header_limit(static_cast<std::uint32_t>(server_.limits_.requestBytes));
    parser_.body_limit(server_.limits_.requestBytes);
    stream_.expires_after(overLimit_ ? std::min(server_.limits_.headerTime, kBusyRequestTime)
                                     : server_.limits_.headerTime);
    http::async_read(
        stream_, buffer_, parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->Read(error); });
  }

  // Whether the stream has ended: a write failed, or the viewer fell too far behind.
  [[nodiscard]] bool Dropped() const { return dropped_; }

  // An event for a viewer following the stream; one too far behind is dropped.
  void Send(std::shared_ptr<const std::string> event) {
    if (dropped_) return;
    if (queue_.size() >= server_.limits_.queuedEvents) {
      // The write in progress still reads its event: the queue is left as it is.
      dropped_ = true;
      beast::error_code ignored;
      stream_.socket().close(ignored);
      return;
    }
    queue_.push_back(std::move(event));
    if (queue_.size() == 1) WriteNext();
  }

 private:
  void Read(beast::error_code error) {
    if (error == http::error::header_limit) return Answer(RequestTooLarge(true));
    if (error == http::error::body_limit) return Answer(RequestTooLarge(false));
    if (error) return;  // timed out, or closed, or not HTTP: nothing to answer
    if (overLimit_) return Answer(Busy());
    const auto& request = parser_.get();
    const auto target = request.target();
    Reply reply = Route(request.method(), std::string_view(target.data(), target.size()),
                        server_.pieces_, server_.texts_);
    if (reply.stream) return StartStream(std::move(reply));
    Answer(std::move(reply));
  }

  void Answer(Reply reply) {
    auto response =
        std::make_shared<http::response<http::string_body>>(ToResponse(std::move(reply)));
    stream_.expires_after(server_.limits_.writeTime);
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code, std::size_t) {
                        beast::error_code ignored;
                        self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
                      });
  }

  void StartStream(Reply reply) {
    // Registered at once with its first event queued, so that no change made while the header
    // goes out is missed; the queue is written once the header is.
    queue_.push_back(std::make_shared<const std::string>(std::move(reply.body)));
    reply.body.clear();
    server_.viewers_.push_back(shared_from_this());
    auto header = std::make_shared<http::response<http::string_body>>(ToResponse(std::move(reply)));
    header->erase(http::field::content_length);  // the stream ends when the connection does
    auto serializer = std::make_shared<http::response_serializer<http::string_body>>(*header);
    stream_.expires_after(server_.limits_.writeTime);
    http::async_write_header(
        stream_, *serializer,
        [self = shared_from_this(), header, serializer](beast::error_code error, std::size_t) {
          if (error) self->dropped_ = true;
          if (!self->dropped_) self->WriteNext();
        });
  }

  void WriteNext() {
    stream_.expires_after(server_.limits_.writeTime);
    asio::async_write(stream_, asio::buffer(*queue_.front()),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        if (error) self->dropped_ = true;
                        if (error || self->queue_.empty()) return;
                        self->queue_.pop_front();
                        if (self->queue_.empty()) {
                          self->stream_.expires_never();
                        } else {
                          self->WriteNext();
                        }
                      });
  }

  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  bool overLimit_;
  bool dropped_ = false;
};

std::variant<std::unique_ptr<Server>, std::string> Server::Start(const std::string& address,
                                                                 unsigned short port,
                                                                 ServerLimits limits) {
  beast::error_code error;
  const asio::ip::address ip = asio::ip::make_address(address, error);
  if (error) return "\"" + address + "\" is not an IP address";
  RaiseOpenFileLimit(limits.viewers);
  try {
    std::unique_ptr<Server> server(new Server(limits, tcp::endpoint(ip, port)));
    return server;
  } catch (const boost::system::system_error& failure) {
    return "cannot listen on " + address + ":" + std::to_string(port) + ": " +
           failure.code().message();
  }
}

Server::Server(ServerLimits limits, const tcp::endpoint& endpoint)
    : limits_(limits), pieces_(EmptyPieces()), acceptor_(io_, endpoint), retry_(io_) {
  port_ = acceptor_.local_endpoint().port();
  Accept();
  thread_ = std::thread([this] { io_.run(); });
}

Server::~Server() {
  io_.stop();
  thread_.join();
  viewers_.clear();  // their sockets belong to the context
}

void Server::Accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors, say: the next connection is taken a little later.
      retry_.expires_after(kAcceptRetry);
      retry_.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    const bool overLimit = connections_ >= limits_.viewers;
    std::make_shared<Session>(*this, std::move(socket), overLimit)->Start();
    Accept();
  });
}

void Server::Hand(HostCopy copy) {
  const std::lock_guard lock(slotMutex_);
  slot_ = std::move(copy);
  if (wakePosted_) return;
  wakePosted_ = true;
  asio::post(io_, [this] { TakeHandedOver(); });
}

void Server::TakeHandedOver() {
  std::optional<HostCopy> copy;
  {
    const std::lock_guard lock(slotMutex_);
    copy = std::move(slot_);
    slot_.reset();
    wakePosted_ = false;
  }
  Pieces next = builder_.Build(*copy);
  const std::optional<Json> changes = ChangesJson(pieces_, next);
  pieces_ = std::move(next);
  texts_ = StateTexts(pieces_);  // the whole state may differ past the shown places
  if (!changes) return;
  const auto event = std::make_shared<const std::string>(ChangeEvent(*changes));
  std::erase_if(viewers_, [&](const std::shared_ptr<Session>& viewer) {
    viewer->Send(event);
    return viewer->Dropped();
  });
}

}  // namespace board
