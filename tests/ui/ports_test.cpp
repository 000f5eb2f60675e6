// The window's own ports: a modal message box the operator answers, and the stay-on-top hint;
// each tells the port it wraps first, so that the trace sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/host_console.h"
#include "support/test_host.h"
#include "ui/window_ports.h"

namespace {

using testing::ElementsAre;

TEST(WindowPorts, AMessageBoxIsModalWithTheTitleAndOneOkThatTheOperatorAnswers) {
  testing_support::RecordingOperator traced;
  ui::MessageBoxOperator messages(traced);
  QWidget window;
  window.show();
  messages.SetWindow(&window, nullptr);
  bool answered = false;
  // ShowMessage blocks until the box is answered, so the checks are queued beforehand; the zero
  // timer fires once the box's own event loop runs, with the box as the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle().toStdString(), core::kApplicationTitle);
    EXPECT_EQ(box->text(), QStringLiteral("<b>not markup</b>"));
    // Qt's default format would guess rich text from the tags, and text() returns the same string
    // either way, so only the format shows that the tags appear literally.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->parentWidget(), &window);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    // Pressing Ok ends the modal loop and lets ShowMessage return.
    box->buttons().front()->click();
    answered = true;
  });
  messages.ShowMessage("<b>not markup</b>");
  // A failed ASSERT leaves only the lambda, so this flag shows that it ran to its end.
  EXPECT_TRUE(answered);
  EXPECT_THAT(traced.boxes, ElementsAre("<b>not markup</b>"));
}

TEST(WindowPorts, StayOnTopSetsTheWindowsHintAndKeepsItShown) {
  testing_support::RecordingWindowSystem traced;
  ui::StayOnTopHint windows(traced);
  QWidget window;
  window.show();
  windows.SetWindow(&window);
  windows.SetTopMost(true);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a visible window when its flags change, so it must be shown again afterwards.
  EXPECT_TRUE(window.isVisible());
  windows.SetTopMost(false);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_THAT(traced.topMostCalls, ElementsAre(true, false));
}

}  // namespace
