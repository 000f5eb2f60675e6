// The room window shows the room's chat as it grows, the simulated players, a line to speak as
// a player or add a scripted chat line, and the odds for the settings as the operator edits them.
#include "ui/room_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/control_names.h"
#include "sim_room/world.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing::HasSubstr;
using testing_support::WindowHost;

TEST(RoomWindow, TheScriptedRoomShowsItsChatAndTakesChatLines) {
  WindowHost test;
  ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
  QObject::connect(test.window.get(), &ui::HostWindow::Drawn, &room, &ui::RoomWindow::Refresh);
  room.Enter(-1, false, QStringLiteral("Ann: Grüße"));
  EXPECT_EQ(test.script.Text(),
            "Ann: Gr\xfc\xdf"
            "e\r\n");  // as the console's chat adds it
  test.Click(ctl::kSendPayouts.text);
  EXPECT_EQ(room.ChatText().split('\n').size(), 2);
  EXPECT_THAT(room.ChatText().toStdString(), testing::StartsWith("Ann: Grüße\nKeeper: Payouts:"));
  test.script.SetText("new\r\n");
  room.Refresh();
  EXPECT_EQ(room.ChatText(), QStringLiteral("new"));
}

TEST(RoomWindow, TheOddsFollowTheSettingsAsTheOperatorEditsThem) {
  WindowHost test;
  ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
  QObject::connect(test.window.get(), &ui::HostWindow::Drawn, &room, &ui::RoomWindow::Refresh);
  EXPECT_EQ(room.Odds().Heading(),
            QStringLiteral("Odds of one round at score 5000: Wild Reel, wild x1, devil x1"));
  const QString doublesBefore = room.Odds().Cell(2, 2);
  auto* startPoint = qobject_cast<QLineEdit*>(test.Widget(ctl::kPayAmmt[18].text));
  startPoint->selectAll();
  QTest::keyClicks(startPoint, "4000");
  test.Click(ctl::kMode[2].text);
  EXPECT_EQ(room.Odds().Heading(),
            QStringLiteral("Odds of one round at score 4000: Wild + Devils, wild x1, devil x1"));
  EXPECT_NE(room.Odds().Cell(2, 2), doublesBefore);
  QTest::keyClicks(startPoint, "x");
  EXPECT_THAT(room.Odds().Heading().toStdString(), HasSubstr("the Start Point is not a number"));
  // A payout that is not a number is named in place of odds computed on it as 0.
  QTest::keyClick(startPoint, Qt::Key_Backspace);
  QTest::keyClicks(qobject_cast<QLineEdit*>(test.Widget(ctl::kPayAmmt[1].text)), "x");
  EXPECT_EQ(room.Odds().Heading(),
            QStringLiteral(
                R"(Odds of one round: the payout "7" (PayAmmt(1)) is not a number: "20000x")"));
  EXPECT_EQ(room.Odds().Cell(2, 2), QString());
}

TEST(RoomWindow, TheSimulatedRoomShowsItsPlayersAndSpeaksAsThem) {
  WindowHost test;
  ui::RoomWindow* shown = nullptr;
  simroom::SimOptions options;
  options.players = 3;
  options.seed = 1;
  options.nowMs = [&test] { return test.clock.NowMs(); };
  options.onWindowLine = [&shown](const std::string& line) {
    if (shown != nullptr) shown->AddChatLine(line);
  };
  simroom::SimWorld world(std::move(options));
  ui::RoomWindow room(test.host, ui::Room{&world, nullptr});
  shown = &room;
  ASSERT_EQ(room.Players()->rowCount(), 3);
  const std::string first = world.Players().Name(0);
  EXPECT_EQ(room.Players()->item(0, 0)->text().toStdString(), first);
  EXPECT_EQ(room.Players()->item(0, 1)->text(), QStringLiteral("no"));
  room.Enter(0, true, QStringLiteral("Register me!"));
  room.Enter(1, false, QStringLiteral("hello"));
  EXPECT_THAT(room.ChatText().toStdString(), HasSubstr("ESP from " + first + ": Register me!\n" +
                                                       world.Players().Name(1) + ": hello"));
}

}  // namespace
