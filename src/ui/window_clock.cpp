#include "ui/window_clock.h"

#include <QCoreApplication>
#include <QTimer>

namespace ui {

void WindowClock::Interrupt() {
  if (loop_ != nullptr) loop_->quit();
}

void WindowClock::Sleep(int milliseconds) {
  if (onWait_) onWait_();
  if (pace_ == Pace::Instant) {
    Inner().Sleep(milliseconds);
    QCoreApplication::processEvents();
    return;
  }
  // A close seen while the windows were drawn has raised the stop already.
  if (stop_.Raised()) return;
  QEventLoop loop;
  QTimer end;
  end.setSingleShot(true);
  end.setTimerType(Qt::PreciseTimer);
  QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
  end.start(milliseconds);
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

}  // namespace ui
