// The terminal front-end: reads the operator's actions, one a line, and runs them on the host.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/narration.h"
#include "console/trace.h"
#include "core/host_console.h"
#include "game/command_table.h"
#include "script_link/script_link.h"

namespace console {

struct SessionParts {
  core::HostConsole& host;
  Trace& trace;
  Narration& narration;
  scriptlink::ScriptLink* script =
      nullptr;                   // the script link's chat window, when that link is used
  std::ostream* help = nullptr;  // where "help" writes
  std::string filesNote;         // says where the settings and recovery files live
  bool piped = false;  // input from a file or pipe: each action is echoed, refusals name the line
};

// What one line of input came to.
enum class LineOutcome {
  Done,     // an action completed, or the line was blank or a comment
  Refused,  // the action changed nothing and was refused
  Stopped,  // a stop request ended its command at one of its waits
  Quit,
};

class ConsoleSession {
 public:
  explicit ConsoleSession(SessionParts parts) : parts_(std::move(parts)) {}

  LineOutcome RunLine(std::string_view line);

 private:
  using Refusal = std::optional<std::string>;  // why an action was refused, or nothing
  // A control's use as the console tells it: a stopped command is marked, not refused.
  Refusal Use(game::ControlUse use);
  Refusal Execute(std::string_view verb, std::string_view rest);
  Refusal Click(std::string_view name);
  Refusal Set(std::string_view rest);
  Refusal Slide(std::string_view rest);
  Refusal Check(std::string_view rest);
  Refusal Select(std::string_view rest);
  Refusal Script(std::string_view verb, std::string_view rest);
  Refusal Show(std::string_view part);
  void Dump();
  void Help();

  SessionParts parts_;
  bool stopped_ = false;
  int lineNumber_ = 0;
};

}  // namespace console
