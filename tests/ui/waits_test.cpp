// While a command runs the window repaints and shows how far the command has come, takes no
// input (a click or key starts nothing, then or after), and a close stops the command at its
// next wait, says how far it came, then closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::WindowHost;

// Three players registered; "Send 1st Spins" waits seven times: the payout line, then a pause
// and an ESP for each player.
void RegisterThree(WindowHost& test) {
  for (const char* name : {"Ann", "Bob", "Cy"}) {
    test.script.AppendLine(std::string("ESP from ") + name + ": Register me!");
  }
  test.Click(ctl::kGetRegs.text);
  test.TakeTrace();
}

// Clicks at a widget's centre through the event queue, as the window system delivers them.
void PostClick(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(centre);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(widget, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
  }
}

TEST(Waits, InputDuringACommandStartsNothingThenOrAfter) {
  WindowHost quiet;
  RegisterThree(quiet);
  quiet.Click(ctl::kSendFirstSpins.text);
  const std::vector<std::string> undisturbed = quiet.TakeTrace();

  WindowHost test;
  RegisterThree(test);
  int wait = 0;
  test.duringWait = [&] {
    if (++wait != 2) return;
    test.Click(ctl::kListPlayers.text);                    // sent at once
    PostClick(test.Widget(ctl::kAnnounceTampering.text));  // queued, seen by the wait's events
    test.Widget(ctl::kListScores.text)->setFocus();
    QTest::keyClick(test.Widget(ctl::kListScores.text), Qt::Key_Space);
    QTest::keyClicks(test.Widget(ctl::kPayAmmt[17].text), "9");  // no edit either
    QTest::keyClick(test.Widget(ctl::kDelaySlider.text), Qt::Key_Right);
  };
  test.Click(ctl::kSendFirstSpins.text);
  test.duringWait = nullptr;
  QCoreApplication::processEvents();
  EXPECT_EQ(test.TakeTrace(), undisturbed);
  EXPECT_EQ(test.host.PayAmmt[17], "100");
  EXPECT_EQ(test.host.HScroll1().value, 2);
  // After the command the window takes input again.
  test.Click(ctl::kListPlayers.text);
  EXPECT_THAT(test.TakeTrace(), testing::Not(IsEmpty()));
}

// Tells the window's strip, and posts a click once the last step is told: after the command's
// last wait, before it ends.
class ClickAtTheLastStep final : public core::Progress {
 public:
  ClickAtTheLastStep(core::Progress& strip, QWidget* target) : strip_(strip), target_(target) {}
  void Report(const core::Activity& activity, std::ptrdiff_t done, std::ptrdiff_t total) override {
    strip_.Report(activity, done, total);
    if (done == total) PostClick(target_);
  }

 private:
  core::Progress& strip_;
  QWidget* target_;
};

TEST(Waits, InputQueuedAsACommandEndsIsDroppedNotReplayed) {
  WindowHost test;
  RegisterThree(test);
  ClickAtTheLastStep progress(test.window->Progress(), test.Widget(ctl::kListPlayers.text));
  test.host.ports.progress = &progress;
  test.Click(ctl::kSendFirstSpins.text);
  test.TakeTrace();
  QCoreApplication::processEvents();
  EXPECT_THAT(test.TakeTrace(), IsEmpty());
}

TEST(Waits, EveryWaitShowsHowFarTheCommandHasCome) {
  WindowHost test;
  RegisterThree(test);
  std::vector<std::string> shown;
  test.duringWait = [&] {
    ui::ProgressStrip& strip = test.window->Progress();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_TRUE(test.window->CommandRunning());
    const std::string bar =
        strip.Total() == 0 ? "busy"
                           : std::to_string(strip.Done()) + "/" + std::to_string(strip.Total());
    shown.push_back(strip.StatusText().toStdString() + " [" + bar + "]");
    // The window draws the model as it stands at every wait.
    for (const core::Control& control : test.host.controls.All()) {
      if (const QWidget* widget = test.Widget(control.name)) {
        EXPECT_EQ(widget->isEnabled(), test.host.controls.IsEnabled(control)) << control.name;
      }
    }
  };
  test.Click(ctl::kSendFirstSpins.text);
  EXPECT_THAT(shown,
              ElementsAre("Send 1st Spins ... [busy]", "Sending 1st spins: 0 of 3 [0/3]",
                          "Sending 1st spins: 0 of 3 [0/3]", "Sending 1st spins: 1 of 3 [1/3]",
                          "Sending 1st spins: 1 of 3 [1/3]", "Sending 1st spins: 2 of 3 [2/3]",
                          "Sending 1st spins: 2 of 3 [2/3]"));
  EXPECT_FALSE(test.window->Progress().isVisible());
}

