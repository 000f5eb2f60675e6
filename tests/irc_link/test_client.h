// A plain IRC client for the real-server tests, on a thread of its own: it records what it
// receives and sends what the test tells it to.
#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "irc_link/irc_connection.h"

namespace irctest {

struct Received {
  std::string from;
  std::string text;
  bool toChannel = false;
};

class TestClient final : private irc::ConnectionObserver {
 public:
  // Joins "#slots" on the server's plain port as nick, sending as fast as flood allows.
  TestClient(std::uint16_t port, const std::string& nick, irc::FloodSettings flood = {20, 50});
  ~TestClient() override;
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  // Waits until in the channel; false after timeout.
  bool WaitReady(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void Send(const std::string& line);
  void Say(const std::string& target, const std::string& text);
  [[nodiscard]] std::vector<Received> Messages() const;
  // Waits until count messages have come that pass test.
  bool WaitFor(std::size_t count, const std::function<bool(const Received&)>& test,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  [[nodiscard]] int Drops() const;

 private:
  void OnReady(const std::string& nick, const std::string& ownPrefix) override;
  void OnDown(const std::string& reason, std::chrono::milliseconds retryIn) override;
  void OnChat(const std::string& nick, const std::string& text, bool toChannel,
              bool isAction) override;
  void OnRenamed(const std::string& /*from*/, const std::string& /*to*/) override {}
  void OnCaseMapping(const std::string& /*mapping*/) override {}
  void OnNotice(const std::string& /*text*/) override {}
  void OnSent(const std::string& /*line*/) override {}

  mutable std::mutex mutex_;
  std::vector<Received> messages_;
  bool ready_ = false;
  int drops_ = 0;
  boost::asio::io_context io_;
  std::unique_ptr<irc::IrcConnection> connection_;
  std::thread thread_;
};

}  // namespace irctest
