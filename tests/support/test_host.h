// A host for tests on the fakes: a recording link, a virtual clock over a virtual real time,
// queued random values, recorded message boxes and window calls, and temporary folders for files.
#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/clocks.h"
#include "core/host_console.h"
#include "fakes/files.h"
#include "fakes/recording_link.h"
#include "fakes/recording_ports.h"

namespace testing_support {

// How GoogleTest prints a call in a failure.
void PrintTo(const LinkCall& call, std::ostream* out);

// The text with CR, LF and tab spelled out, so that a failing case of a file's text can be read.
std::string Shown(std::string_view text);

struct TestHost {
  TestHost();
  // Runs start-up with the real link session, then forgets the calls and waits it made.
  void Start();
  // The roster becomes these players, each with their score.
  void Roster(std::initializer_list<std::pair<const char*, const char*>> players);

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
