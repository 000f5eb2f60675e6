#include "console/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace console {
namespace {

enum class Ready { Nothing, Keys, Signal };

// Waits up to timeoutMs (-1: no limit) for keys or a signal's wake-up; a resize or a return from
// a suspension draws the editor's row again on the way.
Ready WaitForInput(LineEditor& editor, int wakeFd, int timeoutMs) {
  std::array<pollfd, 3> fds{
      {{STDIN_FILENO, POLLIN, 0}, {editor.WakeFd(), POLLIN, 0}, {wakeFd, POLLIN, 0}}};
  const int ready = ::poll(fds.data(), wakeFd >= 0 ? 3 : 2, timeoutMs);
  if (ready <= 0) return Ready::Nothing;
  if ((fds[1].revents & POLLIN) != 0) editor.Redraw();
  if ((fds[2].revents & POLLIN) != 0) return Ready::Signal;
  if (fds[0].revents != 0) return Ready::Keys;
  return Ready::Nothing;
}

}  // namespace

LineInput::Event TerminalInput::Next() {
  for (;;) {
    if (auto line = editor_.TakeLine()) return {LineInput::Event::Kind::Line, std::move(*line)};
    if (editor_.Ended()) return {LineInput::Event::Kind::End, {}};
    switch (WaitForInput(editor_, wakeFd_, -1)) {
      case Ready::Signal:
        return {LineInput::Event::Kind::Signal, {}};
      case Ready::Keys:
        editor_.ReadAvailable();
        break;
      case Ready::Nothing:
        break;
    }
  }
}

void TypingClock::Sleep(int milliseconds) {
  // Polled in short slices, so that a stop raised by other means than a signal is seen soon too.
  constexpr std::int64_t kSliceMs = 50;
  const std::int64_t end = Inner().NowMs() + milliseconds;
  for (std::int64_t now = Inner().NowMs(); now < end && !stop_.Raised(); now = Inner().NowMs()) {
    const auto slice = static_cast<int>(std::min(end - now, kSliceMs));
    if (WaitForInput(editor_, wakeFd_, slice) == Ready::Keys) editor_.ReadAvailable();
  }
}

}  // namespace console
