/*
 * Turns raw reads into one event per call, handing out complete buffered lines before it polls
 * again, so a signal waits until none is left.
 */
#include "console/line_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace console {

LineInput::Event LineInput::Next() {
  for (;;) {
    if (const auto feed = pending_.find('\n'); feed != std::string::npos) {
      Event event{Event::Kind::Line, pending_.substr(0, feed)};
      pending_.erase(0, feed + 1);
      return event;
    }
    if (ended_) {
      if (pending_.empty()) return {Event::Kind::End, {}};
      return {Event::Kind::Line, std::exchange(pending_, {})};
    }
    std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
    if (::poll(fds.data(), wakeFd_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    // Emptied first, or the next poll would report the same wake-up again; wakeFd_ must be
    // non-blocking, since the loop reads until nothing is left.
    if ((fds[1].revents & POLLIN) != 0) {
      std::array<char, 64> drained{};
      while (::read(wakeFd_, drained.data(), drained.size()) > 0) {
      }
      return {Event::Kind::Signal, {}};
    }
    // Only an entry with no event is skipped: a hang-up without data must reach read, which then
    // reports the end.
    if (fds[0].revents == 0) continue;
    std::array<char, 4096> bytes{};
    const ssize_t got = ::read(fd_, bytes.data(), bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    pending_.append(bytes.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace console
