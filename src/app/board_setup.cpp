/*
 * Turns the --board option into an opened scoreboard, no scoreboard or an error line, then ties
 * the board to the host. SetUpBoard comes first; HostClock wraps the clock the host will be given,
 * and Start, called once the host exists, links that clock to it and publishes the first state.
 */
#include "app/board_setup.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace app {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr unsigned short kDefaultPort = 8337;

struct Place {
  std::string address;
  unsigned short port;
};

// "ADDR:PORT", an IPv6 address in brackets ("[::1]:0").
std::optional<Place> ParsePlace(std::string_view text) {
  // The last colon splits the text, so "[::1]:0" gives "[::1]" and "0", and the brackets come off
  // below.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view address = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  unsigned short number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first non-digit and reports overflow, so "80x" and "65536" are refused
  // while "0" passes.
  if (address.empty() || port.empty() || error != std::errc() || end != port.data() + port.size()) {
    return std::nullopt;
  }
  return Place{std::string(address), number};
}

}  // namespace

std::variant<BoardSetup, std::string> SetUpBoard(const Options& options, bool onByDefault) {
  BoardSetup setup;
  if (options.board == "off" || (options.board.empty() && !onByDefault)) return setup;
  board::ServerLimits limits;
  limits.viewers = options.boardViewers;
  if (options.board.empty()) {
    // The usual port where it is free, else any.
    auto opened = board::Board::Open(kLoopback, kDefaultPort, limits);
    // Any failure leads to a second try on port 0, which lets the system pick; if that fails too,
    // the host goes on without a board, as none was asked for by name.
    if (std::holds_alternative<std::string>(opened))
      opened = board::Board::Open(kLoopback, 0, limits);
    if (auto* why = std::get_if<std::string>(&opened)) {
      setup.notes.push_back("No scoreboard: " + *why + ".");
      return setup;
    }
    setup.board = std::move(std::get<std::unique_ptr<board::Board>>(opened));
    return setup;
  }
  const std::optional<Place> place = ParsePlace(options.board);
  if (!place)
    return "--board " + options.board + ": give ADDR:PORT (such as 127.0.0.1:8337) or off";
  auto opened = board::Board::Open(place->address, place->port, limits);
  if (auto* why = std::get_if<std::string>(&opened)) return "--board: " + *why;
  setup.board = std::move(std::get<std::unique_ptr<board::Board>>(opened));
  if (!setup.board->Loopback()) {
    setup.notes.push_back("The scoreboard listens on " + place->address +
                          ": anyone who can reach it sees the players' names and scores.");
  }
  return setup;
}

core::Clock& BoardSetup::HostClock(core::Clock& clock) {
  if (!board) return clock;
  // The returned reference points into this object, so it must neither move nor be destroyed while
  // the host uses the clock.
  publishingClock_.emplace(clock, *board);
  return *publishingClock_;
}

void BoardSetup::Start(const core::HostConsole& host, const history::RoundHistory* history) {
  if (!board) return;
  if (publishingClock_) publishingClock_->Follow(host);
  if (history != nullptr) board->ReadHistoryFrom(*history);
  board->Publish(host);
}

}  // namespace app
