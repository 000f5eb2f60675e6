// The window draws the model: every control with an on-screen form stands at its design place
// (15 twips a pixel at 96 dpi), shown, enabled and captioned as the model has it, in every fold
// and panel state; the hidden state has no form at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "ui/control_widget.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing_support::WindowHost;

// Integer division drops the remainder: a left of 100 twips becomes pixel 6.
QRect Pixels(const core::Control& control) {
  return {control.left / 15, control.top / 15, control.width / 15, control.height / 15};
}

// Gives an empty string for any widget that is not a label, button or group box;
// ExpectWindowDrawsModel relies on that to pass over widgets without a caption.
QString Caption(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  return {};
}

// Every control as the window draws it, against the model.
void ExpectWindowDrawsModel(const WindowHost& test) {
  const core::Controls& controls = test.host.controls;
  for (const core::Control& control : controls.All()) {
    SCOPED_TRACE(control.name);
    const QWidget* widget = test.Widget(control.name);
    if (!ui::HasOnScreenForm(control)) {
      EXPECT_EQ(widget, nullptr);
      continue;
    }
    // A missing widget ends this function here, because the checks below dereference it; the
    // caller then goes on with its own checks.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), Pixels(control));
    // isVisibleTo answers relative to the window, so the result does not depend on whether the
    // window itself is shown.
    EXPECT_EQ(widget->isVisibleTo(test.window.get()), controls.IsVisible(control));
    EXPECT_EQ(widget->isEnabled(), controls.IsEnabled(control));
    // Text on either side forces the comparison. A model caption on a widget kind that Caption
    // cannot read therefore fails instead of being skipped.
    if (!Caption(*widget).isEmpty() || !control.caption.empty()) {
      // Button texts double an ampersand to show one, so the pair is folded back before it is
      // compared with the model.
      EXPECT_EQ(Caption(*widget).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString(),
                control.caption);
    }
  }
}

TEST(Layout, TheWindowDrawsTheModelInEveryFoldAndPanelState) {
  struct State {
    const char* name;
    std::vector<core::ControlName> clicks;
    // Pixels at 96 dpi: the model's outer size less the design's frame of 6 x 25 pixels.
    QSize client;
    bool payoutsShown = false;
  };
  const std::vector<State> states = {
      {"start", {}, {552, 311}},
      {"folded", {ctl::kFoldButton}, {434, 311}},
      {"unfolded again", {ctl::kFoldButton, ctl::kFoldButton}, {548, 311}},
      {"payout panel shown", {ctl::kShowHidePayouts}, {552, 528}, true},
      {"payout panel shown while folded",
       {ctl::kFoldButton, ctl::kShowHidePayouts},
       {548, 528},
       true},
      {"folded with the payout panel shown", {ctl::kShowHidePayouts, ctl::kFoldButton}, {434, 311}},
      {"blocked panel shown", {ctl::kClearDel}, {552, 311}},
      {"blocked panel hidden again", {ctl::kClearDel, ctl::kHideMenu}, {552, 311}},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    WindowHost test;
    for (const core::ControlName click : state.clicks) test.Click(click.text);
    ExpectWindowDrawsModel(test);
    EXPECT_EQ(test.window->size(), state.client);
    // The client area ends just above the payout panel, or shows it whole; the main area always.
    const QRect client = test.window->rect();
    const QRect payouts = test.Widget(ctl::kPayoutFrame.text)->geometry();
    EXPECT_EQ(client.contains(payouts), state.payoutsShown);
    EXPECT_EQ(client.intersects(payouts), state.payoutsShown);
    EXPECT_TRUE(client.contains(test.Widget(ctl::kRoundFrame.text)->geometry()));
    EXPECT_EQ(test.window->minimumSize(), test.window->maximumSize()) << "fixed size";
  }
}

// The right-hand column's edge lies one pixel over Frame1, Frame2 and the score list: their right
// border shows in the window as each draws it alone.
TEST(Layout, TheDesignsOverlapsCutNoBorder) {
  WindowHost test;
  const QImage window = test.window->grab().toImage();
  for (const core::ControlName name : {ctl::kDelayFrame, ctl::kRoundFrame, ctl::kScores}) {
    SCOPED_TRACE(name.text);
    QWidget* widget = test.Widget(name.text);
    const QImage alone = widget->grab().toImage();
    const QRect place = widget->geometry();
    for (int y = 0; y < place.height(); ++y) {
      ASSERT_EQ(window.pixel(place.right(), place.top() + y), alone.pixel(place.width() - 1, y))
          << "row " << y;
    }
  }
}

// Opens the payout and blocked panels first, so that their captions are measured in the shown
// state. Controls without a widget or a caption have nothing to measure.
TEST(Layout, EveryCaptionFitsItsDesignSize) {
  WindowHost test;
  test.Click(ctl::kShowHidePayouts.text);
  test.Click(ctl::kClearDel.text);
  for (const core::Control& control : test.host.controls.All()) {
    const QWidget* widget = test.Widget(control.name);
    if (widget == nullptr || control.caption.empty()) continue;
    EXPECT_LE(ui::CaptionWidth(*widget), ui::CaptionRoom(*widget)) << control.name;
  }
}

