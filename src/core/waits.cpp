/*
 * Pauses and progress reports go through the host's ports, of which stop and progress may be null.
 */
#include "core/waits.h"

namespace core {

void StopIfRequested(const HostConsole& host) {
  if (host.ports.stop != nullptr && host.ports.stop->Raised()) throw CommandStopped{};
}

void Wait(HostConsole& host, int milliseconds) {
  StopIfRequested(host);
  host.ports.clock.Sleep(milliseconds);
  StopIfRequested(host);
}

void ReportProgress(HostConsole& host, const Activity& activity, std::ptrdiff_t done,
                    std::ptrdiff_t total) {
  // Stored first, so the last step is known even without a progress port.
  host.lastStep = HostConsole::Step{activity, done, total};
  if (host.ports.progress != nullptr) host.ports.progress->Report(activity, done, total);
}

}  // namespace core
