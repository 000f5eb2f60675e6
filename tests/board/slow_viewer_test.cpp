// A viewer that stops reading is dropped once it falls behind, and the others go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "board/http_client.h"
#include "board/server.h"

namespace {

constexpr int kPlayers = 100;            // the places the stream follows
const std::string kLongName(2000, 'n');  // rows of some size, few of them to build
constexpr int kChanges = 60;             // some megabytes of events: more than the sockets hold

// A roster whose every score differs from the last one handed over, so that every row changes.
board::HostCopy CopyOfStep(int step) {
  board::HostCopy copy;
  auto names = std::make_shared<core::PackedLines>();
  auto scores = std::make_shared<core::PackedLines>();
  for (int i = 0; i < kPlayers; ++i) {
    names->Add(kLongName + std::to_string(i));
    scores->Add(std::to_string(step * 10 + i));
  }
  copy.names = std::move(names);
  copy.scores = std::move(scores);
  copy.round.round = std::to_string(step);
  return copy;
}

TEST(SlowViewer, IsDroppedWithoutHoldingTheOthers) {
  auto started = board::Server::Start("127.0.0.1", 0, board::ServerLimits{.queuedEvents = 2});
  const auto server = std::move(std::get<std::unique_ptr<board::Server>>(started));
  testing_support::EventReader stalled(server->Port(), 4096);
  testing_support::EventReader follower(server->Port());
  ASSERT_TRUE(follower.Next());
  for (int step = 1; step <= kChanges; ++step) {
    server->Hand(CopyOfStep(step));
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
