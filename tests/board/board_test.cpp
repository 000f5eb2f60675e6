// The scoreboard beside a host on the script link, seen as viewers see it over HTTP.
#include "board/board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "board/board_host.h"
#include "board/http_client.h"
#include "board/state_json.h"
#include "core/round_results.h"
#include "players/standings.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::Fetch;
using Json = board::Json;
using testing_support::BoardHost;

constexpr const char* kHostileName = "<img src=x onerror=alert(1)>";

// Applies a change event to the state as the page's script does: rows by their index.
void Apply(Json& state, const Json& changes) {
  for (const auto& [key, value] : changes.items()) {
    if (key != "standings" && key != "reels") {
      state[key] = value;
      continue;
    }
    Json& rows = state[key];
    const auto count = value["count"].get<std::size_t>();
    while (rows.size() > count) rows.erase(rows.size() - 1);
    while (rows.size() < count) rows.push_back(nullptr);
    for (const Json& pair : value["rows"]) rows[pair[0].get<std::size_t>()] = pair[1];
  }
}

// A whole round while a viewer follows the events: what the viewer has pieced together is what
// the API gives, and that is the host's standings and scoring's results.
TEST(Board, AViewerFollowsAWholeRound) {
  BoardHost board;
  testing_support::EventReader viewer(board.Port());
  EXPECT_THAT(viewer.Header(), HasSubstr("text/event-stream"));
  const auto first = viewer.Next();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->name, "state");
  Json seen = Json::parse(first->data);

  board.Register({"Ann", "Bob", "Cy"});
  board.Play({"click Send 1st Spins", "chat ESP from Ann: I hold 1 0 1",
              "chat ESP from Bob: I hold 0 0 0", "click Get Holds", "click Fix Anchors",
              "click Send 2nd Spins"});
  while (seen["round"]["phase"] != "scored") {
    const auto event = viewer.Next();
    ASSERT_TRUE(event) << "no event told that the round was scored";
    ASSERT_EQ(event->name, "change");
    Apply(seen, Json::parse(event->data));
  }

  const Json api = Json::parse(Fetch(board.Port(), "/api/state").body);
  EXPECT_EQ(seen, api);
  const core::HostConsole& host = board.console.host;
  ASSERT_EQ(api["standings"].size(), 3U);
  std::int64_t above = INT64_MAX;
  for (const Json& row : api["standings"]) {
    const std::ptrdiff_t player = host.plyrlist.LastPositionOf(row["name"].get<std::string>());
    ASSERT_GE(player, 0);
    EXPECT_EQ(row["score"], host.scorelist.Item(player));
    const auto result = core::ResultOf(host, player);
    ASSERT_TRUE(result);
    EXPECT_EQ(row["change"], result->change);
    const std::int64_t score = players::WholeScore(host.scorelist.Item(player));
    EXPECT_LE(score, above);
    above = score;
  }
  for (const Json& round : api["reels"]) {
    const std::ptrdiff_t player = host.plyrlist.LastPositionOf(round["name"].get<std::string>());
    EXPECT_EQ(round["reels"],
              Json({host.Reel1L.Item(player), host.Reel2L.Item(player), host.Reel3L.Item(player)}));
    EXPECT_NE(round["result"], "");
  }
  EXPECT_EQ(api["round"]["round"], host.RoundBox[0]);
  EXPECT_FALSE(api["odds"].contains("error"));
}

// Within a round an event carries the rows that changed, not the whole roster.
TEST(Board, AnEventCarriesOnlyWhatChanged) {
  BoardHost board;
  board.Register({"Ann", "Bob", "Cy", "Dee"});
  board.Play({"click Send 1st Spins"});
  testing_support::EventReader viewer(board.Port());
  ASSERT_TRUE(viewer.Next());
  board.Play({"chat ESP from Cy: I hold 1 1 1", "click Get Holds"});
  const auto event = viewer.Next();
  ASSERT_TRUE(event);
  const Json changes = Json::parse(event->data);
  EXPECT_EQ(changes["round"]["phase"], "holds missing: 1 of 4 players have held");
  ASSERT_TRUE(changes.contains("reels"));
  EXPECT_EQ(changes["reels"]["rows"].size(), 1U);
  EXPECT_FALSE(changes.contains("standings"));
  EXPECT_FALSE(changes.contains("odds"));
}

