// The terminal front-end: the host driven by the operator's lines on standard input.
#pragma once

#include "app/host_setup.h"
#include "app/options.h"

namespace app {

// Runs the host until "quit", the end of input, a signal or a closed output; returns the exit
// status.
int RunConsole(const Options& options, HostSetup setup);

}  // namespace app
