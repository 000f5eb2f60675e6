// A viewer that stops reading is dropped once it falls behind, and the others go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "board/http_client.h"
#include "board/server.h"

namespace {

constexpr int kPlayers = 500;
const std::string kLongName(200, 'n');  // rows of some size, fewer of them to build
constexpr int kChanges = 60;            // some megabytes of events: more than the sockets hold

// A roster whose every score differs from the last one handed over, so that every row changes.
board::Pieces PiecesOfStep(int step) {
  board::Pieces pieces = board::EmptyPieces();
  auto standings = std::make_shared<board::Standings>();
  for (int i = 0; i < kPlayers; ++i) {
    standings->rows.push_back(
        {kLongName + std::to_string(i), std::to_string(step * 10 + i), std::nullopt, 0});
  }
  pieces.standings = std::move(standings);
  auto round = std::make_shared<board::RoundInfo>();
  round->round = std::to_string(step);
  pieces.round = std::move(round);
  return pieces;
}

TEST(SlowViewer, IsDroppedWithoutHoldingTheOthers) {
  auto started = board::Server::Start("127.0.0.1", 0, board::ServerLimits{.queuedEvents = 2});
  const auto server = std::move(std::get<std::unique_ptr<board::Server>>(started));
  testing_support::EventReader stalled(server->Port(), 4096);
  testing_support::EventReader follower(server->Port());
  ASSERT_TRUE(follower.Next());
  for (int step = 1; step <= kChanges; ++step) {
    server->Hand(PiecesOfStep(step));
    // One change at a time, so that none is merged into the next.
    const auto event = follower.Next();
    ASSERT_TRUE(event) << "the follower was held up at change " << step;
    ASSERT_NE(event->data.find("\"round\":\"" + std::to_string(step) + "\""), std::string::npos);
  }
  // The stalled viewer's stream ends before the last change.
  bool sawLast = false;
  while (const auto event = stalled.Next()) {
    sawLast = sawLast || event->data.find("\"round\":\"60\"") != std::string::npos;
  }
  EXPECT_FALSE(sawLast);
  EXPECT_TRUE(stalled.Ended());
}

}  // namespace
