// The operator's input on a terminal: lines edited with the line editor, also typed ahead while
// a command runs, and the waits that keep taking keys.
#pragma once

#include "console/line_editor.h"
#include "console/line_input.h"
#include "core/ports.h"

namespace console {

// The next line, the end of input or a signal, as LineInput gives them for a pipe.
class TerminalInput {
 public:
  TerminalInput(LineEditor& editor, int wakeFd) : editor_(editor), wakeFd_(wakeFd) {}
  LineInput::Event Next();

 private:
  LineEditor& editor_;
  int wakeFd_;
};

// A wait on the real clock that goes on taking the operator's keys, so that a line typed during a
// command is edited in place and runs after it. It ends early when stop is raised.
class TypingClock final : public core::ClockThrough {
 public:
  TypingClock(core::Clock& inner, LineEditor& editor, int wakeFd, const core::StopRequest& stop)
      : ClockThrough(inner), editor_(editor), wakeFd_(wakeFd), stop_(stop) {}
  void Sleep(int milliseconds) override;

 private:
  LineEditor& editor_;
  int wakeFd_;
  const core::StopRequest& stop_;
};

}  // namespace console
