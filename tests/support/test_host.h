// A host on fakes: a recording link, a virtual clock over a virtual real time, queued random
// values, recorded message boxes and window calls, and a temporary folder for files.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clocks.h"
#include "core/host_console.h"
#include "support/recording_link.h"

namespace testing_support {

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

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder at path, held by its handle; throws when it cannot be opened.
core::HeldFolder Held(const std::filesystem::path& path);
// A folder held and then removed, as an operator may remove the data folder: nothing can be made
// in it.
core::HeldFolder RemovedFolder(const TempFolder& within);

// Reads a whole file as bytes.
std::string ReadBytes(const std::filesystem::path& path);

// The text with CR, LF and tab spelled out, so that a failing case of a file's text can be read.
std::string Shown(std::string_view text);

// Replaces a whole file with these bytes.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

struct TestHost {
  TestHost();
  // Runs start-up with the real link session, then forgets the calls and waits it made.
  void Start();

  RecordingLink link;
  // The real steady clock that the host's virtual clock passes through, moved only by the test.
  core::VirtualClock realTime;
  core::VirtualClock clock{43200.5, core::VirtualClock::WaitRecord::Kept, &realTime};
  QueueRandom random;
  RecordingOperator messages;
  RecordingWindowSystem windows;
  TempFolder data;
  TempFolder scratch;
  std::unique_ptr<core::HostConsole> host;
};

}  // namespace testing_support