// Busy, the window's controls look inactive while they keep the model's enabling (which the
// trace records), the busy cursor stands over it, and the strip says what runs and how the link
// stands, in words.
TEST(Waits, ABusyWindowLooksBusy) {
  WindowHost test;
  RegisterThree(test);
  const auto looksInactive = [&](const QWidget& widget) {
    const QPalette& palette = widget.palette();
    return palette.color(QPalette::Active, QPalette::ButtonText) ==
               palette.color(QPalette::Disabled, QPalette::ButtonText) &&
           palette.color(QPalette::Active, QPalette::Text) ==
               palette.color(QPalette::Disabled, QPalette::Text);
  };
  const std::vector<core::ControlName> shown = {ctl::kListPlayers, ctl::kSendSecondSpins,
                                                ctl::kPayAmmt[3], ctl::kRoster, ctl::kDelaySlider};
  test.script.QueueStatus("1");  // the payout line finds no connection; the spins go out
  test.script.QueueStatus("0");
  std::vector<std::string> links;
  test.duringWait = [&] {
    for (const core::ControlName name : shown) {
      EXPECT_TRUE(looksInactive(*test.Widget(name.text))) << name.text;
    }
    EXPECT_FALSE(looksInactive(test.window->Progress())) << "the strip itself stays readable";
    EXPECT_TRUE(test.Widget(ctl::kListPlayers.text)->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    links.push_back(test.window->Progress().LinkText().toStdString());
  };
  test.Click(ctl::kSendFirstSpins.text);
  EXPECT_THAT(links, ElementsAre("link ready", "not connected", "not connected", "link ready",
                                 "link ready", "link ready", "link ready"));
  for (const core::ControlName name : shown) {
    EXPECT_FALSE(looksInactive(*test.Widget(name.text))) << name.text;
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A line the link answers busy is retried without a wait; the window shows it meanwhile, and a
// close then stops the retry.
TEST(Waits, ALinkThatStaysBusyShowsItAndACloseEndsTheRetry) {
  WindowHost test;
  RegisterThree(test);
  test.script.QueueStatus("6");  // and no other status after it: busy from then on
  QString shown;
  QTimer close;
  close.setSingleShot(true);
  QObject::connect(&close, &QTimer::timeout, [&] {
    shown = test.window->Progress().LinkText();
    test.window->close();
  });
  test.duringWait = [&] { close.start(20); };
  test.Click(ctl::kSendFirstSpins.text);
  EXPECT_EQ(shown, QStringLiteral("link busy, retrying"));
  EXPECT_TRUE(test.closed);
  const std::vector<std::string> trace = test.TakeTrace();
  EXPECT_LT(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& line) {
                            return line.find("DapiCommunicate") != std::string::npos;
                          }),
            1000)
      << "given up at the close, not after 10,000 busy answers";
}

TEST(Waits, TheStripShowsTheLinksStatusAndItsLastNotice) {
  WindowHost test;
  RegisterThree(test);
  std::vector<std::string> shown;
  test.duringWait = [&] { shown.push_back(test.window->Progress().LinkText().toStdString()); };
  test.host.LinkStatus = "1";
  test.host.linkNotice = "disconnected: the server closed the connection; trying again in 1 s";
  test.Click(ctl::kSendFirstSpins.text);
  ASSERT_THAT(shown, testing::Not(IsEmpty()));
  EXPECT_EQ(
      shown.front(),
      "not connected \u00b7 disconnected: the server closed the connection; trying again in 1 s");
}

TEST(Waits, ACloseDuringACommandStopsItAtItsNextWaitThenCloses) {
  WindowHost test;
  RegisterThree(test);
  int wait = 0;
  test.duringWait = [&] {
    if (++wait == 4) test.window->close();  // before Bob's spin
  };
  test.Click(ctl::kSendFirstSpins.text);
  // One notice, both facts in it.
  EXPECT_THAT(
      test.notices,
      ElementsAre("Stopped after 1 of 3 first spins. The round in progress (round 1) is not "
                  "in the snapshot; no snapshot was written in this run."));
  EXPECT_TRUE(test.closed);
  EXPECT_FALSE(test.window->isVisible());
  const std::vector<std::string> trace = test.TakeTrace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), R"({"wait":1000})");
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& line) { return line.find(",2,") != line.npos; }),
            1);
}

TEST(Waits, ACloseBetweenCommandsSaysWhatTheSnapshotLacks) {
  struct Case {
    const char* name;
    bool inRound;
  };
  for (const Case c : {Case{"between rounds", false}, Case{"in a round", true}}) {
    SCOPED_TRACE(c.name);
    WindowHost test;
    RegisterThree(test);
    if (c.inRound) test.Click(ctl::kSendFirstSpins.text);
    test.window->close();
    EXPECT_TRUE(test.closed);
    if (c.inRound) {
      EXPECT_THAT(test.notices, ElementsAre("The round in progress (round 1) is not in the "
                                            "snapshot; no snapshot was written in this run."));
    } else {
      EXPECT_THAT(test.notices, IsEmpty());
    }
  }
}

// A close while "Next Round" announces its snapshot stops the command after the file was
// written whole: the same bytes as a round that ran to its end.
TEST(Waits, ACloseDuringTheSnapshotsAnnouncementLeavesTheRecoveryFileWhole) {
  const auto playRound = [](WindowHost& test) {
    RegisterThree(test);
    for (const core::ControlName button :
         {ctl::kSendFirstSpins, ctl::kGetHolds, ctl::kFixAnchors, ctl::kSendSecondSpins}) {
      test.Click(button.text);
    }
  };
  WindowHost whole;
  playRound(whole);
  whole.Click(ctl::kNextRound.text);
  const std::string written = testing_support::ReadBytes(whole.data.Path() / "vantorhoster.ini");
  ASSERT_FALSE(written.empty());

  WindowHost test;
  playRound(test);
  test.duringWait = [&] { test.window->close(); };
  test.Click(ctl::kNextRound.text);
  EXPECT_TRUE(test.closed);
  EXPECT_EQ(testing_support::ReadBytes(test.data.Path() / "vantorhoster.ini"), written);
}

}  // namespace
