// The chat window of a chat client: the newest lines up to its scrollback, older ones scrolled
// away, as a real chat window keeps them. Lines are kept as the link hands them to the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace linkkit {

class ChatWindow {
 public:
  // Keeps the newest `scrollback` lines, and always the newest one.
  explicit ChatWindow(std::size_t scrollback);

  // Adds a line at the bottom and returns its number; lines are numbered from 0 in the order
  // they were added, including those that have scrolled away.
  std::uint64_t Append(std::string_view line);
  // The number of the oldest line still shown; with no line shown, that of the next one.
  [[nodiscard]] std::uint64_t OldestShown() const { return added_ - lengths_.size(); }
  [[nodiscard]] std::size_t LineCount() const { return lengths_.size(); }
  // Every shown line followed by CR LF, as the client hands its window over.
  [[nodiscard]] std::string Text() const;

 private:
  // The shown lines with their CR LF, one after the other in blocks of a fixed room, the oldest
  // first: a string object of 32 bytes and an allocation for each line took more than twice the
  // room of the text, and one text that grows would move to a larger room as it grows.
  std::deque<std::string> blocks_;
  std::size_t start_ = 0;            // where the oldest shown line starts in the first block
  std::deque<std::size_t> lengths_;  // of each shown line with its CR LF, the oldest first
  std::size_t scrollback_;
  std::size_t shownBytes_ = 0;
  std::uint64_t added_ = 0;
};

}  // namespace linkkit
