// The operator's lines from standard input, read so that a signal is seen at once while the
// console waits for the next line.
#pragma once

#include <string>

namespace console {

class LineInput {
 public:
  // fd: where the lines come from; wakeFd: becomes readable when a signal has arrived.
  LineInput(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}

  struct Event {
    enum class Kind { Line, End, Signal };
    Kind kind;
    std::string line;  // for Line: without its line feed
  };
  // The next line, the end of input (a last line without a line feed comes first), or a signal.
  Event Next();

 private:
  int fd_;
  int wakeFd_;
  std::string pending_;  // read but not yet handed out
  bool ended_ = false;
};

}  // namespace console
