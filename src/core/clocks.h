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
  explicit VirtualClock(double secondsSinceMidnight = 0.0) : timeOfDay_(secondsSinceMidnight) {}
  void Sleep(int milliseconds) override;
  std::int64_t NowMs() override { return now_; }
  double SecondsSinceMidnight() override;
  [[nodiscard]] const std::vector<int>& Waits() const { return waits_; }

 private:
  double timeOfDay_;
  std::int64_t now_ = 0;
  std::vector<int> waits_;
};

}  // namespace core
