/*
 * Opens the web server and feeds it copies of the host. Publish copies the host and hands the
 * result to the server; PublishAtWait does the same but limits how often, and PublishingClock
 * calls it before each sleep once Follow has named the host.
 */
#include "board/board.h"

#include <boost/asio/ip/address.hpp>

namespace board {
namespace {

constexpr std::int64_t kWaitPublishIntervalMs = 250;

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

void Board::Publish(const core::HostConsole& host) { server_->Hand(copier_.Copy(host, history_)); }

void Board::PublishAtWait(const core::HostConsole& host, std::int64_t realMs) {
  // The first wait publishes; after one at 1000 ms the next is at 1250 or later.
  if (lastWaitMs_ && realMs - *lastWaitMs_ < kWaitPublishIntervalMs) return;
  lastWaitMs_ = realMs;
  Publish(host);
}

void PublishingClock::Sleep(int milliseconds) {
  if (host_ != nullptr) board_.PublishAtWait(*host_, Inner().RealMs());
  Inner().Sleep(milliseconds);
}

}  // namespace board
