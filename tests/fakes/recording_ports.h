// Fakes of the host's small ports: queued random values, recorded message boxes and window calls.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/ports.h"

namespace testing_support {

// Gives the values queued, in order; running out of them is a fault of the test.
class QueueRandom final : public core::RandomSource {
 public:
  void Seed(double secondsSinceMidnight) override { seeds.push_back(secondsSinceMidnight); }
  double Uniform() override;
  std::deque<double> values;
  std::vector<double> seeds;
};

class RecordingOperator final : public core::Operator {
 public:
  void ShowMessage(const std::string& text) override { boxes.push_back(text); }
  std::vector<std::string> boxes;
};

class RecordingWindowSystem final : public core::WindowSystem {
 public:
  void SetTopMost(bool topMost) override { topMostCalls.push_back(topMost); }
  std::vector<bool> topMostCalls;
};

}  // namespace testing_support
