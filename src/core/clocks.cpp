/*
 * Tells time and waits in two ways behind one interface: the system clock blocks the calling
 * thread and reads the machine's clocks, while the virtual clock returns at once and counts the
 * asked milliseconds as passed.
 */
#include "core/clocks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace core {

void SystemClock::Sleep(int milliseconds) {
  // Slept in short slices, so that a stop requested from any thread ends the wait soon.
  constexpr std::chrono::milliseconds kSlice{10};
  // A fixed deadline keeps oversleeping in one slice from adding up over the wait, and changes to
  // the wall clock do not move it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (stop_ == nullptr || !stop_->Raised()) {
    const auto left = end - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kSlice));
  }
}

std::int64_t SystemClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double SystemClock::SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds));
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction.count();
}

void VirtualClock::Sleep(int milliseconds) {
  if (keepWaits_) waits_.push_back(milliseconds);
  now_ += milliseconds;
}

double VirtualClock::SecondsSinceMidnight() {
  // The time of day wraps at midnight: a start of 86399 plus 2000 ms gives 1.
  return std::fmod(timeOfDay_ + static_cast<double>(now_) / 1000.0, 86400.0);
}

}  // namespace core
