// Qt ends the process with exit(1), from inside its event loop, when the connection to the X
// server breaks: the host's shut-down, which runs once the loop returns, would never run.
#pragma once

#include <functional>

namespace app {

// While it lives, an exit of the process first runs ending, then ends the process at once with
// the exit's status 1: the objects that the event loop's callers hold are never destroyed, and
// tearing down Qt's own over a dead connection is left out.
class ExitInEventLoop {
 public:
  explicit ExitInEventLoop(std::function<void()> ending);
  ~ExitInEventLoop();
  ExitInEventLoop(const ExitInEventLoop&) = delete;
  ExitInEventLoop& operator=(const ExitInEventLoop&) = delete;

 private:
  static void AtExit();
  std::function<void()> ending_;
};

}  // namespace app
