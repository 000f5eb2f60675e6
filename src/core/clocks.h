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
  double SecondsSinceMidnight() override;

 private:
  const StopRequest* stop_;
};

class VirtualClock final : public Clock {
 public:
  // Dropped keeps no record, for runs of any length that never ask for one.
  enum class WaitRecord { Kept, Dropped };
  explicit VirtualClock(double secondsSinceMidnight = 0.0, WaitRecord record = WaitRecord::Kept)
      : timeOfDay_(secondsSinceMidnight), keepWaits_(record == WaitRecord::Kept) {}
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override { return now_; }
  double SecondsSinceMidnight() override;
  [[nodiscard]] const std::vector<int>& Waits() const { return waits_; }

 private:
  double timeOfDay_;
  bool keepWaits_;
  std::int64_t now_ = 0;
  std::vector<int> waits_;
};

}  // namespace core
