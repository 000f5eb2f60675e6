// A viewer of the board for tests: plain requests, and an event stream read event by event, each
// bounded in real time so that a fault shows as a failure rather than a hang.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <istream>
#include <optional>
#include <string>

namespace testing_support {

constexpr std::chrono::seconds kNetworkBound{10};

struct Answer {
  unsigned status = 0;
  std::string contentType;
  std::string policy;  // Content-Security-Policy
  std::string allow;
  std::string body;
};

// Sends the raw request text and reads the answer; status 0 when none came.
inline Answer SendRaw(unsigned short port, const std::string& request) {
  namespace beast = boost::beast;
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(kNetworkBound);
  beast::error_code error;
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
  if (error) return {};
  boost::asio::write(stream, boost::asio::buffer(request), error);
  // A server may answer and close before the whole of a long request is sent.
  beast::flat_buffer buffer;
  beast::http::response_parser<beast::http::string_body> parser;
  parser.body_limit(64U << 20U);
  beast::http::read(stream, buffer, parser, error);
  if (!parser.is_header_done()) return {};
  const auto& response = parser.get();
  return {response.result_int(), std::string(response[beast::http::field::content_type]),
          std::string(response["Content-Security-Policy"]),
          std::string(response[beast::http::field::allow]), response.body()};
}

inline Answer Fetch(unsigned short port, const std::string& target,
                    const std::string& method = "GET") {
  return SendRaw(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// A viewer following /events.
class EventReader {
 public:
  // receiveBuffer, when given, is the socket's receive buffer: small, for a viewer that lags.
  explicit EventReader(unsigned short port, int receiveBuffer = 0) : socket_(io_) {
    socket_.open(boost::asio::ip::tcp::v4());
    if (receiveBuffer > 0) {
      socket_.set_option(boost::asio::socket_base::receive_buffer_size(receiveBuffer));
    }
    socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    boost::asio::write(
        socket_,
        boost::asio::buffer(std::string("GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")));
    boost::asio::read_until(socket_, buffer_, "\r\n\r\n");
    std::istream in(&buffer_);
    std::string line;
    while (std::getline(in, line) && line != "\r") header_ += line + "\n";
  }
  [[nodiscard]] const std::string& Header() const { return header_; }
  // Whether the server ended the stream (rather than sending nothing within the bound).
  [[nodiscard]] bool Ended() const { return ended_; }

  struct Event {
    std::string name;
    std::string data;
  };
  // The next event; none when the stream ends or none comes within the bound.
  std::optional<Event> Next() {
    boost::system::error_code error;
    socket_.non_blocking(false);
    const timeval bound{kNetworkBound.count(), 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    boost::asio::read_until(socket_, buffer_, "\n\n", error);
    ended_ = error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
    if (error) return std::nullopt;
    std::istream in(&buffer_);
    Event event;
    for (std::string line; std::getline(in, line) && !line.empty();) {
      if (line.rfind("event: ", 0) == 0) event.name = line.substr(7);
      if (line.rfind("data: ", 0) == 0) event.data = line.substr(6);
    }
    return event;
  }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::asio::streambuf buffer_;
  std::string header_;
  bool ended_ = false;
};

}  // namespace testing_support
