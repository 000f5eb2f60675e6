// The two clocks: the real one, and a virtual one that advances only by the waits it is given.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ports.h"

namespace core {

class SystemClock final : public Clock {
 public:
  // A wait ends early, within a few milliseconds, once stop is raised.
  explicit SystemClock(const StopRequest* stop = nullptr) : stop_(stop) {}
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override;
  std::int64_t RealMs() override { return NowMs(); }
  double SecondsSinceMidnight() override;

 private:
  const StopRequest* stop_;
};

class VirtualClock final : public Clock {
 public:
  // Dropped keeps no record, for runs of any length that never ask for one.
  enum class WaitRecord { Kept, Dropped };
  // RealMs passes through real's; without one, real time is the virtual time.
  explicit VirtualClock(double secondsSinceMidnight = 0.0, WaitRecord record = WaitRecord::Kept,
                        Clock* real = nullptr)
      : timeOfDay_(secondsSinceMidnight), keepWaits_(record == WaitRecord::Kept), real_(real) {}
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override { return now_; }
  std::int64_t RealMs() override { return real_ != nullptr ? real_->RealMs() : now_; }
  double SecondsSinceMidnight() override;
  [[nodiscard]] const std::vector<int>& Waits() const { return waits_; }

 private:
  double timeOfDay_;
  bool keepWaits_;
  Clock* real_;
  std::int64_t now_ = 0;
  std::vector<int> waits_;
};

}  // namespace core
