// The viewers' scoreboard: a web server beside the host that shows the tournament as it goes.
// The host thread publishes to it; it only reads what it is handed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "board/host_copy.h"
#include "board/server.h"
#include "core/host_console.h"

namespace board {

class Board {
 public:
  // Serving on the address and port (0: a free one), or why it cannot.
  static std::variant<std::unique_ptr<Board>, std::string> Open(const std::string& address,
                                                                unsigned short port,
                                                                ServerLimits limits = {});

  // "http://127.0.0.1:8337/"
  [[nodiscard]] const std::string& Address() const { return address_; }
  [[nodiscard]] unsigned short Port() const { return server_->Port(); }
  // Whether only this machine can reach it.
  [[nodiscard]] bool Loopback() const { return loopback_; }

  // Hands the board the host as it stands: after every command and every change by hand.
  void Publish(const core::HostConsole& host);
  // The same at a wait inside a command, at most once in a while by the real clock's reading
  // (realMs), so that paced work is not slowed by rebuilding what changes with every line.
  void PublishAtWait(const core::HostConsole& host, std::int64_t realMs);
  // Where the rounds of the tournament so far are read from, for the chart.
  void ReadHistoryFrom(const history::RoundHistory& history) { history_ = &history; }

 private:
  Board(std::unique_ptr<Server> server, std::string address, bool loopback)
      : server_(std::move(server)), address_(std::move(address)), loopback_(loopback) {}

  HostCopier copier_;
  const history::RoundHistory* history_ = nullptr;
  std::unique_ptr<Server> server_;
  std::string address_;
  bool loopback_;
  std::optional<std::int64_t> lastWaitMs_;
};

// The host's clock, publishing to the board before each wait once it is told the host.
class PublishingClock final : public core::ClockThrough {
 public:
  PublishingClock(core::Clock& inner, Board& board) : ClockThrough(inner), board_(board) {}
  void Follow(const core::HostConsole& host) { host_ = &host; }
  void Sleep(int milliseconds) override;

 private:
  Board& board_;
  const core::HostConsole* host_ = nullptr;
};

}  // namespace board
