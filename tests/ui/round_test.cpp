// A round played by clicks in the window traces exactly as the same round played through the
// console, and the window shows the round buttons' enabling after each command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "console/console_session.h"
#include "core/control_names.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing::ElementsAre;
using testing_support::TracedHost;
using testing_support::WindowHost;

// The trace without the console's answers to its own lines, which the window has no lines for.
std::vector<std::string> HostEvents(const std::vector<std::string>& trace) {
  std::vector<std::string> events;
  for (const std::string& line : trace) {
    if (!line.starts_with(R"({"ok":)")) events.push_back(line);
  }
  return events;
}

// The round buttons and sliders that the window shows enabled.
std::vector<std::string> EnabledRoundControls(const WindowHost& test) {
  std::vector<std::string> enabled;
  for (const core::ControlName name :
       {ctl::kStartCallRegs, ctl::kGetRegs, ctl::kSendFirstSpins, ctl::kGetHolds, ctl::kFixAnchors,
        ctl::kSendSecondSpins, ctl::kResendAll, ctl::kResendOne, ctl::kListTriples, ctl::kNextRound,
        ctl::kDevilSlider, ctl::kWildSlider}) {
    if (test.Widget(name.text)->isEnabled()) enabled.emplace_back(name.text);
  }
  return enabled;
}

// One act of the operator: as a console line, and in the window; then the round controls the
// window shows enabled, when the act is a round command.
struct Act {
  std::string line;
  std::function<void(WindowHost&)> inWindow;
  std::vector<std::string> enabledAfter;
};

Act Chat(const std::string& text) {
  return {"chat " + text, [text](WindowHost& w) { w.script.AppendLine(text); }, {}};
}

Act Click(core::ControlName name, const std::string& caption, std::vector<std::string> enabled) {
  return {"click " + caption, [name](WindowHost& w) { w.Click(name.text); }, std::move(enabled)};
}

TEST(Round, AWholeRoundByClicksTracesAsTheConsolePlaysItWithTheSameEnabling) {
  const std::vector<Act> acts = {
      {"slide HScroll1 3",
       [](WindowHost& w) {
         qobject_cast<QScrollBar*>(w.Widget(ctl::kDelaySlider.text))->setValue(3);
       },
       {}},
      {"set PayAmmt(17) 150",
       [](WindowHost& w) {
         auto* field = qobject_cast<QLineEdit*>(w.Widget(ctl::kPayAmmt[17].text));
         field->selectAll();
         QTest::keyClicks(field, "150");
       },
       {}},
      {"mode 2", [](WindowHost& w) { w.Click(ctl::kMode[2].text); }, {}},
      // Not a number: the command that reads the field tells the operator, as in the console.
      {"set PayAmmt(3) 9k",
       [](WindowHost& w) {
         QTest::keyClicks(qobject_cast<QLineEdit*>(w.Widget(ctl::kPayAmmt[3].text)), "k");
       },
       {}},
      Click(ctl::kSavePayouts, "[ Save ]", {}),
      {"set PayAmmt(3) 9000",
       [](WindowHost& w) {
         QTest::keyClick(qobject_cast<QLineEdit*>(w.Widget(ctl::kPayAmmt[3].text)),
                         Qt::Key_Backspace);
       },
       {}},
      Click(ctl::kStartCallRegs, "START/Call Regs", {"START", "Command2", "HScroll2", "HScroll3"}),
      Chat("ESP from Ann: Register me!"),
      Chat("ESP from Bob: Register me!"),
      Chat("ESP from Cy: Register me!"),
      Click(ctl::kGetRegs, "Get Regs", {"START", "Command2", "Command3", "HScroll2", "HScroll3"}),
      {"select plyrlist 1",
       [](WindowHost& w) {
         qobject_cast<QListWidget*>(w.Widget(ctl::kRoster.text))->setCurrentRow(1);
       },
       {}},
      Click(ctl::kSendFirstSpins, "Send 1st Spins", {"Command4", "ResendAll", "ResendOne"}),
      Click(ctl::kResendOne, "Resend Plyr's Spin", {"Command4", "ResendAll", "ResendOne"}),
      Chat("ESP from Ann: I hold 1 1 0"),
      Chat("ESP from Cy: I hold 0 0 1"),
      Click(ctl::kGetHolds, "Get Holds", {"Command4", "Command7", "ResendAll", "ResendOne"}),
      Click(ctl::kFixAnchors, "Fix Anchors",
            {"Command4", "Command7", "Command8", "ResendAll", "ResendOne"}),
      Click(ctl::kSendSecondSpins, "Send 2nd Spins",
            {"Command7", "ResendAll", "ResendOne", "Command5", "Command6"}),
      Click(ctl::kListTriples, "List Triples / Devils",
            {"Command7", "ResendAll", "ResendOne", "Command5", "Command6", "HScroll2", "HScroll3"}),
      Click(ctl::kNextRound, "Next Round", {"START", "Command2", "HScroll2", "HScroll3"}),
  };

  TracedHost console;
  console::ConsoleSession session(console::SessionParts{console.host, console.trace, console.quiet,
                                                        &console.script, nullptr, ""});
  for (const Act& act : acts) {
    ASSERT_EQ(session.RunLine(act.line), console::LineOutcome::Done) << act.line;
  }
  const std::vector<std::string> expected = HostEvents(console.TakeTrace());

  WindowHost window;
  for (const Act& act : acts) {
    SCOPED_TRACE(act.line);
    act.inWindow(window);
    if (!act.enabledAfter.empty()) {
      EXPECT_EQ(EnabledRoundControls(window), act.enabledAfter);
    }
  }
  const std::vector<std::string> traced = window.TakeTrace();
  ASSERT_GT(expected.size(), 60U);
  EXPECT_EQ(traced, expected);
  EXPECT_EQ(window.host.RoundBox[0], "2");
}

}  // namespace
