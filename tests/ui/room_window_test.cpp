// The room window shows the room's chat as it grows, the simulated players, a line to speak as
// a player or add a scripted chat line, and the odds for the settings as the operator edits them.
#include "ui/room_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "core/control_names.h"
#include "link/machine_messages.h"
#include "sim_room/sim_players.h"
#include "sim_room/world.h"
#include "sim_room/world_random.h"
#include "ui/players_view.h"
#include "ui/window_fixture.h"
#include "wadapi/wadapi.h"

namespace {

namespace ctl = core::ctl;
using testing::HasSubstr;
using testing_support::WindowHost;

TEST(RoomWindow, TheScriptedRoomShowsItsChatAndTakesChatLines) {
  WindowHost test;
  ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
  // Ties the room to the host window's redraws, so the click on the payouts button below reaches
  // the chat view without a call to Refresh.
  QObject::connect(test.window.get(), &ui::HostWindow::Drawn, &room, &ui::RoomWindow::Refresh);
  room.Enter(-1, false, QStringLiteral("Ann: Grüße"));
  // The entered text is stored with one byte per character, FC and DF for the two letters outside
  // ASCII. The literal is split because a hex escape takes in every hex digit that follows, and
  // the "e" would become part of it.
  EXPECT_EQ(test.script.Text(),
            "Ann: Gr\xfc\xdf"
            "e\r\n");  // as the console's chat adds it
  test.Click(ctl::kSendPayouts.text);
  EXPECT_EQ(room.ChatText().split('\n').size(), 2);
  EXPECT_THAT(room.ChatText().toStdString(), testing::StartsWith("Ann: Grüße\nKeeper: Payouts:"));
  test.script.SetText("new\r\n");
  // SetText changes the script without a redraw of the host window, so the room has to be
  // refreshed by hand.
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
  // Selecting everything makes the typed digits replace the old score instead of adding to it.
  startPoint->selectAll();
  QTest::keyClicks(startPoint, "4000");
  test.Click(ctl::kMode[2].text);
  EXPECT_EQ(room.Odds().Heading(),
            QStringLiteral("Odds of one round at score 4000: Wild + Devils, wild x1, devil x1"));
  EXPECT_NE(room.Odds().Cell(2, 2), doublesBefore);
  // Leaves "4000x" in the field. No click follows, so the edit alone has to update the heading.
  QTest::keyClicks(startPoint, "x");
  EXPECT_THAT(room.Odds().Heading().toStdString(), HasSubstr("the Start Point is not a number"));
}

// A payout that is not a number is named in place of odds computed on it as 0; the table keeps
// its three rows one line high, with odds or without.
TEST(RoomWindow, TheOddsNameAPayoutThatIsNotANumber) {
  struct Case {
    core::ControlName field;
    const char* typed;
    const char* heading;
  };
  const Case cases[] = {
      {ctl::kPayAmmt[5], "7,000",
       R"(Odds of one round: the payout "Gold Bar" (PayAmmt(5)) is not a number: "7,000")"},
      {ctl::kPayAmmt[1], "",
       R"(Odds of one round: the payout "7" (PayAmmt(1)) is not a number: "")"},
      {ctl::kPayAmmt[17], "1 00",
       R"(Odds of one round: the payout "Cost/Rnd" (PayAmmt(17)) is not a number: "1 00")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WindowHost test;
    ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
    QObject::connect(test.window.get(), &ui::HostWindow::Drawn, &room, &ui::RoomWindow::Refresh);
    room.show();
    auto* table = room.Odds().findChild<QTableWidget*>();
    const auto expectRowsOneLineHigh = [table] {
      const int line = table->verticalHeader()->defaultSectionSize();
      for (int row = 0; row < table->rowCount(); ++row) EXPECT_EQ(table->rowHeight(row), line);
      EXPECT_EQ(table->viewport()->height(), table->rowCount() * line);
    };
    expectRowsOneLineHigh();
    auto* field = qobject_cast<QLineEdit*>(test.Widget(c.field.text));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, c.typed);
    EXPECT_EQ(room.Odds().Heading(), QString::fromUtf8(c.heading));
    EXPECT_EQ(room.Odds().Cell(2, 2), QString());
    expectRowsOneLineHigh();
  }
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
  const std::string first(world.Players().Name(0));
  EXPECT_EQ(room.Players()->verticalHeaderItem(0)->text().toStdString(), first);
  EXPECT_EQ(room.Players()->item(0, 0)->text(), QStringLiteral("no"));
  // A machine's reels show each code with its symbol.
  world.DapiCommunicate(
      "t", wadapi::kEsp, first.c_str(),
      hostlink::BuildSpinMessage(hostlink::SpinKind::First, "05", "00", "15", "5000").c_str());
  room.Refresh();
  EXPECT_EQ(room.Players()->item(0, 1)->text(), QStringLiteral("05 Gold Bar · 00 WILD · 15 Devil"));
  room.Enter(0, true, QStringLiteral("Register me!"));
  room.Enter(1, false, QStringLiteral("hello"));
  EXPECT_THAT(room.ChatText().toStdString(),
              HasSubstr("ESP from " + first + ": Register me!\n" +
                        std::string(world.Players().Name(1)) + ": hello"));
}

// A room of many players in a small window: the rows scroll, and the names stand in the row
// header, in sight however far the columns scroll.
TEST(RoomWindow, ThePlayersScrollWithTheirNamesInSight) {
  WindowHost test;
  simroom::SimOptions options;
  options.players = 60;
  options.seed = 1;
  options.nowMs = [&test] { return test.clock.NowMs(); };
  simroom::SimWorld world(std::move(options));
  ui::RoomWindow room(test.host, ui::Room{&world, nullptr});
  room.resize(360, 520);
  room.show();
  QTableWidget& players = *room.Players();
  EXPECT_GT(players.verticalScrollBar()->maximum(), 0);
  players.horizontalScrollBar()->setValue(players.horizontalScrollBar()->maximum());
  players.verticalScrollBar()->setValue(players.verticalScrollBar()->maximum());
  const QHeaderView& names = *players.verticalHeader();
  ASSERT_TRUE(names.isVisible());
  const std::string lastName(world.Players().Name(world.Players().Count() - 1));
  EXPECT_EQ(
      names.model()->headerData(players.rowCount() - 1, Qt::Vertical).toString().toStdString(),
      lastName);
  EXPECT_GE(names.width(), names.fontMetrics().horizontalAdvance(QString::fromStdString(lastName)));
}

// A name of hundreds of characters is cut short in the row header, whole in its tip, and leaves
// the columns their room.
TEST(RoomWindow, ALongNameLeavesTheColumnsTheirRoom) {
  simroom::SimRandom random(1);
  const std::string longName(500, 'L');
  const simroom::SimPlayers players({"Ann", longName}, random, [](const simroom::PlannedAct&) {});
  ui::PlayersView view(nullptr);
  view.resize(600, 200);
  view.Draw(players);
  view.show();
  EXPECT_LT(view.verticalHeader()->width(), view.width() / 2);
  EXPECT_EQ(view.verticalHeaderItem(1)->toolTip().toStdString(), longName);
}

// The room window's contents follow its size; a chat line longer than the window wraps at its
// width, between words or, without any, anywhere, so that nothing lies beyond a horizontal scroll.
TEST(RoomWindow, TheContentsFollowTheWindowsSizeAndTheChatWraps) {
  WindowHost test;
  ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
  room.resize(420, 480);
  room.show();
  auto* chat = room.findChild<QPlainTextEdit*>();
  const std::string words = "Keeper: " + [] {
    std::string text;
    for (int word = 0; word < 60; ++word) text += "payout ";
    return text;
  }();
  room.AddChatLine(words);
  room.AddChatLine("Keeper: " + std::string(400, 'x'));
  const auto expectWrapped = [chat] {
    EXPECT_EQ(chat->horizontalScrollBar()->maximum(), 0);
    for (QTextBlock block = chat->document()->begin(); block.isValid(); block = block.next()) {
      const QRectF shown = chat->document()->documentLayout()->blockBoundingRect(block);
      EXPECT_LE(shown.width(), chat->viewport()->width());
      EXPECT_GT(block.layout()->lineCount(), 1);
    }
  };
  expectWrapped();
  const QSize chatBefore = chat->size();
  const int oddsBefore = room.Odds().width();
  room.resize(820, 880);
  EXPECT_EQ(chat->width() - chatBefore.width(), 400);
  EXPECT_GT(chat->height(), chatBefore.height());
  EXPECT_EQ(room.Odds().width() - oddsBefore, 400);
  expectWrapped();
}

// Whatever Tab reaches in the room window has a name a screen reader says.
TEST(RoomWindow, EveryControlTabReachesHasAName) {
  WindowHost test;
  simroom::SimOptions options;
  options.seed = 1;
  options.nowMs = [&test] { return test.clock.NowMs(); };
  simroom::SimWorld world(std::move(options));
  ui::RoomWindow room(test.host, ui::Room{&world, nullptr});
  int reached = 0;
  for (QWidget* widget : room.findChildren<QWidget*>()) {
    // A list's popup is a window of its own, named by its list.
    if ((widget->focusPolicy() & Qt::TabFocus) == 0 || widget->window() != &room) continue;
    ++reached;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->text(QAccessible::Name).isEmpty()) << widget->metaObject()->className();
  }
  EXPECT_EQ(reached, 6);  // the chat, the players, as whom, how, the line and its button
}

// Enter in the line sends it, as the button does.
TEST(RoomWindow, EnterSendsTheLine) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    WindowHost test;
    ui::RoomWindow room(test.host, ui::Room{nullptr, &test.script});
    auto* line = room.findChild<QLineEdit*>();
    QTest::keyClicks(line, "Ann: hi");
    QTest::keyClick(line, key);
    EXPECT_EQ(test.script.Text(), "Ann: hi\r\n") << key;
    EXPECT_EQ(line->text(), QString());
  }
}

}  // namespace
