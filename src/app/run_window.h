// The window front-end: the host window and, on the simulated or scripted room, the room window.
#pragma once

#include "app/host_setup.h"
#include "app/options.h"

namespace app {

// Whether the window runs: asked for by --window, or by default where a display is there and
// standard input is not a script (a pipe or a file, which the console reads). Writes one line on
// standard error when the window was to run but cannot be had, and the console runs instead.
bool UseWindow(const Options& options);

// Runs the host in the window until it is closed or a signal ends it; returns the exit status.
int RunWindow(const Options& options, HostSetup setup);

}  // namespace app
