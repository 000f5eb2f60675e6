// The chat window of a chat client: the newest lines up to its scrollback, older ones scrolled
// away, as a real chat window keeps them. Lines are kept as the link hands them to the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace linkkit {

class ChatWindow {
 public:
  // Keeps the newest `scrollback` lines, and always the newest one.
  explicit ChatWindow(std::size_t scrollback);

  // Adds a line at the bottom and returns its number; lines are numbered from 0 in the order
  // they were added, including those that have scrolled away.
  std::uint64_t Append(std::string line);
  // The number of the oldest line still shown; with no line shown, that of the next one.
  [[nodiscard]] std::uint64_t OldestShown() const { return added_ - lines_.size(); }
  [[nodiscard]] std::size_t LineCount() const { return lines_.size(); }
  // Every shown line followed by CR LF, as the client hands its window over.
  [[nodiscard]] std::string Text() const;

 private:
  std::size_t scrollback_;
  std::deque<std::string> lines_;
  std::uint64_t added_ = 0;
  std::size_t shownBytes_ = 0;
};

}  // namespace linkkit