TEST(Layout, CaptionsShowAsTheModelMeansThem) {
  WindowHost test;
  const auto text = [&](core::ControlName name) {
    return qobject_cast<QAbstractButton*>(test.Widget(name.text))->text();
  };
  // One ampersand on screen: Qt would read a single one as a mnemonic.
  EXPECT_EQ(text(ctl::kRelink), QStringLiteral("Re-link Hoster && MW"));
  EXPECT_EQ(test.window->windowTitle().toStdString(), core::kWindowCaption);
  EXPECT_EQ(text(ctl::kListTriples), QStringLiteral("List Triples / Devils"));
  // The caption already names devils at the start, so mode 0 has to take the words away and mode 2
  // has to bring them back; both directions are checked.
  test.Click(ctl::kMode[2].text);
  test.Click(ctl::kMode[0].text);
  EXPECT_EQ(text(ctl::kListTriples), QStringLiteral("List Triples"));
  EXPECT_EQ(test.host.mode, core::kNoSpecials);
  test.Click(ctl::kMode[2].text);
  EXPECT_EQ(text(ctl::kListTriples), QStringLiteral("List Triples / Devils"));
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(test.Widget(ctl::kMode[2].text))->isChecked());
}

// The "Deleted/Blocked" panel covers the right-hand buttons from "Draw DP" down to "Show/Hide
// Payouts" and no others; those it covers cannot be clicked.
TEST(Layout, TheBlockedPanelCoversExactlyDrawDpToShowHidePayouts) {
  WindowHost test;
  test.Click(ctl::kClearDel.text);
  const QWidget* panel = test.Widget(ctl::kBlockedPanel.text);
  const QWidget* column = test.Widget(ctl::kRightColumn.text);
  std::vector<std::string> covered;
  // ElementsAre below checks order as well as content, so the result depends on the order of the
  // column's children, which Qt changes when a child is raised or lowered.
  for (const QObject* child : column->children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget == nullptr) continue;
    // A child's position is relative to the column, so it is mapped to the window before the
    // comparison. The panel's geometry is taken as it is, which fits only while the panel is a
    // direct child of the window.
    const QRect inWindow(widget->mapTo(test.window.get(), QPoint(0, 0)), widget->size());
    if (inWindow.intersects(panel->geometry())) {
      const auto* button = qobject_cast<const QAbstractButton*>(widget);
      covered.push_back(button->text().toStdString());
    }
  }
  EXPECT_THAT(covered, testing::ElementsAre("Draw DP", "List DP Winners", "List Scores",
                                            "List Top 3 Scores", "Clear Del", "Show/Hide Payouts"));
  test.host.plyrlist.Append("Ann");
  test.host.scorelist.Append("5000");
  // Empties the trace, so that what is read below comes from the two clicks alone.
  test.TakeTrace();
  test.Click(ctl::kListScores.text);    // behind the panel: nothing
  test.Click(ctl::kDeletePlayer.text);  // beside it: a message box (no player selected)
  // Each also holds for an empty trace, so the check for a non-empty one is what proves that the
  // click beside the panel worked.
  EXPECT_THAT(test.TakeTrace(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                               testing::Each(testing::StartsWith(R"({"box":)"))));
}

TEST(Layout, EveryScoreStandsBesideItsNameAsTheListsScroll) {
  for (const int players : {8, 171}) {
    SCOPED_TRACE(players);
    WindowHost test;
    for (int i = 0; i < players; ++i) {
      test.host.plyrlist.Append("Player " + std::to_string(i));
      test.host.scorelist.Append(std::to_string(5000 + i));
    }
    // The rows went straight into the model, without a click, so the window has to be told to draw
    // them.
    test.window->Refresh();
    auto* names = qobject_cast<QListWidget*>(test.Widget(ctl::kRoster.text));
    auto* scores = qobject_cast<QListWidget*>(test.Widget(ctl::kScores.text));
    ASSERT_EQ(scores->count(), players);
    // The tops are measured in each list's viewport, so they agree only when both lists have
    // scrolled equally far.
    const auto sideBySide = [&](int row) {
      EXPECT_EQ(names->visualItemRect(names->item(row)).top(),
                scores->visualItemRect(scores->item(row)).top());
    };
    // Scrolls the names and checks a middle row, then scrolls the scores and checks the last one,
    // so each list has to move the other. With 171 players these are rows 85 and 170.
    names->verticalScrollBar()->setValue(names->verticalScrollBar()->maximum() / 2);
    sideBySide(players / 2);
    scores->verticalScrollBar()->setValue(scores->verticalScrollBar()->maximum());
    EXPECT_EQ(names->verticalScrollBar()->value(), names->verticalScrollBar()->maximum());
    sideBySide(players - 1);
  }
}

}  // namespace
