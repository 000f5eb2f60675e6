#include "app/exit_in_event_loop.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

// The guard that lives, if one does. The program is single-threaded.
ExitInEventLoop* living = nullptr;

}  // namespace

void ExitInEventLoop::AtExit() {
  if (living == nullptr) return;
  const std::function<void()> ending = std::move(living->ending_);
  living = nullptr;
  ending();
  std::fflush(nullptr);
  std::_Exit(1);
}

ExitInEventLoop::ExitInEventLoop(std::function<void()> ending) : ending_(std::move(ending)) {
  static const bool registered = std::atexit(AtExit) == 0;
  (void)registered;
  living = this;
}

ExitInEventLoop::~ExitInEventLoop() { living = nullptr; }

}  // namespace app
