// The console's side of the host's ports: every wait, message box, window call and link call is
// traced and told to the person at the console; message boxes are answered with OK at once.
#pragma once

#include <functional>
#include <utility>

#include "console/narration.h"
#include "console/trace.h"
#include "core/ports.h"

namespace console {

class TracedClock final : public core::ClockThrough {
 public:
  // beforeWait, if given, runs after the wait is traced and before it is waited: where waits take
  // real time, the front-end flushes its output there, so that a reader sees what went before.
  TracedClock(core::Clock& inner, Trace& trace, std::function<void()> beforeWait = nullptr)
      : ClockThrough(inner), trace_(trace), beforeWait_(std::move(beforeWait)) {}
  void Sleep(int milliseconds) override;

 private:
  Trace& trace_;
  std::function<void()> beforeWait_;
};

class ConsoleOperator final : public core::Operator {
 public:
  ConsoleOperator(Trace& trace, Narration& narration) : trace_(trace), narration_(narration) {}
  void ShowMessage(const std::string& text) override;

 private:
  Trace& trace_;
  Narration& narration_;
};

class ConsoleWindowSystem final : public core::WindowSystem {
 public:
  explicit ConsoleWindowSystem(Trace& trace) : trace_(trace) {}
  void SetTopMost(bool topMost) override { trace_.SetWindowPos(topMost); }

 private:
  Trace& trace_;
};

// Traces every link call; tells the person each line once, when it is done with.
class ConsoleLinkObserver final : public core::LinkObserver {
 public:
  ConsoleLinkObserver(Trace& trace, Narration& narration) : trace_(trace), narration_(narration) {}
  void OnLinkCall(std::string_view call, const std::vector<core::LinkArg>& args) override;
  void OnLineDone(int attempts, bool delivered, std::string_view status) override;
  void OnLinkNotice(std::string_view text) override;

 private:
  Trace& trace_;
  Narration& narration_;
  std::string target_;  // of the send in progress: empty for the room
  std::string text_;
};

}  // namespace console
