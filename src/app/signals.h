// SIGINT, SIGTERM and SIGHUP end the command in progress at its next wait, never in the middle of
// a file write; the front-end then decides whether the host goes on or shuts down.
#pragma once

#include "core/ports.h"

namespace app {

// Installs the handlers for the whole run: each raises stop and wakes the input. A SIGINT while a
// stop is already raised ends the host at once with status 130. SIGPIPE is ignored, so that a
// closed output shows as a failed write rather than ending the host unannounced.
void WatchSignals(core::StopRequest& stop);

// Runs giveBack (async-signal-safe; nullptr for nothing) before the host ends at once on a second
// SIGINT, so that it can give the terminal back as it was.
void BeforeImmediateExit(void (*giveBack)());

// The signal that arrived last, or 0.
int ReceivedSignal();
// Forgets the signal, clears the stop and empties the wake-up, once the front-end has dealt
// with it.
void SignalHandled(core::StopRequest& stop);
// Becomes readable when a signal has arrived.
int SignalWakeFd();

}  // namespace app