// The stream follows the places the page shows; the API gives every player.
TEST(Board, TheStreamFollowsTheShownPlacesAndTheApiEveryPlayer) {
  BoardHost board;
  core::HostConsole& host = board.console.host;
  constexpr int kPlayers = 150;
  for (int i = 0; i < kPlayers; ++i) {
    host.plyrlist.Append("P" + std::to_string(i));
    host.scorelist.Append(std::to_string(1000 - i));  // in roster order
  }
  board.board->Publish(host);
  testing_support::EventReader viewer(board.Port());
  const auto first = viewer.Next();
  ASSERT_TRUE(first);
  Json seen = Json::parse(first->data);
  ASSERT_EQ(seen["standings"].size(), board::kShownPlaces);
  ASSERT_EQ(seen["reels"].size(), board::kShownPlaces);
  EXPECT_EQ(seen["reels"][99]["name"], "P99");
  EXPECT_EQ(Json::parse(Fetch(board.Port(), "/api/state").body)["standings"].size(), 150U);

  // Below the shown places, a change reaches the API alone.
  host.scorelist.Set(140, "5");
  board.board->Publish(host);
  host.scorelist.Set(149, "2000");  // to the first place
  board.board->Publish(host);
  const auto event = viewer.Next();
  ASSERT_TRUE(event);
  Apply(seen, Json::parse(event->data));
  EXPECT_EQ(seen["standings"][0]["name"], "P149");
  EXPECT_EQ(seen["reels"][0]["name"], "P149");
  EXPECT_EQ(seen["standings"][99]["name"], "P98");
  const Json api = Json::parse(Fetch(board.Port(), "/api/state").body);
  EXPECT_EQ(api["standings"][149]["name"], "P140");
  EXPECT_EQ(api["standings"][149]["score"], "5");
}

// The waits of a paced command tell the board too, at most every quarter of a second.
TEST(Board, TheWaitsOfACommandTellTheBoardNowAndThen) {
  BoardHost board;
  board::PublishingClock clock(board.console.virtualClock, *board.board);
  clock.Follow(board.console.host);
  const auto shows = [&](const std::string& name) {
    return Fetch(board.Port(), "/api/player?name=" + name).body != "[]";
  };
  clock.Sleep(10);
  board.console.host.plyrlist.Append("Ann");
  board.console.host.scorelist.Append("5000");
  clock.Sleep(300);  // within a quarter of a second of the last telling: not told
  EXPECT_FALSE(shows("Ann"));
  clock.Sleep(1);  // told, the host as it stands
  for (int tries = 0; tries < 1000 && !shows("Ann"); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(shows("Ann"));
}

// The chart's data: a round for each "Next Round", with every player's score after it.
TEST(Board, TheHistoryGivesEachRoundsScores) {
  BoardHost board;
  board.Register({"Ann", "Bob"});
  board.Play({"click Send 1st Spins", "click Get Holds", "click Fix Anchors",
              "click Send 2nd Spins", "click Next Round"});
  const Json history = Json::parse(Fetch(board.Port(), "/api/history").body);
  EXPECT_EQ(history["incomplete"], false);
  ASSERT_EQ(history["rounds"].size(), 1U);
  EXPECT_EQ(history["rounds"][0]["round"], "1");
  const core::HostConsole& host = board.console.host;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    EXPECT_EQ(history["rounds"][0]["scores"][host.plyrlist.Item(i)],
              players::WholeScore(host.scorelist.Item(i)));
  }
}

// A round the history could not keep (here for a full disk) is told by the board.
TEST(Board, TheHistorySaysWhenARoundCouldNotBeKept) {
  BoardHost board({}, {.maxPages = 1});
  std::vector<std::string> names;  // rows that need more room than there is
  for (int i = 0; i < 50; ++i) names.push_back("P" + std::to_string(i) + std::string(400, 'x'));
  board.Register(names);
  board.Play({"click Send 1st Spins", "click Get Holds", "click Fix Anchors",
              "click Send 2nd Spins", "click Next Round"});
  board.history.Settle(board.console.host);  // the write, beside the host, has ended
  board.board->Publish(board.console.host);
  const Json history = Json::parse(Fetch(board.Port(), "/api/history").body);
  EXPECT_EQ(history["incomplete"], true);
  EXPECT_EQ(history["rounds"].size(), 1U);  // the round is kept in memory for the chart
  EXPECT_EQ(board.console.host.RoundBox[0], "2");
}

