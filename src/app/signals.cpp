/*
 * Turns termination signals into a stop request and a byte in a pipe, so that both a waiting
 * command and an event loop can notice them. WatchSignals has to run before the handler can fire,
 * since the handler dereferences the stored stop pointer.
 */
#include "app/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t received = 0;
core::StopRequest* stopRequest = nullptr;
int wakePipe[2] = {-1, -1};
void (*beforeExit)() = nullptr;

extern "C" void OnSignal(int signal) {
  if (signal == SIGINT && stopRequest->Raised()) {
    if (beforeExit != nullptr) beforeExit();
    ::_exit(128 + SIGINT);
  }
  received = signal;
  stopRequest->Raise();
  // The pipe is non-blocking, so a full one loses the byte instead of hanging the handler; it is
  // readable by then anyway.
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

}  // namespace

void WatchSignals(core::StopRequest& stop) {
  stopRequest = &stop;
  // One wake-up for the process, however many runs it watches.
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

void BeforeImmediateExit(void (*giveBack)()) { beforeExit = giveBack; }

int ReceivedSignal() { return received; }

void SignalHandled(core::StopRequest& stop) {
  received = 0;
  stop.Clear();
  char drained[64];
  // Several signals may have left a byte each, so it reads until the pipe is empty.
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], drained, sizeof drained) > 0) {
  }
}

int SignalWakeFd() { return wakePipe[0]; }

}  // namespace app
