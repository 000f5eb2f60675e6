#include "app/exit_in_event_loop.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

// The ending of the guard that lives, if one does. The program is single-threaded.
std::function<void()>& Ending() {
  static std::function<void()> ending;
  return ending;
}

void AtExit() {
  if (!Ending()) return;
  std::exchange(Ending(), nullptr)();
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

ExitInEventLoop::ExitInEventLoop(std::function<void()> ending) {
  static const bool registered = std::atexit(AtExit) == 0;
  (void)registered;
  Ending() = std::move(ending);
}

ExitInEventLoop::~ExitInEventLoop() { Ending() = nullptr; }

}  // namespace app