TEST(Board, AHostileNameIsShownAsText) {
  BoardHost board;
  board.Register({kHostileName, "Ann"});
  for (const char* page : {"/", "/overlay"}) {
    const std::string html = Fetch(board.Port(), page).body;
    EXPECT_THAT(html, HasSubstr("&lt;img src=x onerror=alert(1)&gt;")) << page;
    EXPECT_THAT(html, Not(HasSubstr(kHostileName))) << page;
  }
  // The API gives the name as it is, for a tool to show as text; the player can be found by it.
  const Json found = Json::parse(
      Fetch(board.Port(), "/api/player?name=%3Cimg+src%3Dx+onerror%3Dalert(1)%3E").body);
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0]["name"], kHostileName);
}

// Only the host's own script runs: served at its own path, none written into the page.
TEST(Board, ThePagesAllowOnlyTheHostsOwnScript) {
  BoardHost board;
  const auto page = Fetch(board.Port(), "/");
  EXPECT_EQ(page.status, 200U);
  EXPECT_THAT(page.policy, HasSubstr("script-src 'self'"));
  EXPECT_THAT(page.policy, HasSubstr("default-src 'none'"));
  EXPECT_THAT(page.body, HasSubstr("<script src=\"/board.js\" defer></script>"));
  EXPECT_THAT(page.body, Not(HasSubstr("<script>")));
  EXPECT_THAT(Fetch(board.Port(), "/board.js").contentType, HasSubstr("javascript"));
  EXPECT_EQ(Fetch(board.Port(), "/etc/passwd").status, 404U);
  EXPECT_EQ(Fetch(board.Port(), "/../board.js").status, 404U);
}

TEST(Board, TheOverlayHasATransparentBackground) {
  BoardHost board;
  const std::string html = Fetch(board.Port(), "/overlay").body;
  EXPECT_THAT(html, HasSubstr("<body class=\"overlay\">"));
  EXPECT_THAT(Fetch(board.Port(), "/board.css").body,
              HasSubstr("body.overlay { background: transparent;"));
}

// Read-only, and bounded: what it does not serve is refused with the reason.
TEST(Board, RequestsItDoesNotServeAreRefused) {
  BoardHost board;
  struct Case {
    std::string request;
    unsigned status;
  };
  const std::string host = "Host: 127.0.0.1\r\n";
  const std::vector<Case> cases = {
      {"POST / HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\nabc", 405},
      {"PUT /api/state HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n", 405},
      {"DELETE / HTTP/1.1\r\n" + host + "\r\n", 405},
      {"GET / HTTP/1.1\r\n" + host + "X-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n", 431},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: 100000\r\n\r\n" + std::string(100000, 'b'),
       413},
  };
  for (const Case& c : cases) {
    const auto answer = testing_support::SendRaw(board.Port(), c.request);
    EXPECT_EQ(answer.status, c.status) << c.request.substr(0, 30);
    if (c.status == 405) {
      EXPECT_EQ(answer.allow, "GET, HEAD");
    }
  }
  const auto head = Fetch(board.Port(), "/", "HEAD");
  EXPECT_EQ(head.status, 200U);
  EXPECT_EQ(head.body, "");
  // None of it reached the host.
  EXPECT_EQ(board.console.host.plyrlist.Count(), 0);
  EXPECT_EQ(board.console.host.WAList.Count(), 0);
}

TEST(Board, AViewerPastTheLimitIsToldItIsBusy) {
  BoardHost board(board::ServerLimits{.viewers = 2});
  testing_support::EventReader first(board.Port());
  testing_support::EventReader second(board.Port());
  ASSERT_TRUE(first.Next());
  ASSERT_TRUE(second.Next());
  const auto third = Fetch(board.Port(), "/");
  EXPECT_EQ(third.status, 503U);
  EXPECT_THAT(third.body, HasSubstr("as many viewers as it serves"));
}

// A connection past the limit that sends no request is closed soon, not at the header time.
TEST(Board, ASilentConnectionPastTheLimitIsClosedSoon) {
  BoardHost board(board::ServerLimits{.viewers = 1, .headerTime = std::chrono::minutes(5)});
  testing_support::EventReader first(board.Port());
  ASSERT_TRUE(first.Next());
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket silent(io);
  silent.connect({boost::asio::ip::make_address("127.0.0.1"), board.Port()});
  const timeval bound{testing_support::kNetworkBound.count(), 0};
  ::setsockopt(silent.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  std::array<char, 64> buffer{};
  // The server's end of the stream, not the time-out of the read.
  EXPECT_EQ(::recv(silent.native_handle(), buffer.data(), buffer.size(), 0), 0);
}

}  // namespace
