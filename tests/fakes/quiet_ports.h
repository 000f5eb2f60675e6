// Ports that never hold a host up, for runs of any length (the benchmarks, the fuzz targets): a
// link that keeps no calls, a clock that moves on at once and keeps no waits, a random source of
// a fixed seed, and recorded message boxes and window calls.
#pragma once

#include <cstdint>
#include <utility>

#include "core/clocks.h"
#include "core/host_console.h"
#include "core/random_source.h"
#include "fakes/recording_link.h"
#include "fakes/recording_ports.h"

namespace testing_support {

struct QuietPorts {
  explicit QuietPorts(std::uint64_t seed) : random(seed) {}
  // The host's ports: these, with its files in the folders given.
  core::HostPorts With(core::Folders folders) {
    return {link, clock, random, messages, windows, std::move(folders)};
  }

  RecordingLink link{RecordingLink::CallRecord::Dropped};
  core::VirtualClock clock{43200.5, core::VirtualClock::WaitRecord::Dropped};
  core::StandardRandom random;
  RecordingOperator messages;
  RecordingWindowSystem windows;
};

}  // namespace testing_support
