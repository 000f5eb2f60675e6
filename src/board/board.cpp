#include "board/board.h"

#include <boost/asio/ip/address.hpp>

namespace board {
namespace {

constexpr std::chrono::milliseconds kWaitPublishInterval{250};

std::string UrlOf(const std::string& address, unsigned short port) {
  const bool v6 = address.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/";
}

}  // namespace

std::variant<std::unique_ptr<Board>, std::string> Board::Open(const std::string& address,
                                                              unsigned short port,
                                                              ServerLimits limits) {
  auto server = Server::Start(address, port, limits);
  if (auto* why = std::get_if<std::string>(&server)) return std::move(*why);
  auto& started = std::get<std::unique_ptr<Server>>(server);
  const unsigned short bound = started->Port();
  const bool loopback = boost::asio::ip::make_address(address).is_loopback();
  return std::unique_ptr<Board>(new Board(std::move(started), UrlOf(address, bound), loopback));
}

void Board::Publish(const core::HostConsole& host) {
  server_->Hand(builder_.Build(host, history_));
  lastPublished_ = std::chrono::steady_clock::now();
}

void Board::PublishAtWait(const core::HostConsole& host) {
  if (std::chrono::steady_clock::now() - lastPublished_ < kWaitPublishInterval) return;
  Publish(host);
}

void PublishingClock::Sleep(int milliseconds) {
  if (host_ != nullptr) board_.PublishAtWait(*host_);
  inner_.Sleep(milliseconds);
}

}  // namespace board
