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
  ~ChatWindow();
  ChatWindow(const ChatWindow&) = delete;
  ChatWindow& operator=(const ChatWindow&) = delete;

  // Adds a line at the bottom and returns its number; lines are numbered from 0 in the order
  // they were added, including those that have scrolled away. A line of 4 GiB or more is refused
  // with std::length_error.
  std::uint64_t Append(std::string_view line);
  // The number of the oldest line still shown; with no line shown, that of the next one.
  [[nodiscard]] std::uint64_t OldestShown() const { return added_ - lengths_.size(); }
  [[nodiscard]] std::size_t LineCount() const { return lengths_.size(); }
  // Every shown line followed by CR LF, as the client hands its window over: a view of the
  // window's own bytes, with a NUL after them, good until the next line is added.
  [[nodiscard]] std::string_view View() const;
  // The same as a text of its own.
  [[nodiscard]] std::string Text() const { return std::string(View()); }

 private:
  void Reserve(std::size_t bytes);
  void DropScrolledAway();

  // The shown lines with their CR LF, one text in pages mapped for it: it grows by remapping
  // its pages rather than copying them, so that no second copy of the window coexists with it
  // (a string object and an allocation for each line took more than twice the room of the text,
  // and a string that grows holds its old and new room at once).
  char* bytes_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;              // where the oldest shown line starts
  std::size_t end_ = 0;                // where the NUL after the newest line stands
  std::deque<std::uint32_t> lengths_;  // of each shown line with its CR LF, the oldest first
  std::size_t scrollback_;
  std::uint64_t added_ = 0;
};

}  // namespace linkkit
