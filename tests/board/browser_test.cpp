// The page in a real browser, headless Chromium, beside a host on the script link: it follows a
// whole round without a reload, draws the host's standings and reels, a hostile name stays text
// that runs nothing, and the page fits a phone's screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/board_host.h"
#include "board/headless_browser.h"
#include "board/http_client.h"
#include "board/state_json.h"
#include "fakes/files.h"

namespace {

using board::Json;

// What the page's rows say, cell by cell.
constexpr const char* kRowsOf = R"js(JSON.stringify([...document.querySelectorAll(
    "#standings tbody tr")].map(tr => [...tr.cells].map(td => td.textContent))))js";
constexpr const char* kReelTitlesOf = R"js(JSON.stringify([...document.querySelectorAll(
    "#reels tbody tr")].map(tr => [tr.cells[0].textContent,
      [...tr.querySelectorAll("svg.symbol title")].map(t => t.textContent), tr.cells[3].textContent])))js";

std::string Signed(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

TEST(Browser, ThePageFollowsARoundAndAHostileNameStaysText) {
  ASSERT_EQ(std::system("command -v chromium >/dev/null"), 0)
      << "chromium is not installed: scripts/setup.sh test installs it";
  testing_support::TempFolder folder;
  testing_support::HeadlessBrowser browser(folder.Path() / "profile");
  ASSERT_TRUE(browser.Started());
  testing_support::BoardHost board;
  const std::string hostile = "<img src=x onerror=alert(1)>";
  board.Register({"Ann", hostile, "Bob"});

  ASSERT_TRUE(browser.Open("http://127.0.0.1:" + std::to_string(board.Port()) + "/"));
  ASSERT_TRUE(browser.WaitFor("document.readyState === 'complete'"));
  // Marks that would not survive a reload, and tells of any alert.
  browser.Evaluate(
      "window.stayed = true; window.alerted = false; "
      "window.alert = () => { window.alerted = true; };");
  board.Play({"click Send 1st Spins", "chat ESP from Ann: I hold 1 1 0",
              "chat ESP from Bob: I hold 0 0 0", "click Get Holds", "click Fix Anchors",
              "click Send 2nd Spins"});
  ASSERT_TRUE(browser.WaitFor("document.getElementById('phase').textContent === 'scored'"));
  EXPECT_EQ(browser.Evaluate("window.stayed"), true) << "the page was reloaded";

  const Json state = Json::parse(testing_support::Fetch(board.Port(), "/api/state").body);
  Json rows = Json::array();
  for (const Json& row : state["standings"]) {
    const auto gained = row["placesGained"].get<std::int64_t>();
    rows.push_back({std::to_string(row["place"].get<int>()), row["name"], row["score"],
                    Signed(row["change"].get<std::int64_t>()),
                    gained > 0   ? "\u25B2" + std::to_string(gained)
                    : gained < 0 ? "\u25BC" + std::to_string(-gained)
                                 : ""});
  }
  EXPECT_EQ(Json::parse(browser.Evaluate(kRowsOf).get<std::string>()), rows);
  // The reels in the standings' order, each a picture titled with its symbol, and the results.
  Json reels = Json::array();
  for (const Json& row : state["standings"]) {
    for (const Json& round : state["reels"]) {
      if (round["name"] == row["name"])
        reels.push_back({round["name"], round["symbols"], round["result"]});
    }
  }
  EXPECT_EQ(Json::parse(browser.Evaluate(kReelTitlesOf).get<std::string>()), reels);

  // At "Next Round" the chart gains a point for each of the three players.
  board.Play({"click Next Round"});
  EXPECT_TRUE(browser.WaitFor("document.querySelectorAll('#chart circle.point').length === 3"));
  EXPECT_EQ(browser.Evaluate("window.stayed"), true) << "the page was reloaded";

  EXPECT_EQ(browser.Evaluate("document.querySelectorAll('img').length"), 0);
  EXPECT_EQ(browser.Evaluate("window.alerted"), false);

  // On a phone's screen nothing is wider than the screen, and the type stays legible.
  browser.Call("Emulation.setDeviceMetricsOverride",
               {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 3}, {"mobile", true}});
  ASSERT_TRUE(browser.WaitFor("window.innerWidth === 390"));
  EXPECT_EQ(browser.Evaluate("document.documentElement.scrollWidth <= 390"), true);
  EXPECT_EQ(browser.Evaluate("parseFloat(getComputedStyle(document.querySelector("
                             "'#standings td')).fontSize) >= 14"),
            true);
}

}  // namespace
