// The host's clock in the window. The host is single-threaded and its waits block commands; in
// the window a wait runs a local event loop for its length, so that both windows repaint, the
// link's room moves on and a close is seen, while the input guard drops the operator's input.
#pragma once

#include <QEventLoop>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/ports.h"

namespace ui {

class WindowClock final : public core::ClockThrough {
 public:
  enum class Pace {
    RealTime,  // a wait lasts its length on the system clock
    Instant,   // a wait advances a virtual clock and lets the windows repaint once (--fast)
  };
  // time tells the time: the system clock, or under Instant the virtual clock it advances.
  WindowClock(core::Clock& time, Pace pace, const core::StopRequest& stop)
      : ClockThrough(time), pace_(pace), stop_(stop) {}

  // Called at the start of every wait: the windows draw the model as it stands.
  void OnWait(std::function<void()> onWait) { onWait_ = std::move(onWait); }
  // Ends the wait in progress now; the stop request then ends the command.
  void Interrupt();

  void Sleep(int milliseconds) override;

 private:
  Pace pace_;
  const core::StopRequest& stop_;
  std::function<void()> onWait_;
  QPointer<QEventLoop> loop_;
};

}  // namespace ui
