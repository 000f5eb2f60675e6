// On the real clock a wait runs the event loop for its length, so that the windows keep
// painting; a close interrupts it, and a stop raised before it starts ends it at once.
#include "ui/window_clock.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/clocks.h"

namespace {

TEST(WindowClock, ARealTimeWaitSeesEventsAndEndsWhenInterrupted) {
  core::StopRequest stop;
  core::SystemClock system;
  ui::WindowClock clock(system, ui::WindowClock::Pace::RealTime, stop);
  int drawn = 0;
  clock.OnWait([&] { ++drawn; });
  bool seen = false;
  QTimer::singleShot(0, [&] {
    seen = true;  // an event, as a repaint is, handled inside the wait
    clock.Interrupt();
  });
  const std::int64_t before = system.NowMs();
  clock.Sleep(600000);
  EXPECT_TRUE(seen);
  EXPECT_LT(system.NowMs() - before, 60000);

  stop.Raise();
  clock.Sleep(600000);
  EXPECT_EQ(drawn, 2);
  EXPECT_LT(system.NowMs() - before, 60000);
}

}  // namespace
