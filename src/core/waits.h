// The waits and progress of paced commands, and how a stop request ends them.
#pragma once

#include <cstddef>

#include "core/host_console.h"

namespace core {

// Waits as every command waits. When a stop is requested, before the wait or during it, the
// command ends here instead: CommandStopped is thrown, to be caught where the command started.
void Wait(HostConsole& host, int milliseconds);
// Ends the command here when a stop is requested; for loops that go on without waiting.
void StopIfRequested(const HostConsole& host);

// Tells the progress port how far a paced command has come, and keeps it for the stop notice.
void ReportProgress(HostConsole& host, const Activity& activity, std::ptrdiff_t done,
                    std::ptrdiff_t total);

}  // namespace core
