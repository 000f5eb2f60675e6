// The host for timing: the real layers on ports that cost next to nothing, so that what is
// measured is the host's own work. The chat link holds the chat window's bytes and only counts
// what it is sent; the clock moves on without waiting or keeping a record.
#pragma once

#include "core/host_console.h"
#include "fakes/files.h"
#include "fakes/quiet_ports.h"

namespace bench {

// Started up, with its files in folders of its own.
struct BenchHost : testing_support::QuietPorts {
  BenchHost();
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  testing_support::TempFolder data;
  testing_support::TempFolder scratch;
  core::HostConsole host{With(
      core::Folders{testing_support::Held(data.Path()), testing_support::Held(scratch.Path())})};
};

}  // namespace bench
