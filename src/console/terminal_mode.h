// The terminal as the line editor needs it, for as long as this object lives: keys one by one
// without echo (Ctrl-C and Ctrl-Z still signal), and bracketed paste, so that a pasted block
// arrives marked as one and its line breaks never run a line. The terminal is given back as it
// was when the host ends and while it is suspended (Ctrl-Z).
#pragma once

#include <cstddef>

namespace console {

class TerminalMode {
 public:
  // input: the terminal's keys; output: where the terminal shows the host.
  TerminalMode(int input, int output);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Becomes readable after a resize, or when the host goes on after a suspension: the row is to
  // be drawn again. Drained by Woken().
  [[nodiscard]] int WakeFd() const;
  void Woken() const;
  // The terminal's width in columns now (80 where it cannot say).
  [[nodiscard]] std::size_t Columns() const;
  // Gives the terminal back as it was, from a signal handler too, for a host that ends at once.
  static void GiveBack();
  // Takes the terminal again after GiveBack (a pager ran), the row to be drawn again.
  static void TakeBack();
};

}  // namespace console
